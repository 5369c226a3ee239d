// Real Guardian crosswords as the newspaper serves them, kept outside the project; skipped where
// they are absent. Each expectation below is read off the file itself: its name, creator and
// dimensions, the entries that cross the first and the last row, and a few of its clues.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "samples_support.h"

namespace {

struct Entry {
  char direction;  // 'A' or 'D'
  unsigned number;
  const char* text;
};

struct GuardianSample {
  const char* file;
  const char* title;
  const char* notes;
  int width;
  int height;
  // The first and the last row: clue numbers ('#' a block, '.' none), then the solution letters
  // ('#' a block, ' ' where the puzzle's solution is not given).
  const char* first_numbers;
  const char* first_letters;
  const char* last_numbers;
  const char* last_letters;
  std::size_t across;  // clues placed
  std::size_t down;
  std::vector<Entry> entries;  // some of them
  std::string warnings = {};   // what the conversion says on standard error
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

std::size_t placed(const std::vector<ClueEntry>& entries) {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const ClueEntry& e) { return !e.text.empty(); }));
}

bool has_entry(const CrosswordDb& db, const Entry& e) {
  for (const ClueEntry& c : e.direction == 'A' ? db.across : db.down) {
    if (c.number == e.number && c.text == e.text) return true;
  }
  return false;
}

TEST(SamplesGuardian, RealCrosswordsConvert) {
  const std::string samples = std::string(SAMPLES) + "/guardian/";
  if (!file_exists(samples)) GTEST_SKIP() << "no sample files at " << samples;
  const GuardianSample cases[] = {
      // Grouped entries: the first holds the whole clue, the others "See ..."; a bare '&'.
      {"ThomasAdam__guardian-cc__cryptic__Brummie__24990.JSON", "Cryptic crossword No 24,990", "Brummie", 15, 15,
       "# 1 . 2 . 3 . # 4 5 . 6 . 7 #", "#FITFUL#TRIPOS#", "# 26 . . . . . # 27 . . . . . #", "#RATIFY#GDANSK#",
       16, 13,
       {{'A', 1, "1A. Very attractive, ample \x97 not left disconnected (6)"},
        {'A', 9, "9A. See 15"},
        {'A', 27, "27A. Port's responsible for smug Dan's kind heart (6)"},
        {'D', 23, "23D. Playfully delicate life abused and shortened (5)"}}},
      // Instructions take the notes line in the place of the setter.
      {"ThomasAdam__guardian-cc__cryptic__Chifonie__23360.JSON", "Cryptic crossword No 23,360",
       "Clue 17 across should read \"Bront\xEB meets officer - another writer (6)\"", 15, 15,
       "# 1 # 2 # 3 # # # 4 # 5 # 6 #", "#D#S#P###K#P#A#", "# . # . # . # # # . # . # . #", "#E#G#D###E#N#Y#",
       14, 14,
       {{'A', 7, "7A. Restless swimmer is eating continually (8)"},
        {'A', 26, "26A. Energetic person to pass the finishing line (4,4)"},
        {'D', 1, "1D. One who abhors upsetting drinks in the grass (8)"}}},
      {"ThomasAdam__guardian-cc__cryptic__Puck__27330.JSON", "Cryptic crossword No 27,330", "Puck", 15, 15,
       "# # 1 . 2 . 3 . 4 . 5 . 6 . #", "##SEVENTEENTHS#", "# 27 . . . . . . . . . . . # #", "#PECCADILLOES##",
       14, 16,
       {{'A', 25, "25A. Nice men in uniform, mostly Greek S&M nuts (9)"},
        {'D', 2, "2D. Lead \x97 a radioactive element? Not lead, it's a metallic element (8)"},
        {'D', 3, "3D. See 15"}}},
      {"ThomasAdam__guardian-cc__cryptic__Rufus__24696.JSON", "Cryptic crossword No 24,696", "Rufus", 15, 15,
       "1 . 2 . 3 . 4 # # 5 6 . 7 . 8", "STAUNCH##ONCALL", "28 . . . . . # # 29 . . . . . .", "SPOUSE##EFFECTS",
       14, 16,
       {{'A', 1, "1A. Stout aunt's off to church (7)"},
        {'D', 25, "25D. They support the sovereign, for example \x97 the head of state (4)"}}},
      // 21 x 21, with instructions longer than the notes line: cut, and said so.
      {"ThomasAdam__guardian-cc__prize__Araucaria__22481.JSON", "Prize crossword No 22,481",
       "The completed crossword's perimeter, read clockwise from the top left-hand corn", 21, 21,
       "# 1 # 2 # 3 # 4 # 5 # 6 # 7 # 8 # 9 # 10 #", "#M#A#R#G#E#R#Y#A#L#L#",
       "# . # . # . # . # . # . # . # . # . # . #", "#E#H#T#R#O#F#K#R#O#W#", 26, 28,
       {{'A', 11, "11A. Derby characters put underground in Wiltshire (8)"},
        {'A', 52, "52A. Right course for a shower of cicadas (4-4)"},
        {'D', 49, "49D. The atmosphere is 41 in retreat (4)"}},
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n"},
      // The solution was not published: every square is blank.
      {"ThomasAdam__guardian-cc__prize__Picaroon__28841.JSON", "Prize crossword No 28,841", "Picaroon", 15, 15,
       "1 . 2 . 3 . 4 . # 5 6 . 7 . 8", "        #      ", "26 . . . . . # 27 . . . . . . .", "      #        ",
       14, 14,
       {{'A', 1, "1A. Item for kitchen goes with mine (8)"},
        {'D', 1, "1D. Figure rising crime is court's raison d'\xEAtre (6)"}},
       "The puzzle gives no solution.\n"},
  };
  for (const GuardianSample& s : cases) {
    SCOPED_TRACE(s.file);
    ConvertedSample converted;
    ASSERT_NO_FATAL_FAILURE(convert_sample(samples + s.file, s.warnings, {s.title, s.notes, s.width, s.height}, converted));
    const CrosswordDb& db = converted.db;
    EXPECT_EQ(s.first_numbers, numbers_of_row(db, 0));
    EXPECT_EQ(s.first_letters, grid_row(db, 0));
    EXPECT_EQ(s.last_numbers, numbers_of_row(db, db.height - 1));
    EXPECT_EQ(s.last_letters, grid_row(db, db.height - 1));
    EXPECT_EQ(s.across, placed(db.across));
    EXPECT_EQ(s.down, placed(db.down));
    for (const Entry& e : s.entries) EXPECT_TRUE(has_entry(db, e)) << e.text;
  }
}

}  // namespace
