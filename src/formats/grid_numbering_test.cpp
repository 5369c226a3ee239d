#include "formats/grid_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

// Grids are drawn row by row with rows separated by '/': '#' a block, '.' a letter square.
struct Grid {
  std::vector<unsigned char> squares;
  int width = 0;
  int height = 0;
};

Grid parse(const std::string& drawing) {
  Grid g;
  int col = 0;
  for (char c : drawing) {
    if (c == '/') {
      g.width = col;
      col = 0;
      ++g.height;
      continue;
    }
    g.squares.push_back(c == '#' ? GRID_BLOCK : 0);
    ++col;
  }
  if (!drawing.empty()) {
    g.width = col;
    ++g.height;
  }
  return g;
}

// Numbered squares as their number, others as 0 or '#', separated by spaces, rows by " / ".
std::string show(const Grid& g) {
  std::string out;
  for (int r = 0; r < g.height; ++r) {
    if (r > 0) out += " / ";
    for (int c = 0; c < g.width; ++c) {
      if (c > 0) out += ' ';
      const unsigned char v = g.squares[r * g.width + c];
      out += v == GRID_BLOCK ? std::string("#") : std::to_string(v);
    }
  }
  return out;
}

TEST(NumberGrid, NumbersEveryWordStartInReadingOrder) {
  struct Case {
    const char* drawing;
    const char* want;
    int count;
  };
  const Case cases[] = {
      {".../.../...", "1 2 3 / 4 0 0 / 5 0 0", 5},
      {".#./.../.#.", "1 # 2 / 3 0 0 / 0 # 0", 3},
      {"..#../...../#...#/...../..#..",
       "1 2 # 3 4 / 5 0 6 0 0 / # 7 0 0 # / 8 0 0 0 9 / 10 0 # 11 0", 11},
      {"....", "1 0 0 0", 1},         // one row: across entries only
      {"././.", "1 / 0 / 0", 1},      // one column: down entries only
      {".", "0", 0},                  // a lone square begins nothing
      {"##/##", "# # / # #", 0},
      {"#./..", "# 1 / 2 0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    Grid g = parse(c.drawing);
    EXPECT_EQ(c.count, number_grid(g.squares, g.width, g.height));
    EXPECT_EQ(c.want, show(g));
  }
}

TEST(NumberGrid, BarsEndWordsAsTheEdgeDoes) {
  struct Case {
    const char* drawing;
    std::vector<unsigned char> bars;
    const char* want;
  };
  const unsigned char L = BAR_ON_LEFT;
  const unsigned char T = BAR_ON_TOP;
  const Case cases[] = {
      {"....", {0, 0, L, 0}, "1 0 2 0"},         // two across words in one row
      {"...", {0, L, 0}, "0 1 0"},               // a lone square before the bar begins nothing
      {"...", {0, 0, L}, "1 0 0"},               // nor after it
      {"./././.", {0, 0, T, 0}, "1 / 0 / 2 / 0"},  // the same down a column
      {"../..", {0, L, T, 0}, "0 1 / 2 0"},       // the first square loses both its words
      {"../..", {0, 0, 0, 0}, "1 2 / 3 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    Grid g = parse(c.drawing);
    number_grid(g.squares, g.width, g.height, c.bars);
    EXPECT_EQ(c.want, show(g));
  }
}

TEST(NumberGrid, EmptyGridHasNothingToNumber) {
  std::vector<unsigned char> none;
  EXPECT_EQ(0, number_grid(none, 0, 5));
  EXPECT_EQ(0, number_grid(none, 5, 0));
}

TEST(NumberGrid, CountsPastTheLastStorableNumber) {
  // 30 x 30 with a row of blocks after every two letter rows needs 310 numbers.
  std::string drawing;
  for (int r = 0; r < 30; ++r) {
    if (r > 0) drawing += '/';
    drawing += std::string(30, r % 3 == 2 ? '#' : '.');
  }
  Grid g = parse(drawing);
  EXPECT_EQ(310, number_grid(g.squares, g.width, g.height));
  for (unsigned char v : g.squares) EXPECT_TRUE(v == GRID_BLOCK || v <= GRID_MAX_NUMBERS);
}

TEST(StartsAcrossAndDown, ReadOnlyInsideTheGrid) {
  // The right neighbour of the last column would be the next row's first square: never read.
  Grid g = parse(".#/..");
  EXPECT_FALSE(starts_across(g.squares, 2, 2, 0, 0));
  EXPECT_TRUE(starts_down(g.squares, 2, 2, 0, 0));
  EXPECT_TRUE(starts_across(g.squares, 2, 2, 1, 0));
  EXPECT_FALSE(starts_across(g.squares, 2, 2, 1, 1));
  EXPECT_FALSE(starts_down(g.squares, 2, 2, 1, 1));
}

}  // namespace
