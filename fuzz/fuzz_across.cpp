// Across Lite text importer on arbitrary bytes, as the driver hands them over (raw: the importer
// reads the text, its line ends and its character set itself). A refusal is one line; a database
// reads back with the grid size the file described.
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
  DescribedPuzzle puzzle;
  Messages messages;
  if (!describe_across(in, puzzle, messages)) {
    if (!is_one_line_refusal(messages)) std::abort();
    return 0;
  }
  std::string out;
  const bool written = write_described_puzzle(puzzle, out, messages);
  check_result(written ? 0 : -1, out);
  if (!written) {
    if (!is_one_line_refusal(messages)) std::abort();
    return 0;
  }
  CrosswordDb db;
  std::string reason;
  if (!read_crossword_db(out, db, reason) || db.width != puzzle.width || db.height != puzzle.height) std::abort();
  return 0;
}
