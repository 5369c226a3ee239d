// A puzzle as the modern formats (ipuz, JPZ, XD) describe it, and the one writer that turns such a
// description into the database. The importers fill a DescribedPuzzle from their own syntax; the
// record rules (numbering, which clue goes to which number, entry labels, enumerations, the
// warnings) live here once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Grids of these formats are at most this many squares wide and high.
inline constexpr int MAX_DESCRIBED_SIDE = 100;

struct DescribedClue {
  // The clue's label as the file gives it ("12", "1-3", "4,5", "•"), UTF-8; empty when none.
  std::string label;
  // The first square of the clue's answer, 0-based, when the file names one; -1 otherwise.
  int first_row = -1;
  int first_col = -1;
  // The clue text and its enumeration ("5", "2, 3"), already cleaned into Windows-1252.
  std::string text;
  std::string enumeration;
};

struct DescribedPuzzle {
  int width = 0;
  int height = 0;
  // One byte per square, row-major (row r, column c at r * width + c):
  std::vector<unsigned char> block;   // 1 for a block (or a square outside a shaped grid), else 0
  std::vector<unsigned char> letter;  // the solution letter 'A'..'Z', or ' ' where there is none
  std::vector<std::string> label;     // the label the file prints in the square (UTF-8), "" for none
  // A diagramless grid's labels never number it: it is always numbered by the usual rule.
  bool diagramless = false;
  // The grid has bars between squares, which the record cannot carry: a warning, not a failure.
  bool barred = false;
  // Windows-1252, cleaned; the writer cuts them to their fields. An empty title is written empty.
  std::string title;
  std::string notes;
  std::vector<DescribedClue> across;
  std::vector<DescribedClue> down;
  // Clues the importer found but could not describe; they count in the left-out warning.
  int dropped_clues = 0;
};

// Appends the whole database for `puzzle` to `out` and returns 0, after printing the warnings of a
// successful conversion (bars; clues left out). On failure prints one message and returns -1:
// "Puzzle size out of range. Aborting" (a side outside 1..MAX_DESCRIBED_SIDE, or grids of the
// wrong size) or "Too many clue numbers in the grid. Aborting".
//
// Numbers: when every label of a non-block square is a whole number 1..254 (digits only) and the
// puzzle is not diagramless, the labels are the numbers; otherwise the grid is numbered by
// number_grid. Each clue goes to one number ("slot"):
//   copied labels: the first whole number in the clue's label, else the number at its first square;
//   usual rule:    the number at its first square, else the number of the square whose label
//                  equals the clue's label (not for diagramless), else the label's first whole number.
// A first square outside the grid counts as none; a first square without a number, a slot below 1
// or beyond the grid's highest number, and a second clue for a slot already taken leave the clue out.
// Entries read "<n>A. <text>" / "<n>D. <text>", with " (<enumeration>)" appended unless the text
// already ends with it; each section runs up to its last placed clue, gaps as empty entries.
int write_described_puzzle(const DescribedPuzzle& puzzle, std::string& out);

// The title a puzzle without one gets: the input's base name without its directory part.
std::string_view title_from_base_name(std::string_view base_name);
