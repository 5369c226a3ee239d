// Real and maker's PuzzleMe files published by others, kept outside the project; skipped where they
// are absent. Each converts (or is refused) as its shape says, and where another reader's conversion
// of the same puzzle stands beside it, the grid, the numbers and the clue texts agree with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"
#include "importers/json/import_puzzleme.h"
#include "samples_support.h"

namespace {

const std::string PUZZLEME_SAMPLES = std::string(SAMPLES) + "/puzzleme/";

// The path of the one sample in `folder` whose name ends with `ending` (the samples are named after
// where they were published); "" when there is none.
std::string sample_ending(const std::string& folder, std::string_view ending) {
  for (const std::filesystem::path& p : puzzles_in(folder)) {
    if (p.filename().string().ends_with(ending)) return p.string();
  }
  return "";
}

Conversion convert_puzzleme(const std::string& path) {
  const std::string bytes = read_file(path);
  return convert(path.ends_with(".html") ? describe_puzzleme_page : describe_puzzleme, bytes);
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
  struct Sample {
    const char* ending;
    const char* title;  // nullptr: the title is checked against the conversion beside it (below)
    int width, height;
  } samples[] = {
      {"puzzleme__test.json", nullptr, 5, 5},
      {"puzzleme__test-isCircled.json", nullptr, 5, 5},
      {"puzzleme__test.html", nullptr, 5, 5},      // window.rawc
      {"puzzleme__test-new-rawc.html", nullptr, 5, 5},  // params script
      {"the-minion-puzzle.json", "THE MINION PUZZLE", 19, 21},             // the wrapper
      {"scrambled__one.json", "base", 9, 9},                               // a params object
      {"bd9ba192.html", "ATV", 15, 15},
      {"team_bakery.html", "Annie's Crust-Word", 25, 25},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.ending);
    const std::string path = sample_ending(PUZZLEME_SAMPLES, s.ending);
    ASSERT_FALSE(path.empty());
    const Conversion c = convert_puzzleme(path);
    ASSERT_TRUE(c.ok) << c.messages;
    if (s.title != nullptr) {
      EXPECT_EQ(s.title, c.record.title);
    }
    EXPECT_EQ(s.width, c.record.width);
    EXPECT_EQ(s.height, c.record.height);
  }
  const std::string garden = sample_ending(PUZZLEME_SAMPLES + "bad", "test-rowsGarden.json");
  ASSERT_FALSE(garden.empty());
  DescribedPuzzle puzzle;
  bool ok = true;
  EXPECT_EQ("This probably isn't a PuzzleMe crossword: it is a Rows Garden. Aborting\n",
            refusal_of(describe_puzzleme, read_file(garden), puzzle, ok));
}

// The maker's test puzzle as a binary puzzle file, and a wrapped puzzle as an XD file.
TEST(SamplesPuzzleMe, AgreesWithTheConversionsBesideThem) {
  if (!file_exists(PUZZLEME_SAMPLES)) GTEST_SKIP() << "no sample files at " << PUZZLEME_SAMPLES;
  struct Pair {
    const char* source;
    const char* expected;
    int rows;  // the rows compared
  } pairs[] = {
      // The binary file's last row holds "12$@", which its reader takes for blocks: that row and its
      // clue are left out of the comparison.
      {"puzzleme__test.json", "puz__test.puz", 4},
      {"puzzleme__test.html", "puz__test.puz", 4},
      {"puzzleme__test-new-rawc.html", "puz__test.puz", 4},
      {"the-minion-puzzle.json", "the-minion-puzzle.xd", 21},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.source);
    ScratchDir dir;
    const std::string expected_path = sample_ending(PUZZLEME_SAMPLES, p.expected);
    ASSERT_FALSE(expected_path.empty());
    ASSERT_EQ(0, run_kestrel({expected_path, dir / "out.pdb"}).status);
    const std::string file = read_file(dir / "out.pdb");
    CrosswordDb expected;
    std::string reason;
    ASSERT_TRUE(read_crossword_db(file, expected, reason)) << reason;

    const Conversion c = convert_puzzleme(sample_ending(PUZZLEME_SAMPLES, p.source));
    ASSERT_TRUE(c.ok) << c.messages;
    EXPECT_EQ(expected.title, c.record.title);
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
