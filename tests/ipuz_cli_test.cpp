// ipuz files converted by the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace std::string_literals;

// CAT / ON#, numbered 1 2 . / 3 . #, in the ipuz( ... ) wrapping.
const std::string TINY = R"(ipuz({
  "version": "http://ipuz.org/v2",
  "kind": ["http://ipuz.org/crossword#1"],
  "title": "Tiny", "author": "Ann",
  "dimensions": {"width": 3, "height": 2},
  "puzzle": [[1, 2, 0], [3, 0, "#"]],
  "solution": [["C", "A", "T"], ["O", "N", "#"]],
  "clues": {
    "Across": [{"number": 1, "clue": "Feline", "enumeration": "3"}, [3, "Upon"]],
    "Down": [[1, "Firm, briefly"], [2, "Article"]]
  }
}))";

TEST(IpuzCli, ConvertsASmallPuzzleByteForByte) {
  ScratchDir dir;
  const std::string db = convert_silently(dir, "tiny.ipuz", TINY, "tiny.pdb");
  const std::string expected =
      prologue("Tiny") +
      "\x00\x01\x01\x00"s +                                     // lead words
      "Tiny" + std::string(28, '\0') +                          // title
      "Ann" + std::string(77, '\0') +                           // notes
      "\x00\x03\x00\x02"s +                                     // 3 x 2
      "\x01\x02\x00\x03\x00\xFF"s +                             // numbers
      "CATON\0"s +                                              // solution
      "      " +                                                // fill
      "\xFD" "1A. Feline (3)\0" "\0" "3A. Upon\0"s +            // across, 2 across empty
      "\xFE" "1D. Firm, briefly\0" "2D. Article\0" "\xFF"s;     // down, end
  EXPECT_EQ(expected, db);
}

TEST(IpuzCli, RefusalLeavesTheOutputAsItWas) {
  ScratchDir dir;
  write_file(dir / "broken.ipuz", "{\"kind\": [\"http://ipuz.org/crossword#1\"],\n \"clues\": {,}}");
  write_file(dir / "broken.pdb", "keep me");
  const RunResult r = run_kestrel({"broken.ipuz"}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("This probably isn't an ipuz file: bad JSON at line 2, column 12 (a member name is missing)\n", r.err);
  EXPECT_EQ("keep me", read_file(dir / "broken.pdb"));
  EXPECT_EQ((std::vector<std::string>{"broken.ipuz", "broken.pdb"}), list_dir(dir.path()));
}

TEST(IpuzCli, WarnsOfBarsAndLeftOutCluesAndStillConverts) {
  // No title: the base name (up to the first dot) is the title. The bar left of N leaves 3 across
  // a word of one square, so its clue labels no word; 7 across has no square, and the plain-text
  // clue has no number.
  std::string file = TINY;
  file.replace(file.find("\"title\": \"Tiny\", "), 17, "");
  file.replace(file.find("[3, 0, \"#\"]"), 11, "[3, {\"cell\": 0, \"style\": {\"barred\": \"L\"}}, \"#\"]");
  file.replace(file.find("[3, \"Upon\"]"), 11, "[3, \"Upon\"], [7, \"Nowhere\"], \"No number\"");
  ScratchDir dir;
  write_file(dir / "nyt.2026-12-16.IPUZ", file);
  const RunResult r = run_kestrel({"nyt.2026-12-16.IPUZ"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(
      "Bars between squares cannot be shown on the handheld.\n"
      "3 clues could not be placed in the grid and were left out.\n",
      r.err);
  const std::string db = read_file(dir / "nyt.pdb");
  ASSERT_GT(db.size(), 128u);
  EXPECT_EQ("nyt" + std::string(29, '\0'), db.substr(92, 32));  // title field
}

}  // namespace
