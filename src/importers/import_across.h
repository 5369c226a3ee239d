// Across Lite text files (versions 1 and 2): the format constructors write by hand in a text
// editor, tags on lines of their own (<TITLE>, <SIZE>, <GRID>, <ACROSS> ...), the clues one a line
// without numbers.
#pragma once

#include <string>
#include <string_view>

#include "pdb/described_puzzle.h"
#include "text/messages.h"

// Appends the whole database for the file `in` (its raw bytes) to `out` and returns 0, or sets the
// refusal in `messages` and returns -1. `base_name` is the input's file name up to its first dot:
// the title of a puzzle that has none.
int import_across(std::string_view in, std::string& out, std::string_view base_name, Messages& messages);

// Reads the file `in` into `puzzle` (which must be fresh) and returns 0, or sets one refusal and
// returns -1:
//   "Puzzle size out of range. Aborting" for a SIZE side outside 1..100;
//   "This probably isn't an Across Lite text file: <what>. Aborting" for a missing or unreadable
//   SIZE, no GRID, a grid of another shape than SIZE gives, or a grid character that is no square;
//   "The grid has N across words but the file gives M across clues. Aborting" (down likewise,
//   across checked first).
// The text is UTF-8 when the whole file is valid UTF-8, else Windows-1252, one byte a character.
// The grid carries no labels: it is numbered by the usual rule, and each clue names the first
// square of its word. Any bytes are safe; nothing is read outside `in`.
int describe_across(std::string_view in, std::string_view base_name, DescribedPuzzle& puzzle, Messages& messages);
