// ipuz puzzles: the open JSON crossword format, versions 1 and 2, kind crossword and its sub-kinds.
#pragma once

#include <string>
#include <string_view>

#include "pdb/described_puzzle.h"

// JSON nested deeper than this many arrays and objects is refused; an ipuz crossword needs six.
inline constexpr int MAX_IPUZ_DEPTH = 64;

// Appends the whole database for the file `in` (its raw bytes) to `out` and returns 0, or prints
// one message on standard error and returns -1. `base_name` is the input's file name up to its
// first dot: the title of a puzzle that has none. `out` may hold a partial database after a failure.
int import_ipuz(std::string_view in, std::string& out, std::string_view base_name);

// Reads the file `in` into `puzzle` (which starts empty) and returns 0, or prints one message on
// standard error and returns -1:
//   "This probably isn't an ipuz file: <what>" when `in` is not strict JSON (the message says
//   where), not an object, of no crossword kind, nested deeper than MAX_IPUZ_DEPTH, or has neither
//   an Across nor a Down clue list;
//   "Puzzle size out of range. Aborting" when the width or height is not a whole number 1..100 or
//   the puzzle (or solution) grid is not that many rows of that many squares.
// The file may be wrapped as ipuz( ... ) with an optional ';'. Never prints a warning; the writer
// prints those.
int describe_ipuz(std::string_view in, std::string_view base_name, DescribedPuzzle& puzzle);
