// ipuz importer on arbitrary bytes, as the driver hands them over: raw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_described.h"
#include "importers/json/import_ipuz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_ipuz, in);
  return 0;
}
