// Builds binary puzzle files in memory for tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct PuzContents {
  int width = 0;
  int height = 0;
  std::string solution;              // width * height bytes, row by row
  std::vector<std::string> strings;  // title, author, third string, then the clues
  unsigned char state = 1;           // byte 14
};

// The 52-byte header ("ACROSS&DOWN" at byte 2), the solution grid, a player grid of '-', and
// each string followed by a NUL.
inline std::string make_puz(const PuzContents& p) {
  std::string f(52, '\0');
  f.replace(2, 12, std::string("ACROSS&DOWN\0", 12));
  f[14] = static_cast<char>(p.state);
  f[44] = static_cast<char>(p.width);
  f[45] = static_cast<char>(p.height);
  f += p.solution;
  f += std::string(p.solution.size(), '-');
  for (const std::string& s : p.strings) {
    f += s;
    f += '\0';
  }
  return f;
}

// The file with `version` (up to four bytes, "2.0" or "1.3") as its version string at byte 24,
// the rest of the four bytes NUL.
inline std::string with_version(std::string file, const std::string& version) {
  const std::string four = (version + std::string(4, '\0')).substr(0, 4);
  file.replace(24, 4, four);
  return file;
}

// 1 # 2 / 3 0 0 / 0 # 0: squares 1 and 2 begin down words, square 3 an across word.
inline PuzContents three_by_three_puz() {
  return {3, 3, "C.AOWLW.E", {"Tiny", "Ann", "(c)", "Down one", "Down two", "Across three"}, 1};
}

// Scrambles `letters` ('A' to 'Z') with `key` (0 to 9999) as a publisher locks a puzzle: for each
// digit from d1 to d4 in turn, the key's digits added position by position (d1 at position 0,
// d2 at 1, ...) modulo 26, a rotation left by the digit, and a shuffle that deals the second half
// to the even positions and the first half to the odd ones.
inline std::string scramble_letters(std::string letters, int key) {
  const int digits[4] = {key / 1000, key / 100 % 10, key / 10 % 10, key % 10};
  const std::size_t n = letters.size();
  if (n == 0) return letters;
  for (const int digit : digits) {
    for (std::size_t i = 0; i < n; ++i) letters[i] = static_cast<char>('A' + (letters[i] - 'A' + digits[i % 4]) % 26);
    const std::size_t turn = static_cast<std::size_t>(digit) % n;
    letters = letters.substr(turn) + letters.substr(0, turn);
    std::string shuffled(n, '\0');
    const std::size_t half = n / 2;
    for (std::size_t k = 0; k < half; ++k) shuffled[2 * k + 1] = letters[k];
    for (std::size_t k = 0; 2 * k < n; ++k) shuffled[2 * k] = letters[half + k];
    letters = shuffled;
  }
  return letters;
}

// The checksum the header keeps: from 0, for each byte the 16 bits rotated right by one, plus the byte.
inline unsigned puz_checksum(const std::string& bytes) {
  unsigned c = 0;
  for (const char b : bytes) c = ((((c >> 1) | ((c & 1) << 15)) + static_cast<unsigned char>(b)) & 0xFFFF);
  return c;
}

// The puzzle file `file` (as make_puz writes it) locked with `key`: its solution letters, taken
// column by column, scrambled; the checksum of the real letters at byte 30; the lock word at byte
// 50 set to 4; and the header checksum at byte 14 made to match.
inline std::string lock_puz(std::string file, int key) {
  const std::size_t width = static_cast<unsigned char>(file[44]);
  const std::size_t height = static_cast<unsigned char>(file[45]);
  std::vector<std::size_t> squares;
  std::string letters;
  for (std::size_t col = 0; col < width; ++col) {
    for (std::size_t row = 0; row < height; ++row) {
      const std::size_t at = 52 + row * width + col;
      if (file[at] >= 'A' && file[at] <= 'Z') {
        squares.push_back(at);
        letters += file[at];
      }
    }
  }
  const unsigned real = puz_checksum(letters);
  const std::string scrambled = scramble_letters(letters, key);
  for (std::size_t k = 0; k < squares.size(); ++k) file[squares[k]] = scrambled[k];
  file[30] = static_cast<char>(real & 0xFF);
  file[31] = static_cast<char>(real >> 8);
  file[50] = 4;
  file[51] = 0;
  const unsigned header = puz_checksum(file.substr(44, 8));
  file[14] = static_cast<char>(header & 0xFF);
  file[15] = static_cast<char>(header >> 8);
  return file;
}
