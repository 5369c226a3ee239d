/*
 * Draws a crossword database as a text view and as an SVG picture, appending to the ViewOut piece
 * by piece. Both walk the grid row by row and turn row and column into one index with
 * square_index, which is_block, number_at and letter_at take. Record texts pass through
 * cp1252_decode_escaped first; the SVG then escapes markup characters too, which the text view
 * leaves as they are.
 */
#include "show/render.h"

#include <cstdio>

#include "show/squares.h"
#include "text/cp1252_decode.h"

namespace {

// A grid row becomes two text lines and a rule. Both lines are built in the same pass over the
// columns and written one under the other. With two columns the rule is "+---+---+".
void put_grid(const CrosswordDb& db, ViewOut& out) {
  std::string rule = "+";
  for (int col = 0; col < db.width; ++col) rule += "---+";
  rule += '\n';
  put(out, rule);
  std::string numbers;
  std::string letters;
  for (int row = 0; row < db.height; ++row) {
    numbers = "|";
    letters = "|";
    for (int col = 0; col < db.width; ++col) {
      const std::size_t i = square_index(db, row, col);
      if (is_block(db, i)) {
        numbers += "###|";
        letters += "###|";
        continue;
      }
      char cell[16];  // room for any unsigned, though a square holds at most 255
      const unsigned n = number_at(db, i);
      if (n != 0) {
        // Padding to three columns keeps the borders aligned: 7 gives "7  |" and 255 gives "255|".
        std::snprintf(cell, sizeof cell, "%-3u|", n);
      } else {
        std::snprintf(cell, sizeof cell, "   |");
      }
      numbers += cell;
      const char32_t letter = letter_at(db, i);
      letters += ' ';
      // The letter can take several bytes in UTF-8 but counts as one column between its two
      // spaces.
      append_utf8(letter != 0 ? letter : U' ', letters);
      letters += " |";
    }
    numbers += '\n';
    letters += '\n';
    put(out, numbers);
    put(out, letters);
    put(out, rule);
  }
}

void put_clues(const char* heading, std::string_view section, ViewOut& out) {
  put(out, heading);
  put(out, '\n');
  // The search finds nothing both in an empty section and in one made of NULs alone, so either is
  // shown as having no clues.
  if (section.find_first_not_of('\0') == std::string_view::npos) put(out, "   (none)\n");
  for_each_entry(section, [&](const ClueEntry& e) {
    char number[16];
    std::snprintf(number, sizeof number, "%4u  ", e.number);
    put(out, number);
    put(out, cp1252_decode_escaped(e.text));
    put(out, '\n');
  });
}

// Text for an XML document: the characters that would start markup are written as references.
void put_xml_text(std::string_view text, ViewOut& out) {
  // Going byte by byte cannot split a UTF-8 character: the bytes of a multibyte one are all 0x80
  // or above and match no case.
  for (const char ch : text) {
    switch (ch) {
      case '&': put(out, "&amp;"); break;
      case '<': put(out, "&lt;"); break;
      case '>': put(out, "&gt;"); break;
      case '"': put(out, "&quot;"); break;
      default: put(out, ch);
    }
  }
}

// "1 row", "15 rows".
std::string count(int n, const char* noun) { return std::to_string(n) + ' ' + noun + (n == 1 ? "" : "s"); }

// Squares are SQUARE units wide, their edges drawn LINE units thick; the picture keeps half a line
// of margin so that the outer edges show whole.
constexpr unsigned SQUARE = 32;
constexpr unsigned LINE = 2;

}  // namespace

void render_text(const CrosswordDb& db, ViewOut& out) {
  put(out, "Title: " + cp1252_decode_escaped(db.title) + '\n');
  put(out, "Notes: " + cp1252_decode_escaped(db.notes) + '\n');
  put(out, "Size:  " + count(db.width, "column") + " x " + count(db.height, "row") + '\n');
  put(out, has_solution(db) ? "Solution: given\n" : "Solution: none\n");
  put(out, '\n');
  // Without squares put_grid would still print its opening rule.
  if (db.numbers.empty()) {
    put(out, "(the grid has no squares)\n");
  } else {
    put_grid(db, out);
  }
  put(out, '\n');
  render_clues(db, out);
}

void render_clues(const CrosswordDb& db, ViewOut& out) {
  put_clues("Across", db.across_entries, out);
  put(out, '\n');
  put_clues("Down", db.down_entries, out);
}

void render_svg(const CrosswordDb& db, ViewOut& out) {
  // The outer edges need half a line on each side, so one LINE is added in all: 15 columns give 32
  // * 15 + 2 = 482.
  const std::string width = std::to_string(SQUARE * static_cast<unsigned>(db.width) + LINE);
  const std::string height = std::to_string(SQUARE * static_cast<unsigned>(db.height) + LINE);
  put(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  put(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
               "\" viewBox=\"0 0 " + width + ' ' + height + "\">\n");
  put(out, "<title>");
  // XML allows no control characters, even as references: they keep their escapes.
  put_xml_text(cp1252_decode_escaped(db.title), out);
  put(out, "</title>\n");
  put(out, "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>\n");

  // Position of a point `offset` units into a square, along either axis: index 3 with offset 17
  // gives 32 * 3 + 17 = 113.
  const auto at = [](int index, unsigned offset) { return std::to_string(SQUARE * static_cast<unsigned>(index) + offset); };
  put(out, "<g stroke=\"#000\" stroke-width=\"" + std::to_string(LINE) + "\">\n");
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      // Neighbours share an edge, so their strokes coincide: the first square runs from 1 to 33,
      // where the second starts.
      put(out, "<rect x=\"" + at(col, LINE / 2) + "\" y=\"" + at(row, LINE / 2) + "\" width=\"" +
                   std::to_string(SQUARE) + "\" height=\"" + std::to_string(SQUARE) + "\" fill=\"" +
                   (is_block(db, square_index(db, row, col)) ? "#000" : "#fff") + "\"/>\n");
    }
  }
  put(out, "</g>\n");

  // SVG paints in document order, so numbers and letters must follow the squares or the fills
  // would cover them.
  put(out, "<g font-family=\"sans-serif\" font-size=\"10\">\n");
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      const unsigned n = number_at(db, square_index(db, row, col));
      if (n == 0) continue;
      put(out, "<text x=\"" + at(col, 4) + "\" y=\"" + at(row, 12) + "\">" + std::to_string(n) + "</text>\n");
    }
  }
  put(out, "</g>\n");

  put(out, "<g font-family=\"sans-serif\" font-size=\"20\" text-anchor=\"middle\">\n");
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      const char32_t letter = letter_at(db, square_index(db, row, col));
      if (letter == 0) continue;
      // 17 is the middle of the square, 1 + 32 / 2, which text-anchor "middle" centres the letter
      // on.
      put(out, "<text x=\"" + at(col, 17) + "\" y=\"" + at(row, 29) + "\">");
      std::string text;
      append_utf8(letter, text);
      // A solution letter need not be A to Z, and one such as '&' would break the markup
      // unescaped.
      put_xml_text(text, out);
      put(out, "</text>\n");
    }
  }
  put(out, "</g>\n</svg>\n");
}
