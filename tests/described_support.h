// Describing and converting a file in a test as the driver does, with the messages returned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "importers/described/described_puzzle.h"
#include "pdb/pdb_reader.h"
#include "test_support.h"

struct Conversion {
  bool ok = false;
  std::string db;        // the database bytes
  std::string messages;  // the warnings, then the refusal, each line ending in a line feed
  CrosswordDb record;    // the database read back, when ok (its views point into `db`)
  std::string reason;    // why reading back failed, "" when it did not
};

inline Conversion convert(Describer describe, std::string_view in, std::string_view base_name = "base") {
  Conversion c;
  Messages m;
  c.ok = write_described_db(in, base_name, describe, c.db, m);
  c.messages = stderr_text(m);
  if (c.ok && !read_crossword_db(c.db, c.record, c.reason) && c.reason.empty()) c.reason = "unreadable";
  return c;
}

// The refusal a describer sets, with a line feed, or "" when it succeeds.
inline std::string refusal_of(Describer describe, std::string_view in, DescribedPuzzle& puzzle, bool& ok) {
  Messages m;
  ok = describe(in, puzzle, m);
  return m.refusal.empty() ? std::string() : m.refusal + "\n";
}

// A described grid as rows of text: '#' a block (or no square), the solution letter, '.' a white
// square without one.
inline std::vector<std::string> picture(const DescribedPuzzle& p) {
  std::vector<std::string> rows;
  for (int r = 0; r < p.height; ++r) {
    std::string row;
    for (int c = 0; c < p.width; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * p.width + c);
      row += p.square[i] != Square::WHITE ? '#' : p.letter[i] == ' ' ? '.' : static_cast<char>(p.letter[i]);
    }
    rows.push_back(row);
  }
  return rows;
}
