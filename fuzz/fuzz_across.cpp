// Across Lite text importer on arbitrary bytes, as the driver hands them over (raw: the importer
// reads the text, its line ends and its character set itself). A refusal is one line; a database
// reads back with the grid size it was written with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "importers/import_across.h"
#include "pdb/pdb_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string out;
  Messages messages;
  const int status = import_across(in, out, "dir.v2/fuzzed", messages);
  check_result(status, out);
  if (status != 0) {
    if (!is_one_line_refusal(messages)) std::abort();
    return 0;
  }
  if (!messages.refusal.empty()) std::abort();
  CrosswordDb db;
  std::string reason;
  if (!read_crossword_db(out, db, reason)) std::abort();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(out[i]); };
  if (db.width != (byte(204) << 8 | byte(205)) || db.height != (byte(206) << 8 | byte(207))) std::abort();
  return 0;
}
