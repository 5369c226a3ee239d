// Real and maker's PuzzleMe files published by others, kept outside the project; skipped where they
// are absent. Each converts (or is refused) as its shape says, and where another reader's conversion
// of the same puzzle stands beside it, the grid, the numbers and the clue texts agree with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "described_support.h"
#include "importers/json/import_puzzleme.h"
#include "samples_support.h"

namespace {

const std::string PUZZLEME_SAMPLES = std::string(SAMPLES) + "/puzzleme/";

Conversion convert_puzzleme(const std::string& file) {
  const std::string bytes = read_file(PUZZLEME_SAMPLES + file);
  return convert(file.ends_with(".html") ? describe_puzzleme_page : describe_puzzleme, bytes);
}

// Whether each entry of `expected` stands in `entries` with its number and text.
void expect_entries_of(const std::vector<ClueEntry>& expected, const std::vector<ClueEntry>& entries) {
  for (const ClueEntry& e : expected) {
    const ClueEntry* mine = entry_numbered(entries, e.number);
    ASSERT_NE(nullptr, mine) << e.number;
    EXPECT_EQ(e.text, mine->text);
  }
}

TEST(SamplesPuzzleMe, EveryShapeConverts) {
  if (!file_exists(PUZZLEME_SAMPLES)) GTEST_SKIP() << "no sample files at " << PUZZLEME_SAMPLES;
  const std::string kotwords = "jpd236__kotwords__src__commonTest__resources__";
  const std::string tools = "puzzmo-com__xd-crossword-tools__packages__xd-crossword-tools__tests__";
  struct Sample {
    std::string file;
    const char* title;
    int width, height;
  } samples[] = {
      {kotwords + "puzzleme__test.json", "Example Puzzle for Kotwords", 5, 5},
      {kotwords + "puzzleme__test-isCircled.json", "Example Puzzle for Kotwords", 5, 5},
      {kotwords + "puzzleme__test.html", "Example Puzzle for Kotwords", 5, 5},      // window.rawc
      {kotwords + "puzzleme__test-new-rawc.html", "Example Puzzle for Kotwords", 5, 5},  // params script
      {tools + "amuse__the-minion-puzzle.json", "THE MINION PUZZLE", 19, 21},        // the wrapper
      {tools + "puzzleme__scrambled__one.json", "base", 9, 9},                     // a params object
      {tools + "puzzleme__amuselabs_bd9ba192.html", "ATV", 15, 15},
      {tools + "puzzleme__team_bakery.html", "Annie's Crust-Word", 25, 25},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.file);
    const Conversion c = convert_puzzleme(s.file);
    ASSERT_TRUE(c.ok) << c.messages;
    EXPECT_EQ(s.title, c.record.title);
    EXPECT_EQ(s.width, c.record.width);
    EXPECT_EQ(s.height, c.record.height);
  }
  DescribedPuzzle puzzle;
  bool ok = true;
  EXPECT_EQ("This probably isn't a PuzzleMe crossword: it is a Rows Garden. Aborting\n",
            refusal_of(describe_puzzleme, read_file(PUZZLEME_SAMPLES + "bad/" + kotwords + "puzzleme__test-rowsGarden.json"),
                       puzzle, ok));
}

// The maker's test puzzle as a binary puzzle file, and a wrapped puzzle as an XD file.
TEST(SamplesPuzzleMe, AgreesWithTheConversionsBesideThem) {
  if (!file_exists(PUZZLEME_SAMPLES)) GTEST_SKIP() << "no sample files at " << PUZZLEME_SAMPLES;
  const std::string kotwords = PUZZLEME_SAMPLES + "jpd236__kotwords__src__commonTest__resources__";
  const std::string minion = PUZZLEME_SAMPLES + "puzzmo-com__xd-crossword-tools__packages__xd-crossword-tools__tests__amuse__the-minion-puzzle";
  struct Pair {
    std::string source;
    std::string expected;
    int rows;  // the rows compared
  } pairs[] = {
      // The binary file's last row holds "12$@", which its reader takes for blocks: that row and its
      // clue are left out of the comparison.
      {kotwords + "puzzleme__test.json", kotwords + "puz__test.puz", 4},
      {kotwords + "puzzleme__test.html", kotwords + "puz__test.puz", 4},
      {kotwords + "puzzleme__test-new-rawc.html", kotwords + "puz__test.puz", 4},
      {minion + ".json", minion + ".xd", 21},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.source);
    ScratchDir dir;
    ASSERT_EQ(0, run_kestrel({p.expected, dir / "out.pdb"}).status);
    const std::string file = read_file(dir / "out.pdb");
    CrosswordDb expected;
    std::string reason;
    ASSERT_TRUE(read_crossword_db(file, expected, reason)) << reason;

    const std::string name = p.source.substr(PUZZLEME_SAMPLES.size());
    const Conversion c = convert_puzzleme(name);
    ASSERT_TRUE(c.ok) << c.messages;
    ASSERT_EQ(expected.width, c.record.width);
    ASSERT_EQ(expected.height, c.record.height);
    const std::size_t compared = static_cast<std::size_t>(p.rows * expected.width);
    EXPECT_EQ(expected.numbers.substr(0, compared), c.record.numbers.substr(0, compared));
    for (int row = 0; row < p.rows; ++row) EXPECT_EQ(grid_row(expected, row), grid_row(c.record, row)) << row;
    expect_entries_of(expected.across, c.record.across);
    expect_entries_of(expected.down, c.record.down);
  }
}

}  // namespace
