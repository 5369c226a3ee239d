// Binary puzzle importer on arbitrary bytes: it converts or refuses, and what it writes is a
// well-formed database. With the key searched for, it converts whatever it converted without the
// search, and only the solution letters of an opened puzzle differ.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "importers/import_puz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out;
  Messages messages;
  const int status = import_puz(in, out, messages);
  check_result(status, out, messages);

  std::string searched;
  Messages search_messages;
  const int search_status = import_puz(in, searched, search_messages, UnlockRequest{true, NO_KEY});
  check_result(search_status, searched, search_messages);
  if (search_status != status) std::abort();
  const bool opened = !search_messages.lines.empty() && search_messages.lines[0].starts_with("Unlocked with key ");
  if (status == 0 && (opened ? searched.size() != out.size() : searched != out)) std::abort();

  // A key from the input's own bytes: it opens the puzzle, or is refused in one line.
  std::string keyed;
  Messages key_messages;
  const int key = static_cast<int>((size * 7919) % KEY_COUNT);
  check_result(import_puz(in, keyed, key_messages, UnlockRequest{false, key}), keyed, key_messages);
  return 0;
}
