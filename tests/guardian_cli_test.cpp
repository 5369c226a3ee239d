// The Guardian's crossword JSON and saved pages converted by the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace std::string_literals;

// CAT / ON#, numbered 1 2 . / 3 . #, as the newspaper writes it (the members Kestrel does not
// read included).
const std::string TINY = R"json({"id": "crosswords/quick/1", "number": 1, "name": "Tiny",
  "creator": {"name": "Ann", "webUrl": "https://example.com/ann"}, "date": 1508198400000,
  "entries": [
    {"id": "1-across", "number": 1, "humanNumber": "1", "clue": "Feline (3)", "direction": "across",
     "length": 3, "group": ["1-across"], "position": {"x": 0, "y": 0}, "separatorLocations": {}, "solution": "CAT"},
    {"id": "3-across", "number": 3, "humanNumber": "3", "clue": "Upon (2)", "direction": "across",
     "length": 2, "group": ["3-across"], "position": {"x": 0, "y": 1}, "separatorLocations": {}, "solution": "ON"},
    {"id": "1-down", "number": 1, "humanNumber": "1", "clue": "Firm, briefly (2)", "direction": "down",
     "length": 2, "group": ["1-down"], "position": {"x": 0, "y": 0}, "separatorLocations": {}, "solution": "CO"},
    {"id": "2-down", "number": 2, "humanNumber": "2", "clue": "Article (2)", "direction": "down",
     "length": 2, "group": ["2-down"], "position": {"x": 1, "y": 0}, "separatorLocations": {}, "solution": "AN"}
  ],
  "solutionAvailable": true, "dimensions": {"cols": 3, "rows": 2}, "crosswordType": "quick"})json";

// The database for TINY, written out from the record's layout by hand.
const std::string TINY_DB =
    prologue("Tiny") +
    "\x00\x01\x01\x00"s +                                          // lead words
    "Tiny" + std::string(28, '\0') +                               // title
    "Ann" + std::string(77, '\0') +                                // notes: the creator
    "\x00\x03\x00\x02"s +                                          // 3 x 2
    "\x01\x02\x00\x03\x00\xFF"s +                                  // numbers, as the entries give them
    "CATON\0"s +                                                   // solution
    "      " +                                                     // fill
    "\xFD" "1A. Feline (3)\0" "\0" "3A. Upon (2)\0"s +             // across, 2 across empty
    "\xFE" "1D. Firm, briefly (2)\0" "2D. Article (2)\0" "\xFF"s;  // down, end

// TINY in a saved page of the older kind: entities for its quotes.
std::string tiny_page() {
  std::string value;
  for (const char c : TINY) value += c == '"' ? "&quot;"s : std::string(1, c);
  return "<!DOCTYPE html><html><head><title>Tiny | Crosswords</title></head><body>\n"
         "<div class=\"js-crossword\" data-crossword-data=\"" + value + "\"></div></body></html>\n";
}

TEST(GuardianCli, ConvertsASmallCrosswordByteForByte) {
  ScratchDir dir;
  EXPECT_EQ(TINY_DB, convert_silently(dir, "tiny.json", TINY, "tiny.pdb"));
  EXPECT_EQ(TINY_DB, convert_silently(dir, "quick.2026-12-16.HTML", tiny_page(), "quick.pdb"));
}

TEST(GuardianCli, RefusalLeavesTheOutputAsItWas) {
  struct Case {
    const char* name;
    std::string file;
    const char* message;
  } cases[] = {
      {"broken.json", TINY.substr(0, 100), "This probably isn't a crossword JSON file: not JSON. Aborting\n"},
      {"broken.JSON", R"({"entries": [], "dimensions": {"cols": 3, "rows": 2}})",
       "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {"broken.html", TINY, "This probably isn't a Guardian crossword page: no crossword data found. Aborting\n"},
      // The Times keeps the extension htm.
      {"broken.htm", tiny_page(), "This probably isn't a London Times file. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file(dir / c.name, c.file);
    write_file(dir / "broken.pdb", "keep me");
    const RunResult r = run_kestrel({c.name}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.message, r.err);
    EXPECT_EQ("keep me", read_file(dir / "broken.pdb"));
    EXPECT_EQ((std::vector<std::string>{c.name, "broken.pdb"}), list_dir(dir.path()));
  }
}

// An ipuz puzzle named .json converts as its .ipuz copy does, messages and all.
TEST(GuardianCli, AnIpuzPuzzleNamedJsonIsReadAsIpuz) {
  const std::string ipuz = R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
    "title": "Tiny", "dimensions": {"width": 3, "height": 2},
    "puzzle": [[1, {"cell": 2, "style": {"barred": "B"}}, 0], [3, 0, "#"]],
    "solution": [["C", "A", "T"], ["O", "N", "#"]],
    "clues": {"Across": [[1, "Feline"], [3, "Upon"], [9, "Nowhere"]], "Down": [[1, "Firm"], [2, "Article"]]}})";
  for (const std::string& file : {ipuz, R"({"kind": ["http://ipuz.org/crossword#1"], "entries": []})"s,
                                  R"({"kind": "http://ipuz.org/crossword#1", "entries": [}})"s}) {
    SCOPED_TRACE(file);
    ScratchDir dir;
    write_file(dir / "copy.ipuz", file);
    write_file(dir / "copy.json", file);
    const RunResult as_ipuz = run_kestrel({"copy.ipuz", "ipuz.pdb"}, dir.path());
    const RunResult as_json = run_kestrel({"copy.json", "json.pdb"}, dir.path());
    EXPECT_EQ(as_ipuz.status, as_json.status);
    EXPECT_EQ(as_ipuz.out, as_json.out);
    EXPECT_EQ(as_ipuz.err, as_json.err);
    EXPECT_TRUE(as_json.err.starts_with(as_json.status == 0 ? "Bars" : "This probably isn't an ipuz file")) << as_json.err;
    if (as_ipuz.status == 0) {
      EXPECT_EQ(read_file(dir / "ipuz.pdb"), read_file(dir / "json.pdb"));
    }
  }
}

}  // namespace
