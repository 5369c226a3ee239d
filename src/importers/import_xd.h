// XD puzzles: the plain-text format of the public crossword archives.
#pragma once

#include <string>
#include <string_view>

#include "pdb/described_puzzle.h"

// Appends the whole database for the file `in` (its raw bytes) to `out` and returns 0, or prints
// one message on standard error and returns -1. `base_name` is the input's file name up to its
// first dot: the title of a puzzle that has none. `out` may hold a partial database after a failure.
int import_xd(std::string_view in, std::string& out, std::string_view base_name);

// Reads the XD file `in` into `puzzle` (which must be fresh) and returns 0, or prints one message
// ("This probably isn't an XD file: ..." or "Puzzle size out of range. Aborting") and returns -1.
// The grid carries no labels: it is numbered by the usual rule. Clues of a group other than A and
// D, clues numbered below 1 or above 254, and a second clue for a number already clued are left
// out here and counted in `dropped_clues`, so that no file makes the description grow past its
// few hundred clues. Any bytes are safe; nothing is read outside `in`.
int describe_xd(std::string_view in, std::string_view base_name, DescribedPuzzle& puzzle);

// The text of a clue with its markup taken out, into `out` (cleared first): {/italic/},
// {*bold*}, {_underline_}, {-strike-}, {~sub~} and {^sup^} keep what they enclose, a link
// {@text|url@} and a colour {#text|#fg|#bg#} keep their first field, an image {!url|alt|w|h!}
// (or {!!..!!}) its alt text; nested markup too. An opening that is never closed stays as written.
// A backslash (a line break) becomes a space. No character-set conversion. Linear in the text.
void strip_xd_markup(std::string_view text, std::string& out);
