// Converting a modern-format file in a test as the driver does, with the messages returned.
#pragma once

#include <string>
#include <string_view>

#include "importers/described/described_puzzle.h"
#include "pdb/pdb_reader.h"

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
  for (const std::string& line : m.lines) c.messages += line + "\n";
  if (!m.refusal.empty()) c.messages += m.refusal + "\n";
  if (c.ok && !read_crossword_db(c.db, c.record, c.reason) && c.reason.empty()) c.reason = "unreadable";
  return c;
}

// The refusal a describer sets, with a line feed, or "" when it succeeds.
inline std::string refusal_of(Describer describe, std::string_view in, DescribedPuzzle& puzzle, bool& ok) {
  Messages m;
  ok = describe(in, puzzle, m);
  return m.refusal.empty() ? std::string() : m.refusal + "\n";
}
