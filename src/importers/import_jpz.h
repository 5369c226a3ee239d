// JPZ puzzles: the XML of a crossword applet, plain or zipped.
#pragma once

#include <string>
#include <string_view>

// Appends the whole database for the file `in` (its raw bytes) to `out` and returns 0, or prints
// one message on standard error and returns -1. `base_name` is the input's file name up to its
// first dot: the title of a puzzle that has none. `out` may hold a partial database after a failure.
int import_jpz(std::string_view in, std::string& out, std::string_view base_name);
