/*
 * Walks the squares in reading order and gives each one that begins a down or across entry the
 * next number; a square that begins both gets one. In a 3 x 2 grid whose last square is a block,
 * the others become 1, 2, 0, 3, 0.
 */
#include "pdb/grid_numbering.h"

#include <cstddef>

#include "pdb/crossword_record.h"

static bool is_block(std::span<const unsigned char> grid, int width, int row, int col) {
  return grid[static_cast<std::size_t>(row) * width + col] == CELL_BLOCK;
}

bool starts_down(std::span<const unsigned char> grid, int width, int height, int row, int col) {
  return (row == 0 || is_block(grid, width, row - 1, col)) && row != height - 1 &&
         !is_block(grid, width, row + 1, col);
}

bool starts_across(std::span<const unsigned char> grid, int width, int /*height*/, int row, int col) {
  return (col == 0 || is_block(grid, width, row, col - 1)) && col != width - 1 &&
         !is_block(grid, width, row, col + 1);
}

int number_grid(std::span<unsigned char> grid, int width, int height) {
  int count = 0;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      unsigned char& square = grid[static_cast<std::size_t>(row) * width + col];
      if (square == CELL_BLOCK) continue;
      if (starts_down(grid, width, height, row, col) || starts_across(grid, width, height, row, col)) {
        ++count;
        // Later squares still test this one against CELL_BLOCK, so a number past the limit is
        // counted but not stored.
        if (count <= MAX_CLUE_NUMBERS) square = static_cast<unsigned char>(count);
      }
    }
  }
  return count;
}
