// Times PuzzleMe's key search alone, the known keys skipped: reads a saved page (or a params
// object), takes its rawc, searches, and prints what the search cost.
//   kestrel_rawc_search FILE
// Exit status 0 when a key was found, 1 when the search failed or spent its budget, 2 on a bad
// argument or a file without a rawc.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "importers/json/import_puzzleme.h"
#include "importers/json/puzzleme_decode.h"

namespace {

// The first rawc string of the file: `"rawc": "..."` or `rawc = '...'`.
std::string find_rawc(std::string_view file) {
  const std::size_t at = file.find("rawc");
  for (std::size_t k = at; k != std::string_view::npos && k < file.size(); k = file.find("rawc", k + 1)) {
    std::size_t q = k + 4;
    if (q < file.size() && file[q] == '"') ++q;
    while (q < file.size() && (file[q] == ' ' || file[q] == ':' || file[q] == '=')) ++q;
    if (q >= file.size() || (file[q] != '"' && file[q] != '\'')) continue;
    const std::size_t close = file.find(file[q], q + 1);
    if (close != std::string_view::npos) return std::string(file.substr(q + 1, close - q - 1));
  }
  return {};
}

// The decoded text is the puzzle when the reader takes it as one, as the real decoding asks.
bool is_puzzle(std::string_view json) {
  DescribedPuzzle puzzle;
  Messages messages;
  return json.find("\"placedWords\"") != std::string_view::npos && describe_puzzleme(json, puzzle, messages);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kestrel_rawc_search FILE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string rawc = find_rawc(file);
  if (rawc.empty()) {
    std::fprintf(stderr, "kestrel_rawc_search: no rawc in %s\n", argv[1]);
    return 2;
  }
  KeySearchWork work;
  const bool found = search_rawc_key(rawc, is_puzzle, work).has_value();
  std::printf("%s: %zu characters, %s after %llu prefix tests and %llu groups%s\n", argv[1], rawc.size(),
              found ? "found" : "no key", static_cast<unsigned long long>(work.tests),
              static_cast<unsigned long long>(work.groups), work.budget_spent ? " (budget spent)" : "");
  return found ? 0 : 1;
}
