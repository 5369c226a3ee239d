// CWE grid files: a 16-byte binary header (width, height, then unused bytes), the solution grid
// as one byte per square, then the clues as lines of text under "ACROSS" and "DOWN" headings.
#pragma once

#include <string>
#include <string_view>

#include "text/messages.h"

// Appends the whole database for the CWE file `in` (its raw bytes) to `out` and returns 0, or
// returns -1 with the refusal in `messages`. `base_name` is the input's file name up to
// its extension, directory part included: it becomes the title and starts the notes. `out` may
// hold a partial database after a failure.
int import_cwe(std::string_view in, std::string& out, std::string_view base_name, Messages& messages);
