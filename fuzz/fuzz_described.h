// What a modern-format conversion promises, checked after each fuzz input: a refusal is one line;
// a database reads back whole, with the width and height of the puzzle its describer found.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "importers/described/described_puzzle.h"
#include "pdb/pdb_reader.h"

inline void check_described(Describer describe, std::string_view in) {
  std::string out;
  Messages messages;
  if (!write_described_db(in, "dir.v2/fuzzed", describe, out, messages)) {
    if (!is_one_line_refusal(messages)) std::abort();
    return;
  }
  CrosswordDb db;
  std::string reason;
  if (!read_crossword_db(out, db, reason)) std::abort();
  if (in.starts_with("\xEF\xBB\xBF")) in.remove_prefix(3);
  DescribedPuzzle puzzle;
  Messages again;
  if (!describe(in, puzzle, again) || db.width != puzzle.width || db.height != puzzle.height) std::abort();
}
