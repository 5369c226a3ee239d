// Reading a crossword database back: the prologue and the one CrosswordRecord, checked field by
// field. The file is untrusted; nothing outside it is ever read, whatever its bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A clue entry that is not empty, with the clue number its place in the section gives it.
struct ClueEntry {
  unsigned number;        // k for the k-th entry of its section
  std::string_view text;  // the entry's bytes, without its NUL
};

// The record of a crossword database, as read. Every view points into the file's bytes, which
// must outlive it.
struct CrosswordDb {
  std::string_view title;  // the title field up to its NUL
  std::string_view notes;  // the notes field up to its NUL
  int width = 0;
  int height = 0;
  std::string_view numbers;   // NumberGrid, width x height bytes, row-major
  std::string_view solution;  // SolutionGrid
  std::string_view fill;      // FillGrid
  // The entries of each section in order of number; empty entries (a lone NUL) are left out.
  // Left empty when the entries are not collected (see read_crossword_db).
  std::vector<ClueEntry> across;
  std::vector<ClueEntry> down;
  // The bytes of each section between its marker and the next: whole entries, each ending in its
  // NUL. for_each_entry walks them without collecting them.
  std::string_view across_entries;
  std::string_view down_entries;
};

// Whether read_crossword_db collects the clue entries into `across` and `down`. A program that
// walks the sections itself leaves them out: a database of many short entries would otherwise
// take many times its own size in memory.
enum class ClueEntries { COLLECT, LEAVE };

// Reads the whole database file `file`. Returns true and fills `db`; or returns false and sets
// `reason` to one line (no line feed) that names what is wrong, `db` then being unspecified.
//
// A crossword database holds the 88-byte prologue (type DATa, creator XWrd, one record at offset
// 88, a NUL-terminated name) and one record: the lead words 1 and 256, NUL-terminated title and
// notes fields, the width and height, three grids of width x height bytes, and the clue stream
// MARK_ACROSS, across entries, MARK_DOWN, down entries, MARK_END as the file's last byte.
bool read_crossword_db(std::string_view file, CrosswordDb& db, std::string& reason,
                       ClueEntries entries = ClueEntries::COLLECT);

// Calls `f(entry)` for each entry of a section read by read_crossword_db (its across_entries or
// down_entries) that is not empty, in order, with the number its place in the section gives it.
template <typename F>
void for_each_entry(std::string_view section, F&& f) {
  unsigned number = 1;
  std::size_t pos = 0;
  while (pos < section.size()) {
    std::size_t nul = section.find('\0', pos);
    if (nul == std::string_view::npos) nul = section.size();  // never, in a section that was read
    if (nul > pos) f(ClueEntry{number, section.substr(pos, nul - pos)});
    ++number;
    pos = nul + 1;
  }
}
