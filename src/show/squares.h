// The squares of a crossword record as kestrel-show's views read them: black or white, clue
// number, solution letter. Shared by the text, SVG and JSON views so that they agree.
#pragma once

#include <cstddef>

#include "pdb/crossword_record.h"
#include "pdb/pdb_reader.h"
#include "text/cp1252_decode.h"

// Whether square i (row-major) is a black square.
inline bool is_block(const CrosswordDb& db, std::size_t i) {
  return static_cast<unsigned char>(db.numbers[i]) == CELL_BLOCK;
}

// The clue number printed in square i, or 0 for none.
inline unsigned number_at(const CrosswordDb& db, std::size_t i) {
  return is_block(db, i) ? 0u : static_cast<unsigned char>(db.numbers[i]);
}

// The solution letter of square i as a character, or 0 where the record has none (a space or a
// NUL). The letter is a Windows-1252 byte; one that stands for no character, or a space other
// than the plain one, is shown as '?'.
inline char32_t letter_at(const CrosswordDb& db, std::size_t i) {
  if (is_block(db, i)) return 0;
  const auto b = static_cast<unsigned char>(db.solution[i]);
  if (b == ' ' || b == 0) return 0;
  const char32_t c = cp1252_char(b);
  return c == 0 || c == 0xA0 ? U'?' : c;
}

// Whether some white square has a letter.
inline bool has_solution(const CrosswordDb& db) {
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    if (letter_at(db, i) != 0) return true;
  }
  return false;
}

// The index of the square at row, col in the row-major grids.
inline std::size_t square_index(const CrosswordDb& db, int row, int col) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(db.width) + static_cast<std::size_t>(col);
}
