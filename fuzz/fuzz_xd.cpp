// XD importer on arbitrary bytes, as the driver hands them over (raw: the importer reads the text
// itself), and the clue markup stripper on the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_described.h"
#include "importers/plaintext/import_xd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  check_described(describe_xd, in);
  std::string stripped;
  strip_xd_markup(in, stripped);
  if (stripped.size() > in.size()) std::abort();
  return 0;
}
