// What every importer promises, checked after each fuzz input.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

// An importer returns 0 or -1; on 0 the database starts with the 88-byte prologue of type DATa,
// creator XWrd, holds the record head and three grids of the size it names, and ends with the
// end mark 255. (A clue stream may be that mark alone: a CWE file without headings.)
inline void check_result(int status, const std::string& out) {
  if (status != 0 && status != -1) std::abort();
  if (status != 0) return;
  if (out.size() < 88 + 120 + 1) std::abort();
  if (std::memcmp(out.data() + 60, "DATaXWrd", 8) != 0) std::abort();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(out[i]); };
  const std::size_t width = byte(204) << 8 | byte(205);
  const std::size_t height = byte(206) << 8 | byte(207);
  if (out.size() < 88 + 120 + 3 * width * height + 1) std::abort();
  if (byte(123) != 0 || byte(203) != 0) std::abort();  // title and notes fields end in a NUL
  if (byte(out.size() - 1) != 255) std::abort();
}
