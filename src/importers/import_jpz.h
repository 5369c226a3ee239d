// JPZ puzzles: the XML of a crossword applet, plain or zipped.
#pragma once

#include <string>
#include <string_view>

#include "pdb/described_puzzle.h"

// Appends the whole database for the file `in` (its raw bytes) to `out` and returns 0, or prints
// one message on standard error and returns -1. `base_name` is the input's file name up to its
// first dot: the title of a puzzle that has none. `out` may hold a partial database after a failure.
int import_jpz(std::string_view in, std::string& out, std::string_view base_name);

// The reading half of import_jpz: fills `puzzle` (which must be fresh) from the file `in`, plain
// XML or a zip archive holding it, and returns true; or prints one message and returns false.
// Never writes anything to disk; a zip member is unpacked in memory up to 16 MiB.
bool describe_jpz(std::string_view in, std::string_view base_name, DescribedPuzzle& puzzle);
