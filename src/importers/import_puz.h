// Binary puzzle files (the Across Lite layout, "ACROSS&DOWN" at byte 2; called NYT files in messages).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "importers/puz_unlock.h"
#include "text/messages.h"

// Appends the whole database for the puzzle file `in` to `out` and returns 0 (a scrambled puzzle
// with a warning in `messages`), or returns -1 with the refusal in `messages`. `out` may hold a
// partial database after a failure.
int import_puz(std::string_view in, std::string& out, Messages& messages);

// The same, with a locked puzzle opened as `unlock` asks: a puzzle whose header is standard (its
// checksum matches) and whose lock word is not 0. Every other file converts as above, silently.
// A key given that does not fit is refused; a search that finds none leaves the puzzle scrambled
// and says "No key unlocks it.".
int import_puz(std::string_view in, std::string& out, Messages& messages, const UnlockRequest& unlock);

// The start of the string after the one at `pos`: just past the first NUL at or after `pos`, or
// the end of `data` when no NUL follows. Never beyond the end.
std::size_t next_string(std::string_view data, std::size_t pos);
