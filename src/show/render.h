// What kestrel-show makes of a crossword database: a text view for a person and an SVG picture
// of the grid.
#pragma once

#include <string>

#include "pdb/pdb_reader.h"

// Appends the text view: title, notes, size, whether the record has a solution, the grid as a
// box of squares (clue number on the first line of a square, solution letter on the second, '#'
// for a black square), then the across and down clues by number. Bytes outside 32..126 in texts
// are shown as escapes (see escape_text).
void render_text(const CrosswordDb& db, std::string& out);

// Appends an SVG document of the grid: black squares, clue numbers in their squares, and the
// solution letters where the record has them. The title becomes the picture's <title>.
void render_svg(const CrosswordDb& db, std::string& out);
