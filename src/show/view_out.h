// Where a view goes while it is produced. Bytes gather in `pending` and are handed to `write` a
// chunk at a time, so a view of any size needs about one chunk of memory beside the database.
// Without `write` (a test, the fuzz target, a caller that wants the view in memory), everything
// stays in `pending`.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

inline constexpr std::size_t VIEW_CHUNK_BYTES = 64 * 1024;

struct ViewOut {
  std::function<bool(std::string_view)> write;  // takes one chunk; false when it could not
  std::string pending;
  bool failed = false;  // a chunk could not be written: the rest is dropped
};

// Hands `pending` to `write` once it holds a chunk.
inline void pass_on_full_chunk(ViewOut& out) {
  if (out.pending.size() < VIEW_CHUNK_BYTES || !out.write) return;
  if (!out.failed && !out.write(out.pending)) out.failed = true;
  out.pending.clear();
}

inline void put(ViewOut& out, std::string_view bytes) {
  out.pending += bytes;
  pass_on_full_chunk(out);
}

inline void put(ViewOut& out, char ch) {
  out.pending += ch;
  pass_on_full_chunk(out);
}

// Hands on what is left. False when any chunk could not be written.
inline bool finish_view(ViewOut& out) {
  if (out.write && !out.pending.empty()) {
    if (!out.failed && !out.write(out.pending)) out.failed = true;
    out.pending.clear();
  }
  return !out.failed;
}
