// Clue numbering of a crossword grid whose black squares are known.
//
// A grid is width x height bytes, row-major (row r, column c at r * width + c). CELL_BLOCK marks a
// black square; any other byte is a letter square. An entry needs at least two letter squares.
#pragma once

#include <span>

// True when the letter square at (row, col) begins a down entry: the edge or a block above it,
// and a letter square below it. Reads only squares inside the grid.
bool starts_down(std::span<const unsigned char> grid, int width, int height, int row, int col);

// True when the letter square at (row, col) begins an across entry: the edge or a block to its
// left, and a letter square to its right. Reads only squares inside the grid.
bool starts_across(std::span<const unsigned char> grid, int width, int height, int row, int col);

// Numbers the grid in place: on entry blocks hold CELL_BLOCK and every other square 0; each square
// that begins an entry gets the next number in reading order. Returns how many numbers the grid
// needs; beyond MAX_CLUE_NUMBERS the squares keep 0, and the caller refuses such a grid.
int number_grid(std::span<unsigned char> grid, int width, int height);
