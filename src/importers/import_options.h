// What an importer hears of the run besides the file's bytes: one argument that every importer
// takes, whatever of it that importer uses.
#pragma once

#include <string_view>

#include "importers/puz_unlock.h"

struct ImportOptions {
  std::string_view base_name;  // the file name before its first dot: the title of a CWE grid, and
                               // of a modern puzzle that names none
  std::string_view extension;  // everything after that dot: a .puz file may carry a preamble
  UnlockRequest unlock;        // how to open a locked binary puzzle; nothing, by default
};
