// Real ipuz files published by others, kept outside the project; skipped where they are absent.
// Each expectation below is read off the file itself: its title, size, the first and last rows of
// its puzzle and solution grids, and a few of its clues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples_support.h"

namespace {

struct Entry {
  char direction;  // 'A' or 'D'
  unsigned number;
  const char* text;
};

struct IpuzSample {
  const char* file;
  const char* warnings;  // standard error of the conversion
  const char* title;
  const char* notes;
  int width;
  int height;
  // The first and the last row: clue numbers ('#' a block, '.' none), then the solution letters
  // ('#' a block, ' ' where the file gives none or no letter).
  const char* first_numbers;
  const char* first_letters;
  const char* last_numbers;
  const char* last_letters;
  std::size_t across;  // clues placed
  std::size_t down;
  std::vector<Entry> entries;  // some of them
};

std::string numbers_of_row(const CrosswordDb& db, int row) {
  std::string s;
  for (int c = 0; c < db.width; ++c) {
    const auto n = static_cast<unsigned char>(db.numbers[static_cast<std::size_t>(row * db.width + c)]);
    s += s.empty() ? "" : " ";
    s += n == 0xFF ? "#" : n == 0 ? "." : std::to_string(n);
  }
  return s;
}

bool has_entry(const CrosswordDb& db, const Entry& e) {
  for (const ClueEntry& c : e.direction == 'A' ? db.across : db.down) {
    if (c.number == e.number && c.text == e.text) return true;
  }
  return false;
}

const std::string KOTWORDS_ROW_1 = "1 2 3 4 #";
const std::string KOTWORDS_ROW_5 = "# 9 . . .";
const std::string KOTWORDS_WARNINGS =
    "2 squares are circled, which the handheld cannot show.\n"
    "1 square holds more than one letter; only the first was kept.\n"
    "4 squares hold no letter A to Z, which the handheld cannot show.\n";  // the last row, "12$@"

TEST(SamplesIpuz, RealPuzzlesConvert) {
  const std::string samples = std::string(SAMPLES) + "/ipuz/";
  if (!file_exists(samples)) GTEST_SKIP() << "no sample files at " << samples;
  const std::vector<Entry> kotwords_entries = {
      {'A', 1, "1A. First across clue with special characters ?????"},
      {'A', 9, "9A. Fifth across clue"},
      {'D', 7, "7D. Fifth down clue"},
  };
  const IpuzSample cases[] = {
      // Shaded by "color"; the intro is cut to the notes line.
      {"crosswordnexus__html5-crossword-solver__BB8.ipuz",
       "56 squares are shaded, which the handheld cannot show.\n"
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n",
       "BB-8", "In this puzzle the across clues are presented in order, but the down clues are ", 15, 15,
       "1 2 3 4 # 5 6 7 8 # 9 10 11 12 13", "COBS#TEST#CABAL", "71 . . . . # 72 . . . # 73 . . .",
       "HAYES#HYDE#INTO", 39, 41,
       {{'A', 1, "1A. Male swans"},
        {'A', 17, "17A. Flapper who first appeared in the cartoon Dizzy Dishes"},
        {'A', 73, "73A. Digging"},
        // The Down clues are numbered "•"; their first squares place them.
        {'D', 1, "1D. Actress Vardalos"},
        {'D', 13, "13D. Former Montreal baseballer ?"},
        {'D', 65, "65D. The powerhouse brain of the cell"},
        {'D', 66, "66D. The \"R\" in Calvin & Hobbes' \"G.R.O.S.S.\""},
        {'D', 67, "67D. \"Well whaddaya know?\""}}},
      // The clues carry no numbers and no squares, on purpose: none can be placed.
      {"crosswordnexus__html5-crossword-solver__Route_66.ipuz",
       "32 clues could not be placed in the grid and were left out.\n"
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n",
       "Route 66%", "Each answer in this puzzle is a lowercase dictionary word. Clues come in three ", 15, 15, "# 1 2 . 3 . 4 . 5 # 6 . 7 . 8",
       "#MISDEEDS#EXTRA", "29 . . . . # 30 . . . . . . . #", "LISTS#SWOONING#", 0, 0, {}},
      // Two circles, one rebus square ("XYZ"), and notes without an intro.
      {"jpd236__kotwords__test-diagonal.ipuz", KOTWORDS_WARNINGS.c_str(), "Example Puzzle for Kotwords",
       "Notepad text goes here.", 5, 5, KOTWORDS_ROW_1.c_str(), "ABCD#", KOTWORDS_ROW_5.c_str(), "#    ", 5, 5, kotwords_entries},
      {"jpd236__kotwords__test-no-solution.ipuz",
       "2 squares are circled, which the handheld cannot show.\nThe puzzle gives no solution.\n",
       "Example Puzzle for Kotwords", "Notepad text goes here.", 5, 5, KOTWORDS_ROW_1.c_str(), "    #", KOTWORDS_ROW_5.c_str(),
       "#    ", 5, 5, kotwords_entries},
      {"jpd236__kotwords__test.ipuz", KOTWORDS_WARNINGS.c_str(), "Example Puzzle for Kotwords",
       "Notepad text goes here.", 5, 5,
       KOTWORDS_ROW_1.c_str(), "ABCD#", KOTWORDS_ROW_5.c_str(), "#    ", 5, 5, kotwords_entries},
      // An empty intro gives way to the notes, cut to the notes line.
      {"mavware__zorbl__rockclock.ipuz",
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n", "Rock Around The Clock",
       "Tribute puzzle to Tap Osborn, customized for David Krol as a prize for the \"Eni", 21, 21,
       "1 2 3 4 # 5 6 7 8 9 # 10 11 12 13 14 15 # 16 17 18", "HOMS#THERE#APODIA#SSA",
       "124 . . # 125 . . . . . # 126 . . . . # 127 . . .", "ESE#SPOTTY#SYSCO#THDS", 69, 71,
       {{'A', 1, "1A. Siege site in Syria (2011-2014)"},
        {'A', 5, "5A. \"___ once was a man from Nantucket ...\""},
        {'A', 127, "127A. Seminary degs."},
        {'D', 1, "1D. Dove's opposite"},
        {'D', 119, "119D. Metric prefix?"}}},
      {"svisser__ipuz__example.ipuz", "8 squares are circled, which the handheld cannot show.\n", "High-Tech Mergers",
       "Solve the puzzle, then anagram the circled letters to find an appropriate word.", 15, 15,
       "1 2 3 4 5 # 6 7 8 # 9 10 11 12 13", "SHIPS#MCP#APART", "69 . . . . # 70 . . # 71 . . . .",
       "EXULT#TDD#SWEEP", 37, 41,
       {{'A', 1, "1A. Launches, as a software product"},
        {'A', 6, "6A. Villain in \"Tron\""},
        {'A', 71, "71A. Win all the games"},
        {'D', 1, "1D. The United States has a great one"},
        {'D', 65, "65D. Stock market benchmark, with \"The\""}}},
      // A diamond of squares in a grid of nulls; clues numbered "2-3" (from square 2 to square 3)
      // go to their first number, and the grid labels only some of the squares that begin words:
      // 26, 28, 30 and 33 are beyond its last label, 24.
      {"svisser__ipuz__first.ipuz",
       "4 clues could not be placed in the grid and were left out.\n"
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n",
       "FUN's Word-Cross Puzzle", "Fill in the small squares with words which agree with the following definitions", 13, 13, "# # # # # # 1 # # # # # #", "######R######",
       "# # # # # # . # # # # # #", "######D######", 12, 15,
       {{'A', 2, "2A. What bargain hunters enjoy"},
        {'A', 24, "24A. Found on the seashore"},
        {'D', 1, "1D. To govern"},
        {'D', 7, "7D. Part of your head"},
        {'D', 24, "24D. To agree with"}}},
  };
  for (const IpuzSample& s : cases) {
    SCOPED_TRACE(s.file);
    ConvertedSample converted;
    ASSERT_NO_FATAL_FAILURE(
        convert_sample(samples + s.file, s.warnings, {s.title, s.notes, s.width, s.height}, converted));
    const CrosswordDb& db = converted.db;
    EXPECT_EQ(s.first_numbers, numbers_of_row(db, 0));
    EXPECT_EQ(s.first_letters, grid_row(db, 0));
    EXPECT_EQ(s.last_numbers, numbers_of_row(db, db.height - 1));
    EXPECT_EQ(s.last_letters, grid_row(db, db.height - 1));
    EXPECT_EQ(s.across, db.across.size());
    EXPECT_EQ(s.down, db.down.size());
    for (const Entry& e : s.entries) EXPECT_TRUE(has_entry(db, e)) << e.text;
  }
}

TEST(SamplesIpuz, BrokenFilesAreRefusedInOneLine) {
  const std::string bad = std::string(SAMPLES) + "/ipuz/bad/";
  if (!file_exists(bad)) GTEST_SKIP() << "no sample files at " << bad;
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      // "kind" is a person's name
      {"mjkoo__xword-parser__crash-464f28a7019d310cdde331c82dfa4d6b492290b4.ipuz",
       "This probably isn't an ipuz file: its kind is not crossword\n"},
      // a rows garden's "Rows" and "Blooms", and ragged rows
      {"mjkoo__xword-parser__crash-6a405585cc4d0e537f5070f07459c0bf69948c69.ipuz",
       "This probably isn't an ipuz file: no Across or Down clue list\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDir dir;
    const RunResult r = run_kestrel({bad + c.file, dir / "out.pdb"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.message, r.err);
    EXPECT_EQ(std::vector<std::string>{}, list_dir(dir.path()));
  }
}

}  // namespace
