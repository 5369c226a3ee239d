// What an importer hears of the run besides the file's bytes: one argument that every importer
// takes, whatever of it that importer uses.
#pragma once

#include <string_view>

constexpr int NO_KEY = -1;

// What the scrambled warning of a puzzle that could be opened tells a user who asked for nothing.
inline constexpr std::string_view UNLOCK_ADVICE = "Run kestrel --unlock to search for its key.";

// What the user asked to do with a locked puzzle. Nothing, by default: locking is sometimes the
// publisher's deliberate choice. A key given counts over the search.
struct UnlockRequest {
  bool search = false;  // try every key (--unlock)
  int key = NO_KEY;     // the key to use, 0 to 9999 (--key NNNN)
  // How the user asks for the search, told after the scrambled warning when nothing was asked.
  std::string_view advice = UNLOCK_ADVICE;
};

inline bool asks_to_unlock(const UnlockRequest& request) { return request.search || request.key != NO_KEY; }

struct ImportOptions {
  std::string_view base_name;  // the file name before its first dot: the title of a CWE grid, and
                               // of a modern puzzle that names none
  std::string_view extension;  // everything after that dot: a .puz file may carry a preamble
  UnlockRequest unlock;        // how to open a locked binary puzzle; nothing, by default
};
