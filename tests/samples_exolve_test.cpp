// Real Exolve files and pages published by others, kept outside the project; skipped where they are
// absent. The .exolve files go through the real program; the pages through their describer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "described_support.h"
#include "importers/plaintext/import_exolve.h"
#include "samples_support.h"

namespace {

// Checks real Exolve puzzles against tables of expected titles, sizes, grid rows, clue counts,
// sample clues and messages. FILES is fed to convert_sample, which hands back a database, while
// PAGES is converted in memory by convert, whose record is compared directly. Both routes end in
// expect_sample, so the two tables share one Sample type and one set of grid and clue checks. Two
// further tests cover what must stay out of the clues and how a bad page is turned down.
const std::string EXOLVE_SAMPLES = std::string(SAMPLES) + "/exolve";

// One row of expectations, filled by position in the tables, so a field added or moved here shifts
// the values in both FILES and PAGES.
struct Sample {
  const char* file;
  const char* title;
  const char* notes;
  int width;
  int height;
  // Some rows of the grid as the database holds them: '#' a block, else the solution letter (a
  // space where there is none).
  std::vector<std::pair<int, std::string>> rows;
  // Exact totals of stored entries, checked even where the lists below name few or none. Clues the
  // conversion left out don't count.
  std::size_t across;
  std::size_t down;
  // A few entries as stored, with the clue's number: the annotations after them are never kept.
  std::vector<std::pair<unsigned, std::string>> across_entries;
  std::vector<std::pair<unsigned, std::string>> down_entries;
  // Messages in the order they are given, each ending in a newline. A row that omits this field
  // expects a conversion with nothing to say.
  const char* warnings = "";
};

// Titles are the stored, cut form: "Tiny Crossword With Bars And Bl" is exactly 31 characters. Row
// numbers count from 0, so row 4 is the last of a grid 5 high.
const Sample FILES[] = {
    {"martindemello__pangrid__test__testdata__1ac2.exolve",
     "martindemello__pangrid__test__t",  // no title: the file name, cut to the title field
     "",
     15,
     15,
     {{0, "#C#P#M###O#S#C#"}, {11, "FOURTHWALL#TYPO"}},
     14,
     14,
     {{23, "23A. Worth a full refit when it's broken, I tell you! (6, 4)"}},
     {{4, "4D. No longer used to exercise - obese lot! (8)"}},
     "The title was cut to the 31 characters of the title field.\n"},
    {"viresh-ratnakar__exolve__example-bars-and-blocks.exolve",
     "Tiny Crossword With Bars And Bl",
     "Exolve",
     5,
     5,
     {{0, "HEBOO"}, {4, "SUEAN"}},
     5,
     4,
     {{2, "2A. Jeer (3)"}, {7, "7A. Article (2)"}},
     {{5, "5D. Working (2)"}},
     "Bars between squares cannot be shown on the handheld.\n"
     "The title was cut to the 31 characters of the title field.\n"},
    {"viresh-ratnakar__exolve__example-basic-with-solution.exolve",
     "Tiny Demo Crossword",
     "Exolve",
     5,
     5,
     {{0, "HELLO"}, {1, "O###L"}},
     3,
     2,
     {{1, "1A. Greeting (5)"}},  // its annotation is shown on "Reveal all" only
     {{2, "2D. More ancient (5)"}}},
};

const Sample PAGES[] = {
    {"viresh-ratnakar__exolve__test-basic-solved.html",
     "Test-Basic",
     "Look at check/reveal-this for 5a.",
     4,
     3,
     {{1, "ANLE"}},
     2,
     4,
     {{1, "1A. Some in-clue anno crew (4)"}, {5, "5A. raid (4)"}},
     {{2, "2D. yellow in-clue anno rna (1.1.1)"}, {3, "3D. eli (3)"}},
     "Bars between squares cannot be shown on the handheld.\n"
     "3 squares are shaded, which the handheld cannot show.\n"},  // the light 4d in blue
    {"viresh-ratnakar__exolve__test-columnar.html",
     "Test-Columnar",
     "Test-Columnar-Setter, \xA9 Copyright message",
     15,
     15,
     {{0, "LASER#INSERTING"}, {14, "SUSPENDED#EDGES"}},
     18,
     18,
     {{10, "10A. Clue clue sdfhs dijf clue clue clue clue clue (3,2)"},
      {17, "17A. Clue clue kns clue clue clue clue clue (5)"}},
     {{26, "26D. Clue clue asas asas asas clue clue clue clue clue (5)"}}},
    {"viresh-ratnakar__exolve__test-diagramless-solved.html",
     "Test-Diagramless",
     "Gussalufz, \xA9 2020 Viresh Ratnakar",
     6,
     5,
     {{2, "IA##EJ"}},
     4,
     4,
     {{3, "3A. crew (?)"}},
     {{4, "4D. wed (?)"}},
     "Bars between squares cannot be shown on the handheld.\n"
     "The puzzle is diagramless; the handheld shows its blocks.\n"},
    {"viresh-ratnakar__exolve__test-oblongs.html",
     "Test-Horizontally-Oblong",
     "",
     5,
     6,
     {{0, "     "}, {1, " # # "}},
     1,
     1,
     {{1, "1A. Test (1,1-3)"}},
     {{1, "1D. Another test (2,1-3)"}},
     "The page holds 2 crosswords; the first was converted.\n"
     "1 square is circled, which the handheld cannot show.\n"
     "The puzzle gives no solution.\n"},
    {"viresh-ratnakar__exolve__test-rebus.html",
     "Rebus test",
     "",
     3,
     3,
     {{0, "RGE"}, {1, "D#A"}},
     2,
     2,
     {},
     {},
     "3 squares hold more than one letter; only the first was kept.\n"},  // RAN, E%7@ and DO
    {"viresh-ratnakar__exolve__test-two-puzzles.html",
     "Test-2P: Color-Scheme Clues-At-",
     "Gussalufz, \xA9 2020 Viresh Ratnakar",
     5,
     5,
     {{0, "CALLS"}, {2, "AMPLE"}},
     3,
     3,
     {{1, "1A. Calls (5)"}},
     {},
     "The page holds 2 crosswords; the first was converted.\n"
     "2 clues could not be placed in the grid and were left out.\n"  // the two nodir clues
     "The title was cut to the 31 characters of the title field.\n"
     "2 squares are circled, which the handheld cannot show.\n"
     "1 square is given as a start, which the handheld cannot show.\n"},
};

// Row and count mismatches are reported and the checks go on, but a fatal failure in the across
// entries returns before the down entries are looked at. The callers don't wrap this call, so
// their loops still go on to the next sample.
void expect_sample(const Sample& s, const CrosswordDb& db) {
  for (const auto& [row, expected] : s.rows) EXPECT_EQ(expected, grid_row(db, row)) << "row " << row;
  EXPECT_EQ(s.across, db.across.size());
  EXPECT_EQ(s.down, db.down.size());
  ASSERT_NO_FATAL_FAILURE(expect_entries(db.across, s.across_entries));
  ASSERT_NO_FATAL_FAILURE(expect_entries(db.down, s.down_entries));
}

TEST(SamplesExolve, RealFilesConvert) {
  if (!file_exists(EXOLVE_SAMPLES)) GTEST_SKIP() << "no sample files at " << EXOLVE_SAMPLES;
  for (const Sample& s : FILES) {
    SCOPED_TRACE(s.file);
    ConvertedSample converted;
    // Unlike expect_sample below, a fatal failure here ends the whole test, since there would be
    // no database to compare.
    ASSERT_NO_FATAL_FAILURE(convert_sample(EXOLVE_SAMPLES + "/" + s.file, s.warnings,
                                           {s.title, s.notes, s.width, s.height}, converted));
    expect_sample(s, converted.db);
  }
}

TEST(SamplesExolve, RealPagesConvert) {
  if (!file_exists(EXOLVE_SAMPLES)) GTEST_SKIP() << "no sample files at " << EXOLVE_SAMPLES;
  for (const Sample& s : PAGES) {
    SCOPED_TRACE(s.file);
    const std::string page = read_file(EXOLVE_SAMPLES + "/" + s.file);
    // Recognition is checked apart from conversion, so a page that isn't recognised is still
    // converted and its other differences show up too.
    EXPECT_TRUE(is_exolve_page(page));
    const Conversion c = convert(describe_exolve_page, page);
    // The messages are printed on failure because they tell why the page was turned down; the
    // record is examined only after this passes.
    ASSERT_TRUE(c.ok) << c.messages;
    ASSERT_EQ("", c.reason);
    EXPECT_EQ(s.warnings, c.messages);
    EXPECT_EQ(s.title, c.record.title);
    EXPECT_EQ(s.notes, c.record.notes);
    // The size is settled before any row is read, as grid rows mean little if the width or height
    // is wrong.
    ASSERT_EQ(s.width, c.record.width);
    ASSERT_EQ(s.height, c.record.height);
    expect_sample(s, c.record);
  }
}

// The columnar page's annotations give the answers away ("[TRUMPETER] anno long ..."): none of them
// reaches the clues.
TEST(SamplesExolve, NoAnnotationReachesTheDatabase) {
  // Looks for the page itself, not just the folder, because this test depends on that single
  // sample.
  const std::string path = EXOLVE_SAMPLES + "/viresh-ratnakar__exolve__test-columnar.html";
  if (!file_exists(path)) GTEST_SKIP() << "no sample file at " << path;
  const Conversion c = convert(describe_exolve_page, read_file(path));
  ASSERT_TRUE(c.ok) << c.messages;
  // Joins the record's across and down text so that one search covers both directions.
  const std::string clues = std::string(c.record.across_entries) + std::string(c.record.down_entries);
  // Proves that real clue text is being searched. Without it, an empty string would pass each of
  // the "not found" checks below.
  ASSERT_NE(std::string::npos, clues.find("9A. Clue clue sdkjh skjh clue"));
  // The search is case-sensitive, hence both "anno" and "Anno"; "[" catches any bracketed answer
  // left behind. The list suits this page only: the expected clue 1A of the basic solved page
  // itself contains "anno".
  for (const char* given_away : {"TRUMPETER", "anno", "Anno", "This is the solution hint", "[", "<br>"}) {
    EXPECT_EQ(std::string::npos, clues.find(given_away)) << given_away;
  }
}

TEST(SamplesExolve, PagesThatMustBeRefusedAreRefusedInOneLine) {
  const std::string bad = EXOLVE_SAMPLES + "/bad";
  if (!file_exists(bad)) GTEST_SKIP() << "no sample files at " << bad;
  const std::vector<std::string> names = list_dir(bad);
  // An empty folder would otherwise let the loop run zero times and the test pass with nothing
  // checked.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Conversion c = convert(describe_exolve_page, read_file(bad + "/" + name));
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.messages.starts_with("This probably isn't an Exolve crossword: ")) << c.messages;
    // The first newline must be the last character, which makes the message one complete line: in
    // a text of 60 characters it has to stand at index 59. For an empty text both sides would
    // equal npos and match, so it is the prefix check above that rules that case out.
    EXPECT_EQ(c.messages.size() - 1, c.messages.find('\n')) << c.messages;
  }
}

}  // namespace
