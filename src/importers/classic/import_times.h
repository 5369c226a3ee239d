// London Times crossword web pages, saved as .htm files: "The Times Crossword" and "The Sunday
// Times Crossword" (15 x 15) and "Times Two Crossword" (13 x 13).
//
// The page is not parsed as HTML. The puzzle is picked out of it with a fixed run of text searches:
// the variant heading, the "<H1>" title line, the grid table whose square images are named after
// their clue numbers, and the two clue lists, each clue running from "<B>" to "<br>".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/messages.h"

// Appends the whole database for the page text `in` (text-mode input: no CR bytes) to `out` and
// returns 0, or returns -1 with the refusal in `messages`. Once the title is read, it is a line of
// `messages` between single quotes. `out` may hold a partial database after a failure.
int import_times(std::string_view in, std::string& out, Messages& messages);

// The page searches. `page` is the page text; it may hold NUL bytes, and a search gives up at the
// first NUL it meets, the end of the page counting as one. A match never runs across a NUL or past
// the end. `pattern` is one or more bytes, none of them NUL. Each returns the position at which the
// match starts (possibly `from` itself), or std::string_view::npos.

// Forward from `from`, byte for byte.
std::size_t find_text(std::string_view page, std::size_t from, std::string_view pattern);

// Forward from `from`; the pattern's first byte matches exactly, the rest ignoring the case of a-z.
std::size_t find_text_nocase(std::string_view page, std::size_t from, std::string_view pattern);

// As find_text_nocase, but tries `from`, `from` - 1, ... down to 0: the nearest match that starts
// at or before `from` (the match itself is read forward).
std::size_t find_text_back_nocase(std::string_view page, std::size_t from, std::string_view pattern);
