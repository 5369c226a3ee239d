// CWE importer on arbitrary bytes, as the driver hands them over: raw, the importer itself reading
// the clue part as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "importers/classic/import_cwe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out;
  Messages messages;
  check_result(import_cwe(in, out, "dir.v2/fuzzed", messages), out, messages);
  return 0;
}
