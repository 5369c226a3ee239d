// One run of kestrel-show: read a crossword database, print it for a person (or as JSON for a
// script), and draw its grid as an SVG picture or write it as an ipuz or binary puzzle file when
// asked.
#pragma once

#include <cstddef>

#include "io/input_file.h"
#include "pdb/crossword_record.h"

// Larger files are refused without being read. kestrel adds no empty entries past
// MAX_DATABASE_BYTES, and the clue texts after the last of them come from an input of at most
// MAX_INPUT_BYTES, so no database it writes comes near this size.
inline constexpr std::size_t SHOW_MAX_FILE_BYTES = 2 * MAX_DATABASE_BYTES;
static_assert(SHOW_MAX_FILE_BYTES >= MAX_DATABASE_BYTES + 2 * MAX_INPUT_BYTES);

// The whole run for `kestrel-show FILE.pdb [--json] [--svg OUT.svg] [--ipuz OUT.ipuz] [--puz
// OUT.puz]`. Returns the exit status: 0 after the database was shown, 1 when it could not be read
// or is malformed or a file could not be written (one line on standard error), 2 for a usage
// error.
int run_show(int argc, char** argv);
