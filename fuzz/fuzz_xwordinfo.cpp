// XWord Info's crossword reader on arbitrary bytes, and the test that tells a .json file's reader
// by its top-level object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_described.h"
#include "importers/json/import_xwordinfo.h"
#include "importers/json/json_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_xwordinfo, in);
  std::string why;
  if (json_format(in, why) == JsonFormat::NONE && (why.empty() || why.find('\n') != std::string::npos)) std::abort();
  return 0;
}
