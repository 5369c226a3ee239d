// London Times pages for the importer's tests, built from parts so that a test changes only what it
// is about, and the database bytes that a page should give, put together field by field.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace times_pages {

// One NumberGrid byte per square for the lattice pattern of British grids: a black square where
// both row and column are odd, and a number, in reading order, on each square that starts a word.
// Every even row is one across word and every even column one down word.
inline std::vector<unsigned char> lattice_numbers(int size) {
  std::vector<unsigned char> grid;
  unsigned char next = 1;
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      if (r % 2 == 1 && c % 2 == 1) {
        grid.push_back(255);
      } else if ((r == 0 && c % 2 == 0) || (c == 0 && r % 2 == 0)) {
        grid.push_back(next++);
      } else {
        grid.push_back(0);
      }
    }
  }
  return grid;
}

// The image that shows a NumberGrid byte on the page.
inline std::string image_name(unsigned char value) {
  if (value == 255) return "black";
  if (value == 0) return "empty";
  return std::to_string(value);
}

// One table row per grid row, one image line per square.
inline std::string grid_rows(const std::vector<unsigned char>& numbers, int size) {
  std::string rows;
  for (int r = 0; r < size; ++r) {
    rows += "<TR>\n";
    for (int c = 0; c < size; ++c) {
      rows += "<TD><IMG SRC=\"/crossword/images/" + image_name(numbers[static_cast<std::size_t>(r * size + c)]) +
              ".gif\" WIDTH=20 HEIGHT=20></TD>\n";
    }
    rows += "</TR>\n";
  }
  return rows;
}

struct Page {
  std::string variant = "The Times Crossword";
  std::string heading = "<H1>No. 23,456</H1>";
  int size = 15;
  std::string grid;  // the rows of the grid table; the lattice grid of `size` when empty
  std::string across = "<B>1</B> Flier (4)<br>\n<B>4</B> Wader (5)<br>\n";
  std::string down = "<B>1</B> Not off (2)<br>\n<B>2</B> Rodent (3)<br>\n";
};

inline std::string page_text(const Page& p) {
  const std::string grid = p.grid.empty() ? grid_rows(lattice_numbers(p.size), p.size) : p.grid;
  return "<HTML>\n<HEAD><TITLE>" + p.variant + "</TITLE></HEAD>\n<BODY>\n" + p.heading +
         "\n<TABLE WIDTH=\"100%\"><TR><TD VALIGN=top>\n<TABLE CELLSPACING=0 CELLPADDING=0>\n" + grid +
         "</TABLE>\n</TD>\n<TD VALIGN=top><B>Across</B><BR>\n" + p.across + "</TD>\n<TD VALIGN=top><B>Down</B><BR>\n" +
         p.down + "</TD>\n</TR></TABLE>\n</BODY></HTML>\n";
}

// The entries of one clue section: each text followed by a NUL; "" is an empty entry.
inline std::string entries(std::initializer_list<std::string_view> texts) {
  std::string bytes;
  for (std::string_view t : texts) {
    bytes += t;
    bytes += '\0';
  }
  return bytes;
}

inline const std::string DEFAULT_ACROSS = entries({"1 Flier (4)", "", "", "4 Wader (5)"});
inline const std::string DEFAULT_DOWN = entries({"1 Not off (2)", "2 Rodent (3)"});

// `text` and zero bytes up to `size`.
inline std::string field(const std::string& text, std::size_t size) {
  if (text.size() >= size) throw std::logic_error("text does not fit its field");
  return text + std::string(size - text.size(), '\0');
}

// The whole database for a Times page: prologue, record head, the grids and the two sections.
inline std::string database(const std::string& title, int size, const std::vector<unsigned char>& numbers,
                            const std::string& across, const std::string& down) {
  std::string db = field(title, 32);
  db += std::string("\0\0\0\0\xAE\x44\xD1\x06\xAE\x44\xD1\x06", 12);  // attributes, version, two dates
  db += std::string(16, '\0');                                        // backup, mod number, two offsets
  db += "DATaXWrd";
  db += std::string(8, '\0');                                                 // ID seed, next record list
  db += std::string("\x00\x01\x00\x00\x00\x58\x40\x6F\x80\x00\x00\x00", 12);  // one record at 88, gap
  db += std::string("\x00\x01\x01\x00", 4);
  db += field(title, 32);
  db += field(title + "   Imported from the London Times", 80);
  db += '\0';
  db += static_cast<char>(size);
  db += '\0';
  db += static_cast<char>(size);
  db.append(numbers.begin(), numbers.end());
  db += std::string(numbers.size(), ' ');
  db += std::string(numbers.size(), ' ');
  db += '\xFD';
  db += across;
  db += '\xFE';
  db += down;
  db += '\xFF';
  return db;
}

}  // namespace times_pages
