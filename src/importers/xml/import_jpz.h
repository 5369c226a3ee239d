// JPZ puzzles: the XML of a crossword applet, plain or zipped.
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the JPZ file `in`, plain XML or a zip archive holding it, into `puzzle` (see Describer)
// and returns true, or sets one refusal in `messages` and returns false. Never writes anything to
// disk; a zip member is unpacked in memory up to 16 MiB.
bool describe_jpz(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);
