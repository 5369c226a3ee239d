// What every importer promises, checked after each fuzz input.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

// An importer returns 0 or -1; on 0 the database starts with the 88-byte prologue of type DATa,
// creator XWrd, and its record ends with the end mark 255.
inline void check_result(int status, const std::string& out) {
  if (status != 0 && status != -1) std::abort();
  if (status != 0) return;
  if (out.size() < 88 + 120 + 3) std::abort();
  if (std::memcmp(out.data() + 60, "DATaXWrd", 8) != 0) std::abort();
  if (static_cast<unsigned char>(out.back()) != 255) std::abort();
}
