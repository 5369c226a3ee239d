// One run of kestrel-show: read a crossword database, print it for a person, and draw its grid
// as an SVG picture when asked.
#pragma once

#include <cstddef>

// Larger files are refused: no importer writes a database this large.
inline constexpr std::size_t SHOW_MAX_FILE_BYTES = 32 * 1024 * 1024;

// The whole run for `kestrel-show FILE.pdb [--svg OUT.svg]`. Returns the exit status: 0 after
// the database was shown, 1 when it could not be read or is malformed or the picture could not be
// written (one line on standard error), 2 for a usage error.
int run_show(int argc, char** argv);
