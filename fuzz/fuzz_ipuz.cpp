// ipuz importer on arbitrary bytes, as the driver hands them over: raw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "importers/import_ipuz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out;
  check_result(import_ipuz(in, out, "dir.v2/fuzzed"), out);
  return 0;
}
