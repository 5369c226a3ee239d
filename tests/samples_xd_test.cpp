// Real XD files published by others, kept outside the project; skipped where they are absent.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "samples_support.h"

namespace {

const std::string XD_SAMPLES = std::string(SAMPLES) + "/xd";

struct Sample {
  const char* file;
  const char* title;
  const char* notes;
  int width;
  int height;
  // Some rows of the grid as the database holds them: '#' a block, else the solution letter (a
  // space where there is none). Rebus squares hold the first letter of their text.
  std::vector<std::pair<int, std::string>> rows;
  std::size_t across;
  std::size_t down;
  // A few entries as stored, "<n>A. text", with the clue's number.
  std::vector<std::pair<unsigned, std::string>> across_entries;
  const char* warnings = "";  // what the conversion says on standard error
};

// The two circled squares of the kotwords puzzle's design and its square that holds XYZ.
constexpr const char* KOTWORDS_WARNINGS =
    "2 squares are circled, which the handheld cannot show.\n1 square holds more than one letter; only the first was kept.\n"
    "4 squares hold no letter A to Z, which the handheld cannot show.\n";  // the last row, "12$@"

const Sample SAMPLE_FILES[] = {
    {"century-arcade__xd__nyt1955-01-01.xd",
     "New York Times, Saturday, Janua",  // cut to the title field
     "Anthony Morse",
     15,
     15,
     {{0, "HACHE#ADAM#DLIL"}, {5, "##DRUB#CANASTAS"}, {11, "SWORK#JINX#CMAN"}},
     0,
     0,
     {},
     "The title was cut to the 31 characters of the title field.\n"
     "4 squares hold more than one letter; only the first was kept.\n"},  // HEART, DIAMOND, SPADE, CLUB
    {"crosswordnexus__jscrossword__dimensionless.xd",
     "Dimensionless",
     "Alex Boisvert, \xA9 2021 Crossword Nexus",
     14,
     15,
     {{0, "TERM#LEAD#SOUL"}, {4, "####WOMB#NOTRE"}, {14, "OMEN#AMEN#PEWS"}},
     37,
     40,
     {{1, "1A. Six years, for a United States senator"}, {72, "72A. Church seating"}}},
    {"jpd236__kotwords__test-formatting.xd",
     "Example Puzzle for Kotwords",
     "Jeff Davidson, \xA9 2018 Jeff Davidson",
     5,
     5,
     {{0, "ABCD#"}, {2, "IJXLM"}, {4, "#    "}},
     5,
     5,
     {{1, "1A. First across clue with bold, italic, and bold italic text"},
      {5, "5A. Second across clue with subscript and superscript"},
      {6, "6A. Third across clue with italic subscript and more"}},
     KOTWORDS_WARNINGS},
    {"jpd236__kotwords__test.xd",
     "Example Puzzle for Kotwords",
     "Jeff Davidson, \xA9 2018 Jeff Davidson",
     5,
     5,
     {{0, "ABCD#"}, {2, "IJXLM"}, {4, "#    "}},
     5,
     5,
     {{1, "1A. First across clue with special characters ?????"},
      {5, "5A. Second across clue"},
      {6, "6A. Third across clue"},
      {8, "8A. Fourth across clue"},
      {9, "9A. Fifth across clue"}},
     KOTWORDS_WARNINGS},
    {"puzzmo-com__xd-crossword-tools__112921 - speakerboxxx the love below.xd",
     "Speakerboxxx/The Love Below",
     "Will Nediger",
     15,
     15,
     {{0, "BLTS###PVC#POGO"}, {3, "CHADWICKBMAN###"}, {11, "###WHATSOURMIND"}},
     38,
     38,
     {{18, "18A. \"Black Panther\" star"}, {53, "53A. \"Something bothering you?\""}},
     // The design circles 19 squares and defines a shade it never uses; BOSE and SONY; empty notes.
     "19 squares are circled, which the handheld cannot show.\n"
     "2 squares hold more than one letter; only the first was kept.\n"},
    {"puzzmo-com__xd-crossword-tools__alpha-bits.xd",
     "Alpha-Bits",
     "Drew Hodson, \xA9 2021",
     15,
     15,
     {{0, "AHAB##CUD#SERIF"}, {3, "####TODO#EGO###"}, {14, "UWAVE#WAX##YUTZ"}},
     41,
     47,
     {{60, "60A. What Pok\xE9mon do at a Pok\xE9mon Center"}, {76, "76A. Yiddish for a foolish person"}}},
};

// The clue lines of an XD file: direction letter and number of each "A12. " or "D3. " line.
std::vector<std::pair<char, unsigned>> clue_lines(const std::string& file) {
  std::vector<std::pair<char, unsigned>> lines;
  std::size_t pos = 0;
  while (pos < file.size()) {
    std::size_t end = file.find('\n', pos);
    if (end == std::string::npos) end = file.size();
    const std::string_view line(file.data() + pos, end - pos);
    pos = end + 1;
    if (line.size() < 3 || (line[0] != 'A' && line[0] != 'D')) continue;
    std::size_t i = 1;
    unsigned number = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') number = number * 10 + (line[i++] - '0');
    if (i > 1 && i < line.size() && line[i] == '.') lines.emplace_back(line[0], number);
  }
  return lines;
}

TEST(SamplesXd, RealPuzzlesConvert) {
  if (!file_exists(XD_SAMPLES)) GTEST_SKIP() << "no sample files at " << XD_SAMPLES;
  for (const Sample& s : SAMPLE_FILES) {
    SCOPED_TRACE(s.file);
    const std::string path = XD_SAMPLES + "/" + s.file;
    ConvertedSample converted;
    ASSERT_NO_FATAL_FAILURE(convert_sample(path, s.warnings, {s.title, s.notes, s.width, s.height}, converted));
    const CrosswordDb& db = converted.db;
    for (const auto& [row, expected] : s.rows) EXPECT_EQ(expected, grid_row(db, row)) << "row " << row;
    // Every clue of the file sits at the number it gives, and no other entry is there.
    EXPECT_EQ(s.across, db.across.size());
    EXPECT_EQ(s.down, db.down.size());
    for (const auto& [direction, number] : clue_lines(read_file(path))) {
      const ClueEntry* e = entry_numbered(direction == 'A' ? db.across : db.down, number);
      ASSERT_NE(nullptr, e) << direction << number;
      EXPECT_EQ(std::to_string(number) + direction + ". ", e->text.substr(0, std::to_string(number).size() + 3));
    }
    ASSERT_NO_FATAL_FAILURE(expect_entries(db.across, s.across_entries));
  }
}

TEST(SamplesXd, MalformedFilesAreRefusedInOneLine) {
  const std::string bad = XD_SAMPLES + "/bad";
  if (!file_exists(bad)) GTEST_SKIP() << "no sample files at " << bad;
  expect_each_refused(bad, "This probably isn't an XD file: ");
}

}  // namespace
