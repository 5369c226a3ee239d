// ipuz puzzles: the open JSON crossword format, versions 1 and 2, kind crossword and its sub-kinds.
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// JSON nested deeper than this many arrays and objects is refused, as by every JSON reader; an
// ipuz crossword needs six.
inline constexpr int MAX_IPUZ_DEPTH = 64;

// Reads the ipuz file `in` into `puzzle` (see Describer) and returns true, or sets one refusal
// in `messages` and returns false:
//   "This probably isn't an ipuz file: <what>" when `in` is not strict JSON (the message says
//   where), not an object, of no crossword kind, nested deeper than MAX_IPUZ_DEPTH, or has neither
//   an Across nor a Down clue list;
//   "Puzzle size out of range. Aborting" when the width or height is not a whole number 1..100 or
//   the puzzle (or solution) grid is not that many rows of that many squares.
// The file may be wrapped as ipuz( ... ) with an optional ';'.
bool describe_ipuz(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);
