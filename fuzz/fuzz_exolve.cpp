// The Exolve reader on arbitrary bytes: as a .exolve file, as a web page, and the page's claim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_described.h"
#include "importers/plaintext/import_exolve.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_exolve, in);
  check_described(describe_exolve_page, in);
  // A page that describes has claimed to be one: its block starts on a line "exolve-begin".
  DescribedPuzzle puzzle;
  Messages messages;
  if (describe_exolve_page(in, puzzle, messages) && !is_exolve_page(in)) std::abort();
  return 0;
}
