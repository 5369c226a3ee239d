// Across Lite text files (versions 1 and 2): the format constructors write by hand in a text
// editor, tags on lines of their own (<TITLE>, <SIZE>, <GRID>, <ACROSS> ...), the clues one a line
// without numbers.
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the Across Lite text `in` into `puzzle` (see Describer) and returns true, or sets one
// refusal in `messages` and returns false:
//   "Puzzle size out of range. Aborting" for a SIZE side outside 1..100;
//   "This probably isn't an Across Lite text file: <what>. Aborting" for a missing or unreadable
//   SIZE, no GRID, a grid of another shape than SIZE gives, or a grid character that is no square;
//   "The grid has N across words but the file gives M across clues. Aborting" (down likewise,
//   across checked first).
// The text is UTF-8 when the whole file is valid UTF-8, else Windows-1252, one byte a character;
// the description's texts are UTF-8 either way, and plain text: no tags, no character references.
// The copyright gets "© " in front unless its cleaned text starts with ©. The grid carries no
// labels: the clues go to its words in number order (word_starts), each naming the first square
// of its word. Any bytes are safe; nothing is read outside `in`.
bool describe_across_lite(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);
