// The one record of every output database (CrosswordRecord), and the helpers that write its head.
//
// Layout from file offset 88, numbers big-endian:
//   2 + 2   lead words 1 and 256
//   32      title, NUL-terminated, zero-padded
//   80      notes, NUL-terminated, zero-padded
//   2 + 2   width W, height H
//   W x H   NumberGrid: CELL_BLOCK, a clue number 1..254, or 0 for a square that starts no word
//   W x H   SolutionGrid: each letter square's solution letter, or a space where the source gives
//           none; a black square holds whatever its importer puts there (0 for binary puzzles and
//           CWE files, a space for London Times pages, the file's byte for USA Today exports)
//   W x H   FillGrid: the solver's letters, written as spaces
//   ...     ClueStream: MARK_ACROSS, across entries, MARK_DOWN, down entries, MARK_END
// An entry is a clue text and a NUL, or a lone NUL for a number without a clue; the k-th entry
// of a section belongs to clue number k.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>


inline constexpr unsigned char CELL_BLOCK = 255;
inline constexpr unsigned char MARK_ACROSS = 253;
inline constexpr unsigned char MARK_DOWN = 254;
inline constexpr unsigned char MARK_END = 255;

inline constexpr int LEAD_WORD_1 = 1;
inline constexpr int LEAD_WORD_2 = 256;
inline constexpr std::size_t TITLE_FIELD_SIZE = 32;
inline constexpr std::size_t NOTES_FIELD_SIZE = 80;
inline constexpr std::size_t RECORD_HEAD_SIZE = 120;  // lead words to height

// Offsets of the head's fields from the start of the record.
inline constexpr std::size_t RECORD_TITLE_OFFSET = 4;  // behind the two lead words
inline constexpr std::size_t RECORD_NOTES_OFFSET = RECORD_TITLE_OFFSET + TITLE_FIELD_SIZE;
inline constexpr std::size_t RECORD_WIDTH_OFFSET = RECORD_NOTES_OFFSET + NOTES_FIELD_SIZE;
inline constexpr std::size_t RECORD_HEIGHT_OFFSET = RECORD_WIDTH_OFFSET + 2;
static_assert(RECORD_HEIGHT_OFFSET + 2 == RECORD_HEAD_SIZE);

// A NumberGrid byte is one of 1..254 for a numbered square, so a grid holds at most 254 numbers.
inline constexpr int MAX_CLUE_NUMBERS = 254;

// Clue numbers that jump far ahead (or back below zero and up again) ask for a run of empty
// entries each time, up to 65534 bytes for a line of a dozen bytes. Real clue lists come nowhere
// near this limit; a file that would push the database past it is refused rather than allowed to
// eat memory.
inline constexpr std::size_t MAX_DATABASE_BYTES = 32 * 1024 * 1024;

// Puzzle files larger than this are refused, whether read from disk or handed over in memory.
inline constexpr std::size_t MAX_INPUT_BYTES = 16 * 1024 * 1024;

// Everything of the record but its clues, as the importer has worked it out.
struct RecordParts {
  std::string_view db_name;  // the database name in the prologue: up to its first NUL, cut to 31 bytes
  std::string_view title;    // up to its first NUL, cut to 31 bytes
  std::string_view notes;    // its first 79 bytes as they stand (NULs too), then zero bytes
  int width = 0;
  int height = 0;
  std::span<const unsigned char> numbers;   // NumberGrid, width x height bytes
  std::span<const unsigned char> solution;  // SolutionGrid, width x height bytes
};

// The clue stream while an importer writes it into the database. Whatever the importer does, the
// finished stream holds MARK_ACROSS, then MARK_DOWN, then MARK_END, each once: a reader (and the
// handheld) finds its sections where they belong.
struct ClueStream {
  std::string& out;  // the database; the stream is its tail
  bool across_marked = false;
  bool down_marked = false;
};

// Starts the across section; nothing when it has begun already.
void mark_across(ClueStream& clues);
// Starts the down section, after an empty across section when none has begun; nothing when the
// down section has begun already.
void mark_down(ClueStream& clues);
// Appends the label that starts a clue entry, "<number><direction>. " ("12A. "): the number in
// plain decimal, no padding, the direction 'A' or 'D'.
void append_clue_label(std::string& entry, unsigned number, char direction);
// Appends one entry: `text` and its NUL. A reader takes a byte 253, 254 or 255 at the start of an
// entry for a marker, so an entry that would start with one starts with a space in its place.
void put_entry(ClueStream& clues, std::string_view text);
// Appends `count` empty entries, one NUL each, for clue numbers that have no clue. False when they
// would take the database past MAX_DATABASE_BYTES: nothing is appended then, and `refusal`, unless
// it already holds a reason, becomes "Clue list too long. Aborting".
bool put_empty_entries(ClueStream& clues, std::size_t count, std::string& refusal);
// Ends the stream: the markers not yet written, then MARK_END.
void finish_clue_stream(ClueStream& clues);

// Appends the prologue (named `parts.db_name`), the record head, the width and height, the number
// and solution grids and a FillGrid of spaces: everything before the clue stream.
void put_record_start(std::string& out, const RecordParts& parts);

// Appends the whole database: put_record_start, then the clue stream that `write_clues` writes
// (called with the stream; false, after it has refused, stops the database there), then whatever
// the stream still lacks and MARK_END. True when the database is complete.
template <typename WriteClues>
bool write_crossword_db(std::string& out, const RecordParts& parts, WriteClues&& write_clues) {
  put_record_start(out, parts);
  ClueStream clues{out};
  if (!write_clues(clues)) return false;
  finish_clue_stream(clues);
  return true;
}

// Appends one byte.
inline void put_byte(unsigned char byte, std::string& out) { out += static_cast<char>(byte); }
