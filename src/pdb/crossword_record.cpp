#include "pdb/crossword_record.h"

#include "pdb/pdb_writer.h"

void put_record_head(std::string& out, std::string_view title, std::string_view notes) {
  put_be16(LEAD_WORD_1, out);
  put_be16(LEAD_WORD_2, out);
  put_text_field(out, title, TITLE_FIELD_SIZE);
  put_text_field(out, notes, NOTES_FIELD_SIZE);
}
