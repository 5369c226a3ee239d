// What kestrel-show makes of a crossword database: a text view for a person, a JSON view for a
// script, an SVG picture of the grid, and the puzzle as an ipuz file. Each view is written into a
// ViewOut as it is produced; the std::string forms append the whole view to a string.
#pragma once

#include <string>

#include "pdb/pdb_reader.h"
#include "show/view_out.h"

// Appends the text view: title, notes, size, whether the record has a solution, the grid as a
// box of squares (clue number on the first line of a square, solution letter on the second, '#'
// for a black square), then the across and down clues by number. Texts are decoded from
// Windows-1252 to UTF-8, bytes that stand for no character shown as escapes (see
// cp1252_decode_escaped); a solution letter with no character shows as '?'.
void render_text(const CrosswordDb& db, ViewOut& out);

// Appends the clues as the text view ends with them: "Across", one line per entry (its number
// right-aligned in four columns, two spaces, the text), a blank line, "Down" and its entries; a
// section without entries shows "   (none)".
void render_clues(const CrosswordDb& db, ViewOut& out);

// Appends one JSON object and a line feed: "title", "notes", "width", "height", "grid" (a string
// per row: '#' a black square, ' ' no letter, else the solution letter, '?' for one that is no
// character or is '#'), "numbers" (a list per row, 0 for none and for a black square), "across"
// and "down" (lists of {"number", "text"}), and "solution_given" (some white square has a
// letter). Texts are decoded from Windows-1252 losing nothing (see cp1252_decode).
void render_json(const CrosswordDb& db, ViewOut& out);

// Appends an SVG document of the grid: black squares, clue numbers in their squares, and the
// solution letters where the record has them. The title becomes the picture's <title>.
void render_svg(const CrosswordDb& db, ViewOut& out);

// Writes the puzzle as an ipuz document (version 2, kind crossword) and a line feed: "title",
// "notes", "block" "#", "empty" 0, "dimensions", "puzzle" (a row of cells per grid row: the clue
// number, 0 for none, "#" for a black square), "solution" when some white square has a letter
// A..Z (that letter, "#" for a black square, 0 for a square without such a letter), and "clues"
// "Across" and "Down" as [number, text], each text without the label that names its own
// entry (clue_without_label: " 1A. Pet" and "1 Pet" as entry 1 across give "Pet").
// Texts are decoded from Windows-1252 losing nothing (see cp1252_decode), so the document is
// valid UTF-8 and strict JSON whatever the record holds; as ipuz texts are HTML, '&', '<' and '>'
// are written as the entities &amp; &lt; &gt;.
void render_ipuz(const CrosswordDb& db, ViewOut& out);

// Why the record cannot be written as a binary puzzle file, one line without a line feed; empty
// when it can. The format holds at most 255 squares a side and has no clue numbers of its own
// (its readers number the grid from its blocks), so a record numbered otherwise is refused.
std::string puz_refusal(const CrosswordDb& db);

// Writes the puzzle as a binary puzzle file, version 1.3, for a record puz_refusal accepts: the
// solution grid (the letter A..Z of each white square, 'X' for one without such a letter, as
// the format has no blank, and '.' for a black square; a record with no letter A..Z at all gets
// the solution state 2, "no solution given"),
// the player's grid ('-' and '.'), then the title, an empty author and copyright, the clues (for
// each numbered square in reading order its across clue, then its down clue, each without its
// label, see clue_without_label; a word without an entry gets an empty clue) and the notes, in
// Windows-1252 as the record holds them, with the header's four checksums.
void render_puz(const CrosswordDb& db, ViewOut& out);

// The views appended to a string in memory.
template <void (*Render)(const CrosswordDb&, ViewOut&)>
void render_to_string(const CrosswordDb& db, std::string& out) {
  ViewOut view;
  view.pending.swap(out);
  Render(db, view);
  out.swap(view.pending);
}
inline void render_text(const CrosswordDb& db, std::string& out) { render_to_string<render_text>(db, out); }
inline void render_clues(const CrosswordDb& db, std::string& out) { render_to_string<render_clues>(db, out); }
inline void render_json(const CrosswordDb& db, std::string& out) { render_to_string<render_json>(db, out); }
inline void render_svg(const CrosswordDb& db, std::string& out) { render_to_string<render_svg>(db, out); }
inline void render_ipuz(const CrosswordDb& db, std::string& out) { render_to_string<render_ipuz>(db, out); }
inline void render_puz(const CrosswordDb& db, std::string& out) { render_to_string<render_puz>(db, out); }
