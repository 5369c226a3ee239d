#include "io/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/memory_advice.h"

bool open_input(const char* path, InputFile& input) {
  input.fd.reset(::open(path, O_RDONLY | O_CLOEXEC));
  if (!input.fd.valid()) return false;
  if (::fstat(input.fd.get(), &input.info) != 0 || S_ISDIR(input.info.st_mode)) {
    input.fd.reset();
    return false;
  }
  return true;
}

// Makes room for at least `wanted` bytes, keeping what has been read.
static void reserve_input(InputFile& input, std::size_t wanted) {
  if (wanted <= input.capacity) return;
  auto grown = std::make_unique_for_overwrite<char[]>(wanted);
  advise_huge_pages(grown.get(), wanted);
  if (input.length > 0) std::memcpy(grown.get(), input.buffer.get(), input.length);
  input.buffer = std::move(grown);
  input.capacity = wanted;
}

void read_input_up_to(InputFile& input, std::size_t wanted) {
  reserve_input(input, wanted);
  while (!input.failed && !input.at_end && input.length < wanted) {
    const ssize_t n = ::read(input.fd.get(), input.buffer.get() + input.length, wanted - input.length);
    if (n > 0) input.length += static_cast<std::size_t>(n);
    if (n == 0) {
      input.at_end = true;
    } else if (n < 0 && errno != EINTR) {
      input.failed = true;
    }
  }
}

ReadResult read_input_whole(InputFile& input, std::size_t limit) {
  // A regular file says its size: refuse a large one without reading it, and read the rest in
  // one call. One byte more than the limit is asked for, so that a file that grew is caught too.
  if (S_ISREG(input.info.st_mode) && static_cast<std::size_t>(input.info.st_size) > limit) {
    return ReadResult::TOO_LARGE;
  }
  std::size_t chunk = S_ISREG(input.info.st_mode) ? static_cast<std::size_t>(input.info.st_size) + 1 : 65536;
  while (!input.failed && !input.at_end && input.length <= limit) {
    std::size_t wanted = input.length + chunk;
    if (wanted > limit + 1) wanted = limit + 1;
    read_input_up_to(input, wanted);
    chunk = input.length;  // grow geometrically for pipes and devices
  }
  if (input.failed) return ReadResult::READ_ERROR;
  if (input.length > limit) return ReadResult::TOO_LARGE;
  return ReadResult::OK;
}
