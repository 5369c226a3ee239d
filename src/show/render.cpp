#include "show/render.h"

#include <cstdio>

#include "show/squares.h"
#include "text/cp1252_decode.h"

namespace {

void append_grid(const CrosswordDb& db, std::string& out) {
  std::string rule = "+";
  for (int col = 0; col < db.width; ++col) rule += "---+";
  rule += '\n';
  out += rule;
  for (int row = 0; row < db.height; ++row) {
    std::string numbers = "|";
    std::string letters = "|";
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
        std::snprintf(cell, sizeof cell, "%-3u|", n);
      } else {
        std::snprintf(cell, sizeof cell, "   |");
      }
      numbers += cell;
      const char32_t letter = letter_at(db, i);
      letters += ' ';
      append_utf8(letter != 0 ? letter : U' ', letters);
      letters += " |";
    }
    out += numbers + '\n' + letters + '\n' + rule;
  }
}

void append_clues(const char* heading, const std::vector<ClueEntry>& entries, std::string& out) {
  out += heading;
  out += '\n';
  if (entries.empty()) out += "   (none)\n";
  for (const ClueEntry& e : entries) {
    char number[16];
    std::snprintf(number, sizeof number, "%4u  ", e.number);
    out += number;
    out += cp1252_decode_escaped(e.text);
    out += '\n';
  }
}

// Text for an XML document: the characters that would start markup are written as references.
void append_xml_text(std::string_view text, std::string& out) {
  for (const char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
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

void render_text(const CrosswordDb& db, std::string& out) {
  out += "Title: " + cp1252_decode_escaped(db.title) + '\n';
  out += "Notes: " + cp1252_decode_escaped(db.notes) + '\n';
  out += "Size:  " + count(db.width, "column") + " x " + count(db.height, "row") + '\n';
  out += has_solution(db) ? "Solution: given\n" : "Solution: none\n";
  out += '\n';
  if (db.numbers.empty()) {
    out += "(the grid has no squares)\n";
  } else {
    append_grid(db, out);
  }
  out += '\n';
  append_clues("Across", db.across, out);
  out += '\n';
  append_clues("Down", db.down, out);
}

void render_svg(const CrosswordDb& db, std::string& out) {
  const std::string width = std::to_string(SQUARE * static_cast<unsigned>(db.width) + LINE);
  const std::string height = std::to_string(SQUARE * static_cast<unsigned>(db.height) + LINE);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " +
         width + ' ' + height + "\">\n";
  out += "<title>";
  // XML allows no control characters, even as references: they keep their escapes.
  append_xml_text(cp1252_decode_escaped(db.title), out);
  out += "</title>\n";
  out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>\n";

  const auto at = [](int index, unsigned offset) { return std::to_string(SQUARE * static_cast<unsigned>(index) + offset); };
  out += "<g stroke=\"#000\" stroke-width=\"" + std::to_string(LINE) + "\">\n";
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      out += "<rect x=\"" + at(col, LINE / 2) + "\" y=\"" + at(row, LINE / 2) + "\" width=\"" +
             std::to_string(SQUARE) + "\" height=\"" + std::to_string(SQUARE) + "\" fill=\"" +
             (is_block(db, square_index(db, row, col)) ? "#000" : "#fff") + "\"/>\n";
    }
  }
  out += "</g>\n";

  out += "<g font-family=\"sans-serif\" font-size=\"10\">\n";
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      const unsigned n = number_at(db, square_index(db, row, col));
      if (n == 0) continue;
      out += "<text x=\"" + at(col, 4) + "\" y=\"" + at(row, 12) + "\">" + std::to_string(n) + "</text>\n";
    }
  }
  out += "</g>\n";

  out += "<g font-family=\"sans-serif\" font-size=\"20\" text-anchor=\"middle\">\n";
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      const char32_t letter = letter_at(db, square_index(db, row, col));
      if (letter == 0) continue;
      out += "<text x=\"" + at(col, 17) + "\" y=\"" + at(row, 29) + "\">";
      std::string text;
      append_utf8(letter, text);
      append_xml_text(text, out);
      out += "</text>\n";
    }
  }
  out += "</g>\n</svg>\n";
}
