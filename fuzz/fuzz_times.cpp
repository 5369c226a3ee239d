// London Times importer on arbitrary bytes, read through the same text-mode translation as in a run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/text_input.h"
#include "fuzz_check.h"
#include "importers/classic/import_times.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string in(reinterpret_cast<const char*>(data), size);
  text_mode_translate(in);
  std::string out;
  Messages messages;
  check_result(import_times(in, out, messages), out, messages);
  return 0;
}
