// The New York Times crossword reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_described.h"
#include "importers/json/import_nyt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_described(describe_nyt, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
