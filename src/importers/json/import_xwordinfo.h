// XWord Info's crossword JSON: one flat object per puzzle, as the largest public archive of daily
// newspaper crosswords keeps them.
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the XWord Info crossword `in` into `puzzle` (see Describer) and returns true, or sets one
// refusal in `messages` and returns false:
//   "This probably isn't an XWord Info crossword: <what>. Aborting" when `in` is not UTF-8, not
//   JSON, nested deeper than MAX_JSON_DEPTH, not an object, or has no "grid" list or no "clues"
//   object with an "across" or "down" list;
//   "Puzzle size out of range. Aborting" when "size" does not give "cols" and "rows" as whole
//   numbers 1..MAX_DESCRIBED_SIDE, or "grid" does not hold that many squares.
// The first member of each name counts. The squares: "grid", row by row, "." a block, else the
// first character of the string as the solution letter (several characters: a rebus square,
// counted in losses.several_letters); "gridnums", when it holds one whole number per square, the
// labels (0 for none). Clues "N. text" go to the number N of their list ("across", "down"); a
// clue without that form has no label and so no place, and a list element that is not a string
// is a clue left out. "circles" (one number per square, non-zero for a circle) counts circled
// white squares, or shaded ones when "shadecircles" is true (or "true"). "bbars" and "rbars"
// list row, column pairs of squares with a bar below and to the right. Title "title"; the
// instructions "notepad"; the author "author" (alone: the notes are the notepad, else the author).
bool describe_xwordinfo(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);
