#include "pdb/crossword_record.h"

#include "pdb/pdb_writer.h"
#include "text/report.h"

void put_record_head(std::string& out, std::string_view title, std::string_view notes) {
  put_be16(LEAD_WORD_1, out);
  put_be16(LEAD_WORD_2, out);
  put_text_field(out, title, TITLE_FIELD_SIZE);
  put_text_field(out, notes, NOTES_FIELD_SIZE);
}

bool put_empty_entries(std::string& out, std::size_t count) {
  if (count > MAX_DATABASE_BYTES || out.size() > MAX_DATABASE_BYTES - count) {
    report("Clue list too long. Aborting");
    return false;
  }
  out.append(count, '\0');
  return true;
}
