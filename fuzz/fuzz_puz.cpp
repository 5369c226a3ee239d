// Binary puzzle importer on arbitrary bytes, named as a .puz file so that a preamble is looked
// for: it converts or refuses, and what it writes is a well-formed database. A key from the
// input's own bytes opens the puzzle or is refused in one line. The key search tries 10,000 keys,
// hundreds of times the cost of an import, so it runs on one input in 256 (by a hash of the
// bytes): often enough to be reached, seldom enough to leave the time to the importer;
// fuzz_unlock tries the search itself. With the search, the input converts as without it, and
// only an opened puzzle's letters differ.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "importers/classic/import_puz.h"
#include "importers/classic/puz_unlock.h"

namespace {

// FNV-1a over the bytes: which inputs the key search runs on.
std::uint32_t hash_of(std::string_view in) {
  std::uint32_t h = 2166136261u;
  for (const char c : in) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out;
  Messages messages;
  const int status = import_puz(in, out, messages, ImportOptions{"x", "puz", {}});
  check_result(status, out, messages);

  // A key from the input's own bytes: it opens the puzzle, or is refused in one line.
  std::string keyed;
  Messages key_messages;
  const int key = static_cast<int>((size * 7919) % KEY_COUNT);
  check_result(import_puz(in, keyed, key_messages, ImportOptions{"x", "puz", {false, key}}), keyed, key_messages);

  if (hash_of(in) % 256 != 0) return 0;
  std::string searched;
  Messages search_messages;
  const int search_status = import_puz(in, searched, search_messages, ImportOptions{"x", "puz", {true, NO_KEY}});
  check_result(search_status, searched, search_messages);
  if (search_status != status) std::abort();
  const bool opened = !search_messages.lines.empty() && search_messages.lines[0].starts_with("Unlocked with key ");
  if (status == 0 && (opened ? searched.size() != out.size() : searched != out)) std::abort();
  return 0;
}
