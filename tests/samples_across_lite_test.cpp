// Real Across Lite text files published by others, kept outside the project; skipped where they
// are absent.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "samples_support.h"

namespace {

const std::string TEXT_SAMPLES = std::string(SAMPLES) + "/text";

struct Sample {
  const char* file;
  const char* title;
  const char* notes;
  int width;
  int height;
  // Some rows of the grid as the database holds them: '#' a block, else the solution letter.
  // Rebus squares hold their short solution.
  std::vector<std::pair<int, std::string>> rows;
  // A few entries as stored, with the clue's number.
  std::vector<std::pair<unsigned, std::string>> across_entries;
  std::vector<std::pair<unsigned, std::string>> down_entries;
  std::string warnings = {};  // what the conversion says on standard error
};

const Sample SAMPLE_FILES[] = {
    {"ajhyndman__puz__2023-12-25-christmas-cipher.txt",
     "December 25, 2023 \x97 Christmas C",  // UTF-8 text, cut to the title field
     "The circled letters reveal the secret!",  // the notepad, in the place of the creator
     5,
     5,
     {{0, "JETTA"}, {2, "CABIN"}, {4, "BLEED"}},  // circled squares are lower case in the file
     {{1, "1A. Vehicle model named for the Atlantic Jetstream"}, {9, "9A. Leak, to Murderbot"}},
     {{1, "1D. Brother of Esau"}, {5, "5D. Role-playing with Wynken and Blynken?"}},
     "The title was cut to the 31 characters of the title field.\n"
     "5 squares are circled, which the handheld cannot show.\n"},  // MARK; and five lower-case letters
    {"ajhyndman__puz__v2_text_format_rebus.txt",
     "NY Times, Sun, Sep 14, 2008\xA0 YE",
     "Jeremy Newton / Will Shortz, \xA9 2008, The New York Times",
     21,
     21,
     {{2, "YOKOONO#LIFAN#AUGMENT"}, {3, "ETE#BAJ#OBEY#SMTY#COB"}, {6, "TRADOMMISSIONS##RAOCK"},
      {10, "MANERBOARD#ANCIENTMAN"}},
     {{1, "1A. Portraitist of George Washington"}, {7, "7A. Robot maid on \"The Jetsons\""},
      {12, "12A. Sorority chapter"}},
     {},
     "The title was cut to the 31 characters of the title field.\n"
     "12 squares hold more than one letter; only the first was kept.\n"},  // JAN .. DEC, once each
    {"alexdej__puzpy__diagramless.txt",
     "Diagramless #2",
     "Andrew J. Ries, \xA9 2021",
     16,
     17,
     {{0, "ALA#MOP##CIA#RAG"}, {5, "###RYE####RAD###"}, {16, "YEN##########HEY"}},
     {{1, "1A. In the way of"}, {4, "4A. Implement for cleaning up a spill"}, {7, "7A. American spy org."},
      {10, "10A. Duster's need"}},
     {{1, "1D. Grew older"}, {2, "2D. Took enjoyment from"}},
     "The puzzle is diagramless; the handheld shows its blocks.\n"},
    {"alexdej__puzpy__text_format_v1.txt",
     "Politics: Who, what, where and ",
     "This is an example notepad entry with two lines in it.",  // its notepad's two lines
     15,
     15,
     {{0, "FATE#AWASH#AWOL"}, {5, "REFITS#JEWISH##"}, {14, "MERE#XENON#ABET"}},
     {{1, "1A. Destiny"}, {5, "5A. Above water, barely"}, {10, "10A. Deserter"},
      {14, "14A. True ____ : Arnold S. movie"}},
     {{1, "1D. Biting insect"}, {2, "2D. Troubles"}},
     "The title was cut to the 31 characters of the title field.\n"},
};

// The lines of one clue section of an Across Lite text file, trimmed, blank ones left out.
std::vector<std::string> section_lines(const std::string& file, std::string_view tag) {
  std::vector<std::string> lines;
  bool inside = false;
  std::size_t pos = 0;
  while (pos < file.size()) {
    std::size_t end = file.find('\n', pos);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(pos, end - pos);
    pos = end + 1;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    if (line.front() == '<' && line.back() == '>' && line.find('/') == std::string::npos) {
      inside = line == tag;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

bool plain_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '<' || c == '&') return false;
  }
  return true;
}

TEST(SamplesAcrossLite, RealPuzzlesConvert) {
  if (!file_exists(TEXT_SAMPLES)) GTEST_SKIP() << "no sample files at " << TEXT_SAMPLES;
  for (const Sample& s : SAMPLE_FILES) {
    SCOPED_TRACE(s.file);
    const std::string path = TEXT_SAMPLES + "/" + s.file;
    ConvertedSample converted;
    ASSERT_NO_FATAL_FAILURE(convert_sample(path, s.warnings, {s.title, s.notes, s.width, s.height}, converted));
    const CrosswordDb& db = converted.db;
    for (const auto& [row, expected] : s.rows) EXPECT_EQ(expected, grid_row(db, row)) << "row " << row;
    // Every clue of the file is an entry, in order, after its label.
    const std::string source = read_file(path);
    for (const auto& [tag, entries] : {std::pair{"<ACROSS>", &db.across}, std::pair{"<DOWN>", &db.down}}) {
      const std::vector<std::string> lines = section_lines(source, tag);
      ASSERT_EQ(lines.size(), entries->size()) << tag;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view text = (*entries)[k].text;
        const std::size_t dot = text.find(". ");
        ASSERT_NE(std::string_view::npos, dot) << text;
        if (plain_ascii(lines[k])) {
          EXPECT_EQ(lines[k], text.substr(dot + 2));
        }
      }
    }
    ASSERT_NO_FATAL_FAILURE(expect_entries(db.across, s.across_entries));
    ASSERT_NO_FATAL_FAILURE(expect_entries(db.down, s.down_entries));
  }
}

TEST(SamplesAcrossLite, MalformedFilesAreRefusedInOneLine) {
  const std::string bad = TEXT_SAMPLES + "/bad";
  if (!file_exists(bad)) GTEST_SKIP() << "no sample files at " << bad;
  expect_each_refused(bad, "");
}

}  // namespace
