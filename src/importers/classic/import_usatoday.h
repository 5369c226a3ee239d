// USA Today text exports: comma-separated lines under a "USA Today" heading.
//
// A line's role is fixed by its position: line 1 the heading (title between double quotes), line 2
// the size "w,h", then h rows of clue numbers, h rows of solution letters, then one clue per line
// as direction, number, text. The clue numbers are copied from the file, nothing is renumbered.
#pragma once

#include <string>
#include <string_view>

#include "text/messages.h"

inline constexpr int USATODAY_MAX_WIDTH = 100;
inline constexpr int USATODAY_MAX_HEIGHT = 32767;

// Appends the whole database for the text export `in` (already in text mode: no CR, nothing after
// a 0x1A) to `out` and returns 0, or returns -1 with the refusal in `messages`; `out` may then hold
// a partial database. Once line 1 is read, the title and a line feed are in `messages.output`.
// Lines are whole lines of any length; widths above USATODAY_MAX_WIDTH, heights above
// USATODAY_MAX_HEIGHT, negative sizes and files that end inside the grid are refused.
int import_usatoday(std::string_view in, std::string& out, Messages& messages);
