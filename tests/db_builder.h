// A crossword database worked out by hand from the database layout, for tests that read one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

inline std::string db_bytes(std::initializer_list<unsigned> values) {
  std::string s;
  for (unsigned v : values) s += static_cast<char>(v);
  return s;
}

// A 3 x 2 puzzle CAT / ON#: the grid numbers 1 2 0 / 3 0 #; across clues 1 and 3, down clues 1
// and 2, with empty entries for 2 across and 3 down. 272 bytes; the clue stream starts at offset
// 226, the down marker stands at 248 and the end marker at 271.
inline std::string hand_made_db() {
  const auto zeros = [](std::size_t n) { return std::string(n, '\0'); };
  std::string f = "Tiny" + zeros(28);                                         // database name
  f += db_bytes({0, 0, 0, 0, 0xAE, 0x44, 0xD1, 0x06, 0xAE, 0x44, 0xD1, 0x06});  // attributes, version, dates
  f += zeros(16) + "DATaXWrd" + zeros(8);
  f += db_bytes({0, 1, 0, 0, 0, 88, 0x40, 0x6F, 0x80, 0x00, 0, 0});  // one record at 88, gap
  f += db_bytes({0, 1, 1, 0});                                        // lead words
  f += "Tiny" + zeros(28);
  f += "Tiny notes" + zeros(70);
  f += db_bytes({0, 3, 0, 2});
  f += db_bytes({1, 2, 0, 3, 0, 255});
  f += std::string("CATON") + '\0';
  f += "      ";
  f += db_bytes({253}) + "1A. Feline" + zeros(1) + zeros(1) + "3A. Upon" + zeros(1);
  f += db_bytes({254}) + "1D. Firm" + zeros(1) + "2D. Article" + zeros(1) + zeros(1);
  f += db_bytes({255});
  return f;
}
