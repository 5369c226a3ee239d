// Real XWord Info crosswords published by others, kept outside the project; skipped where they are
// absent. Every expectation is read off each file itself: its size, grid, numbers, clues and
// answers, circles, bars and notepad.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "samples_support.h"

namespace {

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const auto m = object.FindMember(name);
  return m == object.MemberEnd() ? nullptr : &m->value;
}

std::string text(const rapidjson::Value& v) { return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : ""; }

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

// The warnings the file's own members call for, in the order they are given.
std::string expected_warnings(const rapidjson::Value& doc) {
  const rapidjson::Value& grid = *member(doc, "grid");
  int circles = 0;
  int rebus = 0;
  const rapidjson::Value* marks = member(doc, "circles");
  for (rapidjson::SizeType i = 0; i < grid.Size(); ++i) {
    const std::string square = text(grid[i]);
    if (square == ".") continue;
    rebus += square.size() > 1;
    if (marks != nullptr && marks->IsArray() && (*marks)[i].IsInt() && (*marks)[i].GetInt() != 0) ++circles;
  }
  const rapidjson::Value* shade = member(doc, "shadecircles");
  const bool shaded = shade != nullptr && (shade->IsTrue() || text(*shade) == "true");
  std::string want;
  for (const char* bars : {"bbars", "rbars"}) {
    const rapidjson::Value* list = member(doc, bars);
    if (list != nullptr && list->IsArray() && !list->Empty() && want.empty()) {
      want += "Bars between squares cannot be shown on the handheld.\n";
    }
  }
  if (circles != 0 && !shaded) want += plural(circles, " square is", " squares are") + " circled, which the handheld cannot show.\n";
  if (circles != 0 && shaded) want += plural(circles, " square is", " squares are") + " shaded, which the handheld cannot show.\n";
  if (rebus != 0) want += plural(rebus, " square holds", " squares hold") + " more than one letter; only the first was kept.\n";
  const rapidjson::Value* notepad = member(doc, "notepad");
  if (notepad != nullptr && text(*notepad).size() > 79) {
    want += "The puzzle's instructions were cut to the 79 characters of the notes line.\n";
  }
  return want;
}

// Whether `answer` reads the squares `word` in order. A square of one letter gives that letter; a
// square of several stands for what the answers make of it, which the grid does not always spell
// ("AF" gives A across and F down; a drawn symbol "TT" reads "PI"): one letter up to as many as
// it has.
bool reads(std::string_view answer, const std::vector<std::string>& word, std::size_t k = 0) {
  if (k == word.size()) return answer.empty();
  if (word[k].size() == 1) return answer.starts_with(word[k]) && reads(answer.substr(1), word, k + 1);
  for (std::size_t n = 1; n <= word[k].size() && n <= answer.size(); ++n) {
    if (reads(answer.substr(n), word, k + 1)) return true;
  }
  return false;
}

// The squares of the word numbered `number` in the file's own grid, going `across` or down from
// its square to a block, the edge, or a bar.
std::vector<std::string> word_in_grid(const rapidjson::Value& doc, int number, bool across, int cols, int rows) {
  const rapidjson::Value& grid = *member(doc, "grid");
  const rapidjson::Value& numbers = *member(doc, "gridnums");
  std::vector<bool> bar_after(static_cast<std::size_t>(cols * rows));
  if (const rapidjson::Value* bars = member(doc, across ? "rbars" : "bbars"); bars != nullptr && bars->IsArray()) {
    for (rapidjson::SizeType k = 0; k + 1 < bars->Size(); k += 2) {
      bar_after[static_cast<std::size_t>((*bars)[k].GetInt() * cols + (*bars)[k + 1].GetInt())] = true;
    }
  }
  std::vector<std::string> word;
  for (int i = 0; i < cols * rows; ++i) {
    if (numbers[static_cast<rapidjson::SizeType>(i)].GetInt() != number) continue;
    int row = i / cols;
    int col = i % cols;
    while (row < rows && col < cols && text(grid[static_cast<rapidjson::SizeType>(row * cols + col)]) != ".") {
      word.push_back(text(grid[static_cast<rapidjson::SizeType>(row * cols + col)]));
      if (bar_after[static_cast<std::size_t>(row * cols + col)]) break;
      (across ? col : row) += 1;
    }
    break;
  }
  return word;
}

