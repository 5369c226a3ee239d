// Binary puzzle importer on arbitrary bytes: it converts or refuses, and what it writes is a
// well-formed database.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "importers/import_puz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out;
  Messages messages;
  check_result(import_puz(in, out, messages), out, messages);
  return 0;
}
