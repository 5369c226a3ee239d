// XD puzzles: the plain-text format of the public crossword archives.
#pragma once

#include <string>
#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the XD file `in` into `puzzle` (see Describer) and returns true, or sets one refusal
// ("This probably isn't an XD file: ..." or "Puzzle size out of range. Aborting") and returns
// false. The grid carries no labels: it is numbered by the usual rule, with the bars of a
// "## Design" section. Every non-blank line of the clue section that is neither a clue of group
// A or D nor clue metadata ("A1 ^Refs: A2") counts as a clue left out. Any bytes are safe;
// nothing is read outside `in`.
bool describe_xd(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// The text of a clue with its markup taken out, into `out` (cleared first): {/italic/},
// {*bold*}, {_underline_}, {-strike-}, {~sub~} and {^sup^} keep what they enclose, a link
// {@text|url@} and a colour {#text|#fg|#bg#} keep their first field, an image {!url|alt|w|h!}
// (or {!!..!!}) its alt text; nested markup too. An opening that is never closed stays as written.
// A backslash (a line break) becomes a space. No character-set conversion. Linear in the text.
void strip_xd_markup(std::string_view text, std::string& out);
