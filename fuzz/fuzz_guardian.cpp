// The Guardian's crossword reader on arbitrary bytes, as the driver hands them over: raw, read
// both as a JSON file and as a saved page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_described.h"
#include "importers/json/import_guardian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_guardian, in);
  check_described(describe_guardian_page, in);
  return 0;
}
