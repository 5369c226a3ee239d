// Binary puzzle files (the Across Lite layout, "ACROSS&DOWN" at byte 2; called NYT files in messages).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "importers/import_options.h"
#include "text/messages.h"

// In the solution grid '.' and ':' are blocks, A to Z letters (a to z upper-cased), and any other
// byte a white square without a letter, told of unless it is 0 or a space. The notepad and the
// extra sections follow the clue strings: as many as the header counts, or as the grid has words
// when the header counts fewer.
//
// Appends the whole database for the puzzle file `in` to `out` and returns 0 (a scrambled puzzle,
// or one without a solution, with a warning in `messages`), or returns -1 with the refusal in
// `messages`. `out` may hold a partial database after a failure. The header starts at byte 0, or,
// for a file named .puz (`options.extension`), after its preamble (puz_header_start).
//
// A locked puzzle is opened as `options.unlock` asks: one whose header is standard (its checksum
// matches) and whose solution state is neither given nor none. Every other file converts as
// without the request, and a scrambled one says that its lock cannot be opened. A key given that
// does not fit is refused; a search that finds none leaves the puzzle scrambled and says "No key
// unlocks it.". Without a request, a scrambled puzzle that could be opened says how to ask
// (`options.unlock.advice`).
int import_puz(std::string_view in, std::string& out, Messages& messages, const ImportOptions& options = {});

// The start of the string after the one at `pos`: just past the first NUL at or after `pos`, or
// the end of `data` when no NUL follows. Never beyond the end.
std::size_t next_string(std::string_view data, std::size_t pos);
