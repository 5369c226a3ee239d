// Real puzzle files published by others, kept outside the project; skipped where they are absent.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

struct Sample {
  const char* file;
  int width;
  int height;
  std::size_t preamble;  // bytes before the header
  bool scrambled;
  const char* err;       // exactly what standard error says
};

// The clue entries of a converted record: labelled texts, counted per section.
int count_clues(const std::string& stream) {
  int clues = 0;
  std::size_t i = 1;  // past MARK_ACROSS
  while (i < stream.size() && static_cast<unsigned char>(stream[i]) != 0xFF) {
    const std::size_t end = stream.find('\0', i);
    if (static_cast<unsigned char>(stream[i]) == 0xFE) {
      ++i;
      continue;
    }
    if (end == std::string::npos) return -1;
    if (end > i) ++clues;
    i = end + 1;
  }
  return clues;
}

TEST(Samples, RealPuzzlesConvert) {
  const std::string samples = SAMPLES;
  if (!file_exists(samples + "/puz")) GTEST_SKIP() << "no sample files at " << samples;
  const Sample cases[] = {
      {"nyt_nov0596.puz", 15, 15, 0, false, "The title was cut to the 31 characters of the title field.\n" "The puzzle's notepad is not kept.\n"},
      {"nyt_v1_4.puz", 21, 21, 0, false,
       "The title was cut to the 31 characters of the title field.\n" "55 squares are circled, which the handheld cannot show.\nThe puzzle's notepad is not kept.\n"},
      {"nyt_locked.puz", 15, 15, 0, true,
       "Puzzle is scrambled, no solutions available.\nRun kestrel --unlock to search for its key.\n"},
      {"nyt_rebus_with_notes_and_shape.puz", 15, 15, 0, false,
       "The title was cut to the 31 characters of the title field.\n"
       "5 squares are circled, which the handheld cannot show.\n"
       "3 squares hold more than one letter; only the first was kept.\n"
       "The puzzle's notepad is not kept.\n"},
      {"nyt_with_shape.puz", 21, 21, 0, false, "The title was cut to the 31 characters of the title field.\n" "34 squares are circled, which the handheld cannot show.\n"},
      {"diagramless.puz", 16, 17, 0, false, "The puzzle is diagramless; the handheld shows its blocks.\n"},
      {"washpost.puz", 15, 15, 13, false, "The title was cut to the 31 characters of the title field.\n"},  // a line before the header
  };
  for (const Sample& s : cases) {
    SCOPED_TRACE(s.file);
    ScratchDir dir;
    const std::string puz = read_file(samples + "/puz/" + s.file).substr(s.preamble);
    const RunResult r = run_kestrel({samples + "/puz/" + s.file, dir / "out.pdb"});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(s.err, r.err);
    const std::string db = read_file(dir / "out.pdb");
    const std::size_t squares = static_cast<std::size_t>(s.width) * s.height;
    ASSERT_GT(db.size(), 208 + 3 * squares);
    EXPECT_EQ("DATaXWrd", db.substr(60, 8));
    EXPECT_EQ(std::string({0, static_cast<char>(s.width), 0, static_cast<char>(s.height)}), db.substr(204, 4));
    for (std::size_t i = 0; i < squares; ++i) {
      const char letter = puz[52 + i];
      const bool white = letter >= 'A' && letter <= 'Z';
      EXPECT_EQ(white ? (s.scrambled ? ' ' : letter) : '\0', db[208 + squares + i]) << "square " << i;
      EXPECT_EQ(white, db[208 + i] != '\xFF') << "square " << i;
    }
    // Every clue string of the file is placed once: the header counts them at byte 46.
    const int clue_count = static_cast<unsigned char>(puz[46]) | static_cast<unsigned char>(puz[47]) << 8;
    EXPECT_EQ(clue_count, count_clues(db.substr(208 + 3 * squares)));
    EXPECT_EQ('\xFF', db.back());
  }
}

// A test file of another reader whose last row is "12$@": those squares are white squares without
// a letter, so its clues stay on the words that reader puts them on, and its extra sections, read
// from after the notepad, are told of.
TEST(Samples, SquaresWithoutALetterKeepTheCluesOnTheirWords) {
  const std::string path = std::string(SAMPLES) + "/puzzleme/jpd236__kotwords__src__commonTest__resources__puz__test.puz";
  if (!file_exists(path)) GTEST_SKIP() << "no sample file at " << path;
  ScratchDir dir;
  const RunResult r = run_kestrel({path, dir / "out.pdb"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("2 squares are circled, which the handheld cannot show.\n"
            "1 square holds more than one letter; only the first was kept.\n"
            "4 squares hold no letter A to Z, which the handheld cannot show.\n"
            "The puzzle's notepad is not kept.\n",
            r.err);
  const RunResult shown = run_kestrel_show({dir / "out.pdb"});
  ASSERT_EQ(0, shown.status) << shown.err;
  for (const char* entry : {"   9  9A. Fifth across clue\n", "   7  7D. Fifth down clue\n", "   8  8A. Fourth across clue\n"}) {
    EXPECT_NE(std::string::npos, shown.out.find(entry)) << entry << shown.out;
  }
}

}  // namespace
