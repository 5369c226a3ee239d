// JPZ importer on arbitrary bytes, plain XML or a zip archive: it converts or refuses, and what it
// writes is a well-formed database.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_described.h"
#include "importers/xml/import_jpz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_jpz, in);
  return 0;
}
