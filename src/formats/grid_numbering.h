// Clue numbering of a crossword grid whose black squares (and bars, where a format gives them) are
// known: the usual rule.
//
// A grid is width x height bytes, row-major (row r, column c at r * width + c). GRID_BLOCK marks a
// black square; any other byte is a letter square. An entry needs at least two letter squares. A
// bar ends an entry as the grid's edge does: `bars` is empty (no bars) or holds one byte per square
// with BAR_ON_LEFT and BAR_ON_TOP for the bars on that square's left and top edges.
#pragma once

#include <span>

// The values the crossword record gives a block and the highest clue number it holds (its
// CELL_BLOCK and MAX_CLUE_NUMBERS), so that a numbered grid goes into the record as it is.
inline constexpr unsigned char GRID_BLOCK = 255;
inline constexpr int GRID_MAX_NUMBERS = 254;

inline constexpr unsigned char BAR_ON_LEFT = 1;
inline constexpr unsigned char BAR_ON_TOP = 2;

// True when the letter square at (row, col) begins a down entry: the edge, a block or a bar above
// it, and below it a letter square with no bar on its top. Reads only squares inside the grid.
bool starts_down(std::span<const unsigned char> grid, int width, int height, int row, int col,
                 std::span<const unsigned char> bars = {});

// True when the letter square at (row, col) begins an across entry: the edge, a block or a bar to
// its left, and to its right a letter square with no bar on its left. Reads only squares inside
// the grid.
bool starts_across(std::span<const unsigned char> grid, int width, int height, int row, int col,
                   std::span<const unsigned char> bars = {});

// Numbers the grid in place: on entry blocks hold GRID_BLOCK and every other square 0; each square
// that begins an entry gets the next number in reading order. Returns how many numbers the grid
// needs; beyond GRID_MAX_NUMBERS the squares keep 0, and the caller refuses such a grid.
int number_grid(std::span<unsigned char> grid, int width, int height, std::span<const unsigned char> bars = {});