TEST(SamplesXwordInfo, RealCrosswordsConvertAsTheirFilesSay) {
  const std::string samples = std::string(SAMPLES) + "/xwordinfo/";
  if (!file_exists(samples)) GTEST_SKIP() << "no sample files at " << samples;
  const std::vector<std::filesystem::path> files = puzzles_in(samples);
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    const std::string json = read_file(path.string());
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    ASSERT_FALSE(doc.HasParseError());
    const int cols = (*member(*member(doc, "size"), "cols")).GetInt();
    const int rows = (*member(*member(doc, "size"), "rows")).GetInt();

    ScratchDir dir;
    const RunResult r = run_kestrel({path.string(), dir / "out.pdb"});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(expected_warnings(doc), r.err);
    const std::string file = read_file(dir / "out.pdb");
    CrosswordDb db;
    std::string reason;
    ASSERT_TRUE(read_crossword_db(file, db, reason)) << reason;
    ASSERT_EQ(cols, db.width);
    ASSERT_EQ(rows, db.height);

    // Blocks, the first letter of each square, and the numbers of gridnums.
    const rapidjson::Value& grid = *member(doc, "grid");
    const rapidjson::Value& numbers = *member(doc, "gridnums");
    for (int i = 0; i < cols * rows; ++i) {
      const auto at = static_cast<rapidjson::SizeType>(i);
      const std::string square = text(grid[at]);
      const auto number = static_cast<unsigned char>(db.numbers[static_cast<std::size_t>(i)]);
      if (square == ".") {
        EXPECT_EQ(0xFF, number) << i;
        continue;
      }
      EXPECT_EQ(square[0], db.solution[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(numbers[at].GetInt(), number) << i;
    }

    // Each clue "N. text" is the entry N of its direction, and its answer is the word at N.
    const rapidjson::Value& clues = *member(doc, "clues");
    const rapidjson::Value& answers = *member(doc, "answers");
    for (const bool across : {true, false}) {
      const rapidjson::Value& list = *member(clues, across ? "across" : "down");
      const rapidjson::Value& words = *member(answers, across ? "across" : "down");
      ASSERT_EQ(list.Size(), words.Size());
      for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
        const std::string clue = text(list[k]);
        const std::size_t dot = clue.find(". ");
        ASSERT_NE(std::string::npos, dot) << clue;
        const int number = std::stoi(clue.substr(0, dot));
        const ClueEntry* entry = entry_numbered(across ? db.across : db.down, static_cast<unsigned>(number));
        ASSERT_NE(nullptr, entry) << clue;
        const std::string label = std::to_string(number) + (across ? "A. " : "D. ");
        EXPECT_TRUE(entry->text.starts_with(label)) << entry->text;
        // Plain ASCII clues come through as they are.
        const std::string rest = clue.substr(dot + 2);
        if (rest.find_first_of("&<\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\xC2\xC3\xE2") ==
            std::string::npos) {
          EXPECT_EQ(label + rest, entry->text);
        }
        EXPECT_TRUE(reads(text(words[k]), word_in_grid(doc, number, across, cols, rows))) << clue;
      }
    }
  }
}

TEST(SamplesXwordInfo, SavedErrorPagesAreRefused) {
  const std::string bad = std::string(SAMPLES) + "/xwordinfo/bad";
  if (!file_exists(bad)) GTEST_SKIP() << "no sample files at " << bad;
  expect_each_refused(bad, "This probably isn't a crossword JSON file: not JSON. Aborting");
}

}  // namespace
