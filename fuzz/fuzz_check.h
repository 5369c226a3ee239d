// What every importer promises, checked after each fuzz input.
#pragma once

#include <cstdlib>
#include <cstdio>
#include <string>

#include "pdb/pdb_reader.h"
#include "text/messages.h"

// An importer returns 0 or -1. On -1 it gives its reason in exactly one line. On 0 it gives no
// reason, and the database reads back whole, with the width and height its record head names.
inline void check_result(int status, const std::string& out, const Messages& messages) {
  if (status != 0 && status != -1) std::abort();
  if (status != 0) {
    if (!is_one_line_refusal(messages)) std::abort();
    return;
  }
  if (!messages.refusal.empty()) std::abort();
  if (out.size() < 88 + 120 + 1) std::abort();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(out[i]); };
  const int width = byte(204) << 8 | byte(205);
  const int height = byte(206) << 8 | byte(207);
  CrosswordDb db;
  std::string reason;
  if (!read_crossword_db(out, db, reason)) {
    std::fprintf(stderr, "written database does not read back: %s\n", reason.c_str());
    std::abort();
  }
  if (db.width != width || db.height != height) std::abort();
}

// For importers that still print their own messages.
inline void check_result(int status, const std::string& out) {
  if (status != 0 && status != -1) std::abort();
  if (status != 0) return;
  Messages none;
  check_result(status, out, none);
}
