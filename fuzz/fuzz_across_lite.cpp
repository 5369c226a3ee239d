// Across Lite text importer on arbitrary bytes, as the driver hands them over (raw: the describer
// reads the text, its line ends and its character set itself), through the described-puzzle layer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_described.h"
#include "importers/plaintext/import_across_lite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_described(describe_across_lite, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
