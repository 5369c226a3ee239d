// PuzzleMe's crossword reader on arbitrary bytes, as the driver hands them over: read as a JSON
// file and as a saved page, whose claim must agree with what the page reader finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_described.h"
#include "importers/json/import_puzzleme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_puzzleme, in);
  check_described(describe_puzzleme_page, in);
  DescribedPuzzle puzzle;
  Messages messages;
  const bool read = describe_puzzleme_page(in, puzzle, messages);
  const bool no_data = messages.refusal.find("holds no PuzzleMe puzzle data") != std::string::npos;
  if (is_puzzleme_page(in) == (no_data && !read)) std::abort();
  return 0;
}
