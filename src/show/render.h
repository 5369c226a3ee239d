// What kestrel-show makes of a crossword database: a text view for a person and an SVG picture
// of the grid.
#pragma once

#include <string>

#include "pdb/pdb_reader.h"

// Appends the text view: title, notes, size, whether the record has a solution, the grid as a
// box of squares (clue number on the first line of a square, solution letter on the second, '#'
// for a black square), then the across and down clues by number. Texts are decoded from
// Windows-1252 to UTF-8, bytes that stand for no character shown as escapes (see
// cp1252_decode_escaped); a solution letter with no character shows as '?'.
void render_text(const CrosswordDb& db, std::string& out);

// Appends one JSON object and a line feed: "title", "notes", "width", "height", "grid" (a string
// per row: '#' a black square, ' ' no letter, else the solution letter, '?' for one that is no
// character or is '#'), "numbers" (a list per row, 0 for none and for a black square), "across"
// and "down" (lists of {"number", "text"}), and "solution_given" (some white square has a
// letter). Texts are decoded from Windows-1252 losing nothing (see cp1252_decode).
void render_json(const CrosswordDb& db, std::string& out);

// Appends an SVG document of the grid: black squares, clue numbers in their squares, and the
// solution letters where the record has them. The title becomes the picture's <title>.
void render_svg(const CrosswordDb& db, std::string& out);
