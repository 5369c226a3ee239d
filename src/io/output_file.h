// Writing the database without ever destroying what was at the output path.
//
// A regular file (or an absent path) is replaced atomically: the database goes to a new temporary
// file beside it, which is renamed over the output only after a complete, successful write and
// close; on any failure the temporary file is removed and the output path is left as it was. A
// symbolic link is followed and the file it leads to is replaced, never the link. Anything else
// that can be written (a terminal, /dev/null, a pipe) is written directly.
//
// Several outputs of one run are put in place together or not at all (finish_outputs): a file
// replaced before a later one fails is put back from a link to the old file kept beside it.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "io/unique_fd.h"

struct OutputFile {
  UniqueFd fd;
  std::string target;     // the path that receives the database (links resolved)
  std::string temp_path;  // the temporary file, while it exists
  bool replacing = false;  // an existing file is being replaced
  bool write_failed = false;  // the temporary file could not take the replaced file's mode
  bool signals_blocked = false;
  sigset_t saved_signals{};

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes a temporary file that was not committed
};

// Prepares to write `path`. `input_info` describes the input file, which is never written over.
// False when the path is empty, a directory, the input itself, or cannot be created.
bool open_output(const char* path, const struct stat& input_info, OutputFile& output);

// Writes `bytes` and puts them in place. False on any failed write, flush, close or rename, and
// when the new file could not take the mode of the file it replaces; the output path then holds
// what it held before. A write past the file-size limit fails like any other once
// let_writes_fail_at_size_limit has been called.
bool commit_output(OutputFile& output, std::string_view bytes);

// The same in parts, for output made piece by piece: write_output writes the next `bytes` (false
// when the write fails; nothing is in place yet), finish_output puts what was written in place
// (false as commit_output fails). An OutputFile that is never finished leaves the path as it was.
bool write_output(OutputFile& output, std::string_view bytes);
bool finish_output(OutputFile& output);

// Puts several written outputs in place, in order, all or none. True when every one is in place.
// Otherwise false with `failed` the index of the output that could not be written, closed or put
// in place, and every path holds what it held before: a file that was replaced gets its old file
// back (the same file, kept as a link beside it while the others are put in place), a file that
// did not exist is removed again. What was written to a device or a pipe cannot be taken back.
// The outputs are not used afterwards.
bool finish_outputs(std::span<OutputFile* const> outputs, std::size_t& failed);

// Whether two output paths name the same file: the same device and inode when both exist, the
// same name in the same directory (its links resolved) when neither does.
bool same_output_file(const char* a, const char* b);

// The next name for a temporary output file, ".kestrel-" and eight hex digits, from `state`,
// which it advances (64 bits on every platform), so that a name already taken, say by a file an
// interrupted run left behind, is followed by another one.
std::string next_temp_name(std::uint64_t& state);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, as on a full disk, where the
// signal SIGXFSZ would otherwise end the process in the middle of the write, its temporary file
// left behind. Sets that signal to be ignored for the whole process; both programs call it first.
void let_writes_fail_at_size_limit();
