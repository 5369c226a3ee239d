// A .json file's one parse on arbitrary bytes: the content table's test and the readers that follow
// the parse side by side give what the claiming reader alone gives the same text (the database
// bytes, or the refusal), and a file no format claims is refused in one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "importers/json/import_guardian.h"
#include "importers/json/import_ipuz.h"
#include "importers/json/import_nyt.h"
#include "importers/json/import_puzzleme.h"
#include "importers/json/import_xwordinfo.h"
#include "importers/json/json_formats.h"
#include "text/charset.h"

namespace {

// The database of a description, or the refusal.
std::string outcome(bool described, DescribedPuzzle& puzzle, Messages& messages) {
  std::string db;
  if (described) {
    puzzle.base_name = "fuzzed";
    described = write_described_puzzle(puzzle, db, messages);
  }
  return described ? "db:" + db : "refused:" + messages.refusal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // The driver takes a byte order mark off before the file is read, as here. json_format takes one
  // off too: after a second mark the two would not look at the same text.
  if (in.starts_with(BYTE_ORDER_MARK)) in.remove_prefix(BYTE_ORDER_MARK.size());
  if (in.starts_with(BYTE_ORDER_MARK)) return 0;
  DescribedPuzzle shared_puzzle;
  Messages shared_messages;
  const JsonRead read = describe_json_file(in, shared_puzzle, shared_messages);
  const std::string shared = outcome(read == JsonRead::DESCRIBED, shared_puzzle, shared_messages);

  std::string why;
  Describer alone = nullptr;
  switch (json_format(in, why)) {
    case JsonFormat::IPUZ: alone = describe_ipuz; break;
    case JsonFormat::GUARDIAN: alone = describe_guardian; break;
    case JsonFormat::XWORDINFO: alone = describe_xwordinfo; break;
    case JsonFormat::PUZZLEME: alone = describe_puzzleme; break;
    case JsonFormat::NYT: alone = describe_nyt; break;
    default: break;
  }
  if (alone == nullptr) {
    if (read != JsonRead::UNCLAIMED || !is_one_line_refusal(shared_messages)) std::abort();
    return 0;
  }
  DescribedPuzzle puzzle;
  Messages messages;
  const bool described = alone(in, puzzle, messages);
  if (outcome(described, puzzle, messages) != shared) std::abort();
  return 0;
}
