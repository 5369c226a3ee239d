// Real JPZ files published by others, kept outside the project; skipped where they are absent.
// What each conversion must hold was read from the files by hand: the metadata, the grid's first
// and last rows with their numbers, how many clues each list has, and a few clue texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples_support.h"

namespace {

struct JpzSample {
  const char* file;
  std::string title;
  std::string notes;  // Windows-1252
  int width;
  int height;
  // A row as '#' for a block and the solution letter (or a space) for a square, with its numbers.
  std::string first_row;
  std::vector<int> first_numbers;
  std::string last_row;
  std::vector<int> last_numbers;
  std::size_t across;
  std::size_t down;
  std::vector<std::string> some_clues;  // entries of either section
  std::string warnings = {};            // what the conversion says on standard error
};

// The circled squares of the kotwords puzzle and its square that holds XYZ.
const std::string KOTWORDS_WARNINGS =
    "2 squares are circled, which the handheld cannot show.\n1 square holds more than one letter; only the first was kept.\n"
    "4 squares hold no letter A to Z, which the handheld cannot show.\n";  // the last row, "12$@"

const std::string KOTWORDS_FIRST = "ABCD#";
const std::string KOTWORDS_LAST = "#    ";  // solutions 1, 2, $ and @: no letters
const std::vector<int> KOTWORDS_FIRST_NUMBERS = {1, 2, 3, 4, 0};
const std::vector<int> KOTWORDS_LAST_NUMBERS = {0, 9, 0, 0, 0};

const JpzSample SAMPLES_JPZ[] = {
    {"crosswordnexus__html5-crossword-solver__FM.jpz", "FM (A Grid Charlemagne Puzzle)",
     "Alex Boisvert, \xA9 2021 Crossword Nexus. CC BY 4.0 License.", 15, 15, "#RUST#AFAR#SHIP",
     {0, 1, 2, 3, 4, 0, 5, 6, 7, 8, 0, 9, 10, 11, 12}, "DOSE#HERB#AGES#",
     {65, 0, 0, 0, 0, 66, 0, 0, 0, 0, 67, 0, 0, 0, 0}, 39, 39,
     {"1A. Survival video game that shares its name with oxidized iron",
      "25A. Eagles member Joe who did not sing backup for Steely Dan on FM", "67A. \"It's been ___!\"",
      "1D. Actress Ren\xE9 who has ruined that first name for all the guys who share it",
      "61D. Actress Thompson of Howard the Duck"}},
    {"crosswordnexus__pypuz__3x.jpz", "Test 3x3", "Alex Boisvert, \xA9 2022 Alex Boisvert. CC BY 4.0 License.", 3, 3,
     "#AD", {0, 1, 2}, "AT#", {4, 0, 0}, 3, 3,
     {"1A. TV spot (2)", "4A. @ (2)", "1D. College course in which you study the human body (Abbr.) (3)",
      "3D. Sheep's cry (2)"},
     "3 squares are circled, which the handheld cannot show.\n"  // and BA, NA, NA
     "3 squares hold more than one letter; only the first was kept.\n"},
    {"jpd236__kotwords__test-html.jpz", "Example Puzzle for Kotwords", "Jeff Davidson, \xA9 2018 Jeff Davidson", 5, 5,
     KOTWORDS_FIRST, KOTWORDS_FIRST_NUMBERS, KOTWORDS_LAST, KOTWORDS_LAST_NUMBERS, 5, 5,
     {"1A. First across clue with bold, italic, and bold italic text",
      "5A. Second across clue with subscript and superscript", "7D. Fifth down clue"},
     KOTWORDS_WARNINGS},
    // Its metadata has an empty title and copyright; the applet's settings hold them.
    {"jpd236__kotwords__test-no-namespaces.jpz", "Example Puzzle for Kotwords", "Jeff Davidson, \xA9 2018 Jeff Davidson",
     5, 5, KOTWORDS_FIRST, KOTWORDS_FIRST_NUMBERS, KOTWORDS_LAST, KOTWORDS_LAST_NUMBERS, 5, 5,
     {"1A. First across clue with special characters ?????", "9A. Fifth across clue", "1D. First down clue"},
     KOTWORDS_WARNINGS},
    {"jpd236__kotwords__test-void.jpz", "Example Puzzle for Kotwords", "Jeff Davidson, \xA9 2018 Jeff Davidson", 7, 7,
     "#######", {0, 0, 0, 0, 0, 0, 0}, "#######", {0, 0, 0, 0, 0, 0, 0}, 5, 5,
     {"6A. Third across clue", "7D. Fifth down clue"},
     KOTWORDS_WARNINGS},  // its red blocks are blocks, not shaded squares
    {"jpd236__kotwords__test.jpz", "Example Puzzle for Kotwords", "Jeff Davidson, \xA9 2018 Jeff Davidson", 5, 5,
     KOTWORDS_FIRST, KOTWORDS_FIRST_NUMBERS, KOTWORDS_LAST, KOTWORDS_LAST_NUMBERS, 5, 5,
     {"1A. First across clue with special characters ?????", "4D. Fourth down clue"},
     KOTWORDS_WARNINGS},
    {"puzzmo-com__xd-crossword-tools__globeandmail-2026-june-19.xml", "Themeless Friday 1",
     "By Adrian Johnson, Andrews McMeel Syndication", 15, 15, "MAE##SWAN##BABA",
     {1, 2, 3, 0, 0, 4, 5, 6, 7, 0, 0, 8, 9, 10, 11}, "TSP###NON##ERAS", {58, 0, 0, 0, 0, 0, 59, 0, 0, 0, 0, 60, 0, 0, 0},
     33, 35, {"1A. Astronaut Jemison", "60A. Historic stretches", "1D. Fractions' subject",
              "52D. Exam with a logical reasoning section"}},
};

std::vector<int> numbers_of(const CrosswordDb& db, int row) {
  std::vector<int> numbers;
  for (int c = 0; c < db.width; ++c) {
    const auto n = static_cast<unsigned char>(db.numbers[static_cast<std::size_t>(row * db.width + c)]);
    numbers.push_back(n == 0xFF ? 0 : n);
  }
  return numbers;
}

bool has_entry(const std::vector<ClueEntry>& entries, const std::string& text) {
  for (const ClueEntry& e : entries) {
    if (e.text == text) return true;
  }
  return false;
}

TEST(SamplesJpz, RealPuzzlesConvert) {
  const std::string dir = std::string(SAMPLES) + "/jpz";
  if (!file_exists(dir)) GTEST_SKIP() << "no sample files at " << dir;
  for (const JpzSample& s : SAMPLES_JPZ) {
    SCOPED_TRACE(s.file);
    ConvertedSample converted;
    ASSERT_NO_FATAL_FAILURE(
        convert_sample(dir + "/" + s.file, s.warnings, {s.title, s.notes, s.width, s.height}, converted));
    const CrosswordDb& db = converted.db;
    EXPECT_EQ(grid_row(db, 0), s.first_row);
    EXPECT_EQ(numbers_of(db, 0), s.first_numbers);
    EXPECT_EQ(grid_row(db, s.height - 1), s.last_row);
    EXPECT_EQ(numbers_of(db, s.height - 1), s.last_numbers);
    EXPECT_EQ(db.across.size(), s.across);
    EXPECT_EQ(db.down.size(), s.down);
    for (const std::string& clue : s.some_clues) {
      EXPECT_TRUE(has_entry(db.across, clue) || has_entry(db.down, clue)) << clue;
    }
  }
}

TEST(SamplesJpz, BadFilesAreRefusedInOneLine) {
  const std::string dir = std::string(SAMPLES) + "/jpz/bad";
  if (!file_exists(dir)) GTEST_SKIP() << "no sample files at " << dir;
  expect_each_refused(dir, "This probably isn't a JPZ file: ");
}

}  // namespace
