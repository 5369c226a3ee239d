/*
 * Checks a database held in memory from its first byte to its last and hands out views into it.
 * read_crossword_db first runs read_prologue, then checks the record head, sizes the three grids
 * from the width and height, and leaves the rest to read_clue_stream, which splits the clues into
 * sections at the marker bytes. Each step relies on the length checks before it, so their order
 * matters. The first failure ends the read through fail, which sets the one-line reason.
 */
#include "pdb/pdb_reader.h"

#include <cstdint>

#include "pdb/crossword_record.h"
#include "pdb/pdb_writer.h"
#include "pdb/escape_text.h"

namespace {

// Callers check that the bytes lie inside `b`.
unsigned byte_unchecked(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

// High byte first: 1 and 44 give 1 * 256 + 44 = 300. The caller makes sure that i + 1 is inside
// too.
unsigned be16_at(std::string_view b, std::size_t i) { return byte_unchecked(b, i) << 8 | byte_unchecked(b, i + 1); }

std::uint32_t be32_at(std::string_view b, std::size_t i) {
  return static_cast<std::uint32_t>(be16_at(b, i)) << 16 | be16_at(b, i + 2);
}

std::string num(std::uint64_t n) { return std::to_string(n); }

// The text of a fixed field up to its NUL; false when the field holds none.
bool field_text(std::string_view field, std::string_view& text) {
  const std::size_t nul = field.find('\0');
  if (nul == std::string_view::npos) return false;
  text = field.substr(0, nul);
  return true;
}

// Returns false so that a check can set the reason and leave in one return statement.
bool fail(std::string& reason, std::string text) {
  reason = std::move(text);
  return false;
}

bool read_prologue(std::string_view file, std::string& reason) {
  if (file.size() < DB_HEADER_SIZE) {
    return fail(reason, "file is " + num(file.size()) + " bytes, shorter than the " + num(DB_HEADER_SIZE) +
                            "-byte database header");
  }
  const std::string_view type = file.substr(DB_TYPE_OFFSET, 4);
  const std::string_view creator = file.substr(DB_CREATOR_OFFSET, 4);
  if (type != DB_TYPE || creator != DB_CREATOR) {
    return fail(reason, "not a crossword database (type \"" + escape_text(type) + "\" creator \"" +
                            escape_text(creator) + "\", not \"" + DB_TYPE + "\" \"" + DB_CREATOR + "\")");
  }
  std::string_view name;
  // The name itself is not used; only its NUL is required.
  if (!field_text(file.substr(0, DB_NAME_SIZE), name)) return fail(reason, "database name has no terminating NUL");
  const unsigned records = be16_at(file, DB_RECORD_COUNT_OFFSET);
  if (records != 1) return fail(reason, "database holds " + num(records) + " records, not 1");
  const std::uint32_t offset = be32_at(file, DB_RECORD_DATA_OFFSET);
  // The rest of the reader takes the record from DB_HEADER_SIZE, not from this field, so another
  // offset has to be refused.
  if (offset != DB_HEADER_SIZE) {
    return fail(reason, "record starts at offset " + num(offset) + ", not " + num(DB_HEADER_SIZE));
  }
  return true;
}

// The clue stream from file offset `pos` to the end of the file.
bool read_clue_stream(std::string_view file, std::size_t pos, CrosswordDb& db, std::string& reason,
                      ClueEntries entries) {
  // The caller has checked that the grids fit, so pos is at most the file size; it is equal when
  // the grids end the file.
  if (pos == file.size()) return fail(reason, "record ends after the grids, without a clue stream");
  if (byte_unchecked(file, pos) != MARK_ACROSS) {
    return fail(reason, "clue stream starts with byte " + num(byte_unchecked(file, pos)) + " at offset " + num(pos) +
                            ", not the across marker " + num(MARK_ACROSS));
  }
  ++pos;
  std::size_t section_start = pos;
  bool in_down = false;
  unsigned number = 1;
  for (;;) {
    if (pos == file.size()) {
      return fail(reason, in_down ? "clue stream ends without the end marker " + num(MARK_END)
                                  : "clue stream ends before the down marker " + num(MARK_DOWN));
    }
    // pos is at the start of an entry here, so a byte counts as a marker only in that place; the
    // same value further inside an entry is plain text.
    const unsigned b = byte_unchecked(file, pos);
    if (b == MARK_END) {
      if (!in_down) {
        return fail(reason, "end marker " + num(MARK_END) + " at offset " + num(pos) + " comes before the down marker " +
                                num(MARK_DOWN));
      }
      db.down_entries = file.substr(section_start, pos - section_start);
      if (pos + 1 != file.size()) {
        const std::size_t extra = file.size() - pos - 1;
        return fail(reason, num(extra) + (extra == 1 ? " byte follows" : " bytes follow") + " the end marker " +
                                num(MARK_END) + " at offset " + num(pos));
      }
      return true;
    }
    if (b == MARK_DOWN) {
      if (in_down) return fail(reason, "second down marker " + num(MARK_DOWN) + " at offset " + num(pos));
      in_down = true;
      db.across_entries = file.substr(section_start, pos - section_start);
      // Each section counts from 1, so both can hold a clue 1.
      number = 1;
      ++pos;
      section_start = pos;
      continue;
    }
    if (b == MARK_ACROSS) {
      return fail(reason, (in_down ? "across marker " + num(MARK_ACROSS) + " in the down section at offset "
                                   : "second across marker " + num(MARK_ACROSS) + " at offset ") +
                              num(pos));
    }
    const std::size_t nul = file.find('\0', pos);
    if (nul == std::string_view::npos) {
      return fail(reason, "clue entry at offset " + num(pos) + " runs to the end of the file without its NUL");
    }
    // An empty entry is not collected but still counts below: with 1A, a lone NUL and 3A, the
    // third entry gets number 3.
    if (nul > pos && entries == ClueEntries::COLLECT) {
      (in_down ? db.down : db.across).push_back({number, file.substr(pos, nul - pos)});
    }
    ++number;
    // The NUL was found inside the file, so pos ends up at most at the file size, which the test
    // at the top of the loop catches before a read.
    pos = nul + 1;
  }
}

}  // namespace

bool read_crossword_db(std::string_view file, CrosswordDb& db, std::string& reason, ClueEntries entries) {
  // Collected entries are appended, so those of an earlier read must go first.
  db = CrosswordDb{};
  if (!read_prologue(file, reason)) return false;

  const std::string_view record = file.substr(DB_HEADER_SIZE);
  if (record.size() < RECORD_HEAD_SIZE) {
    return fail(reason, "record is " + num(record.size()) + " bytes, shorter than its " + num(RECORD_HEAD_SIZE) +
                            "-byte head");
  }
  const unsigned lead1 = be16_at(record, 0);
  const unsigned lead2 = be16_at(record, 2);
  if (lead1 != LEAD_WORD_1 || lead2 != LEAD_WORD_2) {
    return fail(reason, "lead words are " + num(lead1) + " and " + num(lead2) + ", not " + num(LEAD_WORD_1) +
                            " and " + num(LEAD_WORD_2));
  }
  if (!field_text(record.substr(RECORD_TITLE_OFFSET, TITLE_FIELD_SIZE), db.title)) {
    return fail(reason, "title field has no terminating NUL");
  }
  if (!field_text(record.substr(RECORD_NOTES_OFFSET, NOTES_FIELD_SIZE), db.notes)) {
    return fail(reason, "notes field has no terminating NUL");
  }
  db.width = static_cast<int>(be16_at(record, RECORD_WIDTH_OFFSET));
  db.height = static_cast<int>(be16_at(record, RECORD_HEIGHT_OFFSET));

  // Both sides are 16-bit, so the sizes cannot overflow 64 bits.
  const std::uint64_t squares = static_cast<std::uint64_t>(db.width) * static_cast<std::uint64_t>(db.height);
  // Cannot wrap below zero, as the record is known to hold its head.
  const std::uint64_t room = record.size() - RECORD_HEAD_SIZE;
  if (3 * squares > room) {
    return fail(reason, "grid of " + num(db.width) + " x " + num(db.height) + " squares needs " + num(3 * squares) +
                            " bytes, but only " + num(room) + " follow the record head");
  }
  // Fits even a 32-bit size_t, because the grids were found to lie inside the record.
  const std::size_t grid = static_cast<std::size_t>(squares);
  // Counted from the start of the file, not of the record, so that the reasons can name file
  // offsets.
  const std::size_t grids_at = DB_HEADER_SIZE + RECORD_HEAD_SIZE;
  db.numbers = file.substr(grids_at, grid);
  db.solution = file.substr(grids_at + grid, grid);
  db.fill = file.substr(grids_at + 2 * grid, grid);
  return read_clue_stream(file, grids_at + 3 * grid, db, reason, entries);
}
