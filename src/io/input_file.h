// Reading the puzzle file: one open, the first bytes for source detection, then the rest whole.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <string_view>

#include "io/unique_fd.h"
#include "pdb/crossword_record.h"  // MAX_INPUT_BYTES

struct InputFile {
  UniqueFd fd;
  struct stat info {};
  // What has been read so far: the first `length` bytes of `buffer`. The buffer is not cleared
  // when it is made; bytes past `length` are never looked at.
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  std::size_t length = 0;
  bool failed = false;  // a read error (not end of file) happened
  bool at_end = false;  // end of file was reached

  std::string_view bytes() const { return {buffer.get(), length}; }
};

// Opens `path` for reading. False when it cannot be opened or is a directory.
bool open_input(const char* path, InputFile& input);

// Reads until `input.bytes` holds at least `wanted` bytes, end of file, or a read error.
void read_input_up_to(InputFile& input, std::size_t wanted);

enum class ReadResult { OK, READ_ERROR, TOO_LARGE };

// Reads the rest of the file: the whole of it must fit in `limit` bytes.
ReadResult read_input_whole(InputFile& input, std::size_t limit = MAX_INPUT_BYTES);
