// One run of Kestrel: the command line, the choice of format, input and output, and the importer.
#pragma once

#include <string>
#include <string_view>

#include "importers/puz_unlock.h"
#include "text/messages.h"

// A file name split at its first dot: the dot is the first '.' of the last path component that
// does not stand at the very start of that component. With no such dot, `base` is the whole name
// and `extension` is empty.
struct FileNameParts {
  std::string_view base;       // everything before the dot, directory part kept
  std::string_view extension;  // everything after it, further dots included
};

FileNameParts split_file_name(std::string_view file_name);

// Converts the puzzle file named `file_name` whose bytes are `bytes`, in memory: what kestrel does
// with a file once it has read it (source detection, the text-mode reading of the line-oriented
// formats, the importer). Returns 0 with the whole database in `database`, or -1 with
// `messages.refusal` set; warnings, and a title the source shows, are in `messages` either way.
int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages);

// The same, with a locked binary puzzle opened as `unlock` asks, as `kestrel --unlock` or
// `kestrel --key NNNN` does; every other file converts as above.
int convert_bytes(std::string_view file_name, std::string_view bytes, std::string& database, Messages& messages,
                  const UnlockRequest& unlock);

// The whole run for `kestrel [--unlock | --key NNNN] filename [output-file-path]`. Returns the exit status: 0 after a
// successful conversion, 1 after any failure, which has then been reported on standard error.
int run_conversion(int argc, char** argv);
