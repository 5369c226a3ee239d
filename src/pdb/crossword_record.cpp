/*
 * Appends the record to the end of one string, head and grids first, then the clue stream. The two
 * flags in ClueStream let the marker functions be called repeatedly, but entries land wherever the
 * string ends, so across entries must be written before mark_down.
 */
#include "pdb/crossword_record.h"

#include "pdb/pdb_writer.h"

void mark_across(ClueStream& clues) {
  if (clues.across_marked) return;
  put_byte(MARK_ACROSS, clues.out);
  clues.across_marked = true;
}

void mark_down(ClueStream& clues) {
  if (clues.down_marked) return;
  mark_across(clues);
  put_byte(MARK_DOWN, clues.out);
  clues.down_marked = true;
}

void append_clue_label(std::string& entry, unsigned number, char direction) {
  entry += std::to_string(number);
  entry += direction;
  entry += ". ";
}

void put_entry(ClueStream& clues, std::string_view text) {
  // Where char is signed, byte 253 reads as -3 and would slip past this test without the cast.
  if (!text.empty() && static_cast<unsigned char>(text.front()) >= MARK_ACROSS) {
    clues.out += ' ';
    text.remove_prefix(1);
  }
  clues.out.append(text);
  clues.out += '\0';
}

bool put_empty_entries(ClueStream& clues, std::size_t count, std::string& refusal) {
  // Testing count first keeps the subtraction from wrapping. At 33554430 bytes, two more entries
  // just fit and three are refused.
  if (count > MAX_DATABASE_BYTES || clues.out.size() > MAX_DATABASE_BYTES - count) {
    if (refusal.empty()) refusal = "Clue list too long. Aborting";
    return false;
  }
  clues.out.append(count, '\0');
  return true;
}

void finish_clue_stream(ClueStream& clues) {
  mark_down(clues);
  // No flag guards this marker, so a second call would append another.
  put_byte(MARK_END, clues.out);
}

void put_record_start(std::string& out, const RecordParts& parts) {
  write_db_header(out, parts.db_name);
  put_be16(LEAD_WORD_1, out);
  put_be16(LEAD_WORD_2, out);
  put_text_field(out, parts.title, TITLE_FIELD_SIZE);
  // Stopping at 79 bytes leaves room for a closing NUL.
  const std::string_view notes = parts.notes.substr(0, NOTES_FIELD_SIZE - 1);
  out.append(notes);
  out.append(NOTES_FIELD_SIZE - notes.size(), '\0');
  put_be16(parts.width, out);
  put_be16(parts.height, out);
  out.append(reinterpret_cast<const char*>(parts.numbers.data()), parts.numbers.size());
  out.append(reinterpret_cast<const char*>(parts.solution.data()), parts.solution.size());
  out.append(parts.numbers.size(), ' ');
}

