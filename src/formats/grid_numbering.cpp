#include "formats/grid_numbering.h"

#include <cstddef>

namespace {

std::size_t index_of(int width, int row, int col) { return static_cast<std::size_t>(row) * width + col; }

bool is_block(std::span<const unsigned char> grid, int width, int row, int col) {
  return grid[index_of(width, row, col)] == GRID_BLOCK;
}

bool has_bar(std::span<const unsigned char> bars, int width, int row, int col, unsigned char bar) {
  return !bars.empty() && (bars[index_of(width, row, col)] & bar) != 0;
}

}  // namespace

bool starts_down(std::span<const unsigned char> grid, int width, int height, int row, int col,
                 std::span<const unsigned char> bars) {
  return (row == 0 || is_block(grid, width, row - 1, col) || has_bar(bars, width, row, col, BAR_ON_TOP)) &&
         row != height - 1 && !is_block(grid, width, row + 1, col) &&
         !has_bar(bars, width, row + 1, col, BAR_ON_TOP);
}

bool starts_across(std::span<const unsigned char> grid, int width, int /*height*/, int row, int col,
                   std::span<const unsigned char> bars) {
  return (col == 0 || is_block(grid, width, row, col - 1) || has_bar(bars, width, row, col, BAR_ON_LEFT)) &&
         col != width - 1 && !is_block(grid, width, row, col + 1) &&
         !has_bar(bars, width, row, col + 1, BAR_ON_LEFT);
}

int number_grid(std::span<unsigned char> grid, int width, int height, std::span<const unsigned char> bars) {
  int count = 0;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      unsigned char& square = grid[index_of(width, row, col)];
      if (square == GRID_BLOCK) continue;
      if (starts_down(grid, width, height, row, col, bars) || starts_across(grid, width, height, row, col, bars)) {
        ++count;
        if (count <= GRID_MAX_NUMBERS) square = static_cast<unsigned char>(count);
      }
    }
  }
  return count;
}
