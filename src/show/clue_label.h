// The label rule: the clue text a puzzle file gets from a record's entry. Each kind of source
// gives its entries a label of its own before the clue: "1A. " (a binary puzzle, the modern
// formats), " 1A. " (USA Today), "1 " (a CWE clue line or a Times clue, which start with their
// number). Puzzle formats that number their clues themselves take the label off, so that a reader
// does not show it twice.
#pragma once

#include <string_view>

// The clue text of entry `number` of the across (`letter` 'A') or down ('D') section: the entry
// without a leading label that names its own number - "<number><letter>." or "<number>" followed
// by a blank, after any blanks - and without the blanks after the label. An entry with no such
// label (another number, another section, no blank after a bare number) is returned whole.
std::string_view clue_without_label(std::string_view entry, unsigned number, char letter);
