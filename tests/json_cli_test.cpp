// .json files through the command line: each goes to the reader its top-level object names, and a
// file that is none of them is refused in one line, the output left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Feeds .json files to the converter by name: one good crossword, read back through kestrel-show,
// and three bad ones that must each give status 1 and an exact message. The good puzzle is a
// single row, OX, with one across clue and no down clues. Its circles list marks just the second
// square, which is why the expected warning counts one.
const std::string XWORDINFO = R"({"size": {"cols": 2, "rows": 1}, "grid": ["O", "X"], "gridnums": [1, 0],
  "clues": {"across": ["1. Bovine"], "down": []}, "answers": {"across": ["OX"], "down": []},
  "title": "Ox", "author": "Ann", "circles": [0, 1]})";

TEST(JsonCli, AnXwordInfoCrosswordConverts) {
  ScratchDir dir;
  write_file(dir / "nyt.2026-12-16.JSON", XWORDINFO);
  const RunResult r = run_kestrel({"nyt.2026-12-16.JSON"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("1 square is circled, which the handheld cannot show.\n", r.err);
  const RunResult shown = run_kestrel_show({"nyt.pdb"}, dir.path());
  EXPECT_EQ(0, shown.status) << shown.err;
  EXPECT_TRUE(shown.out.starts_with("Title: Ox\nNotes: Ann\nSize:  2 columns x 1 row\n")) << shown.out;
  // The source writes the clue as "1. Bovine"; the conversion adds the direction to its label.
  EXPECT_NE(std::string::npos, shown.out.find("1A. Bovine")) << shown.out;
}

TEST(JsonCli, AJsonFileOfNoCrosswordIsRefused) {
  // Each case gets one step further than the last: text that does not parse, JSON whose grid lacks
  // a size and so matches no format, then a grid with a size, which is taken for XWord Info and
  // fails for want of clues.
  const struct {
    std::string file;
    const char* message;
  } cases[] = {
      {"<!DOCTYPE html>\n<html><head><title>The wait operation timed out</title></head></html>\n",
       "This probably isn't a crossword JSON file: not JSON. Aborting\n"},
      {R"({"grid": ["O", "X"], "title": "Ox"})",
       "This probably isn't a crossword JSON file: no ipuz kind, no entries, and no grid with a size. Aborting\n"},
      {R"({"size": {"cols": 2, "rows": 1}, "grid": ["O", "X"]})",
       "This probably isn't an XWord Info crossword: no across or down clue list. Aborting\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A new directory for each case keeps the listing below down to that case's two files.
    ScratchDir dir;
    write_file(dir / "day.json", c.file);
    write_file(dir / "day.pdb", "keep me");
    const RunResult r = run_kestrel({"day.json"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.message, r.err);
    EXPECT_EQ("keep me", read_file(dir / "day.pdb"));
    EXPECT_EQ((std::vector<std::string>{"day.json", "day.pdb"}), list_dir(dir.path()));
  }
}

}  // namespace
