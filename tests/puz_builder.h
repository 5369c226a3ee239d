// Builds binary puzzle files in memory for tests.
#pragma once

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
  return {3, 3, "C#AOWLW#E", {"Tiny", "Ann", "(c)", "Down one", "Down two", "Across three"}, 1};
}
