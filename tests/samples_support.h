// Helpers for the tests that convert real puzzle files kept outside the project.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdb/pdb_reader.h"
#include "test_support.h"

// What every converted sample is checked for first.
struct SampleHead {
  std::string_view title;
  std::string_view notes;
  int width;
  int height;
};

// A sample's database and the record read from it; the record's views point into `file`, so the
// two stay together and are never copied.
struct ConvertedSample {
  std::string file;
  CrosswordDb db;
  ConvertedSample() = default;
  ConvertedSample(const ConvertedSample&) = delete;
  ConvertedSample& operator=(const ConvertedSample&) = delete;
};

// Converts the file at `path` with the real program and reads the database back into `out`. The
// run succeeds with `warnings` on standard error, and the record has the title, notes and size of
// `head`. A database that cannot be read, or a size other than `head`'s, is a fatal failure: the
// grid checks after it would read beyond the grid.
inline void convert_sample(const std::string& path, const std::string& warnings, const SampleHead& head,
                           ConvertedSample& out) {
  ScratchDir dir;
  const RunResult r = run_kestrel({path, dir / "out.pdb"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(warnings, r.err);
  out.file = read_file(dir / "out.pdb");
  std::string reason;
  ASSERT_TRUE(read_crossword_db(out.file, out.db, reason)) << reason;
  EXPECT_EQ(head.title, out.db.title);
  EXPECT_EQ(head.notes, out.db.notes);
  ASSERT_EQ(head.width, out.db.width);
  ASSERT_EQ(head.height, out.db.height);
}

// A row of the grid as the database holds it: '#' for a block, else the square's solution byte.
inline std::string grid_row(const CrosswordDb& db, int row) {
  std::string text;
  for (int col = 0; col < db.width; ++col) {
    const auto i = static_cast<std::size_t>(row * db.width + col);
    text += db.numbers[i] == '\xFF' ? '#' : db.solution[i];
  }
  return text;
}

// The entry of a section with the clue number `number`, or nullptr.
inline const ClueEntry* entry_numbered(const std::vector<ClueEntry>& entries, unsigned number) {
  for (const ClueEntry& e : entries) {
    if (e.number == number) return &e;
  }
  return nullptr;
}

// Each (number, text) of `expected` is the text of the entry of `entries` with that number. An
// entry that is missing is a fatal failure.
inline void expect_entries(const std::vector<ClueEntry>& entries,
                           const std::vector<std::pair<unsigned, std::string>>& expected) {
  for (const auto& [number, text] : expected) {
    const ClueEntry* e = entry_numbered(entries, number);
    ASSERT_NE(nullptr, e) << number;
    EXPECT_EQ(text, e->text);
  }
}

// Converts each file in `dir`, which must hold some: each is refused with one line on standard
// error that starts with `start`, and nothing is written.
inline void expect_each_refused(const std::string& dir, std::string_view start) {
  const std::vector<std::string> names = list_dir(dir);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ScratchDir scratch;
    const RunResult r = run_kestrel({dir + "/" + name, scratch / "out.pdb"});
    EXPECT_EQ(1, r.status);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.err.starts_with(start)) << r.err;
    EXPECT_EQ(r.err.size() - 1, r.err.find('\n')) << r.err;
    EXPECT_TRUE(list_dir(scratch.path()).empty());
  }
}

// The folders whose puzzles go round through kestrel-show's writers: the examples and each folder of
// real samples (the bad/ folders below them are not walked).
inline const std::vector<std::string> ROUND_TRIP_FOLDERS = {
    EXAMPLES,          SAMPLES "/puz", SAMPLES "/ipuz", SAMPLES "/jpz",
    SAMPLES "/xd",     SAMPLES "/text", SAMPLES "/guardian", SAMPLES "/xwordinfo",
};

// Whether `path` names a puzzle source, by its extension in any letter case: a folder may also hold
// what was made from its puzzles (databases, pictures) and notes.
inline bool is_puzzle_source(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* source : {".puz", ".cwe", ".txt", ".htm", ".ipuz", ".jpz", ".xml", ".xd", ".json", ".html"}) {
    if (extension == source) return true;
  }
  return false;
}

// The puzzle sources directly in `dir`, sorted by name.
inline std::vector<std::filesystem::path> puzzles_in(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && is_puzzle_source(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}
