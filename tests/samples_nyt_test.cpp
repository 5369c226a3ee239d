// Real New York Times crosswords as the web player's JSON, kept outside the project; skipped where
// they are absent. Every expectation is read off the files themselves: each puzzle's size, blocks,
// letters, labels, clues and what it cannot keep; the archive's own rewrite of each Mini into an
// older shape (its grid, numbers and clue places); a maker's test in both shapes against the
// conversion of its expected JPZ.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"
#include "importers/json/import_nyt.h"
#include "importers/xml/import_jpz.h"
#include "samples_support.h"
#include "text/charset.h"
#include "text/cp1252_decode.h"
#include "text/markup.h"

namespace {

const std::string DIR = std::string(SAMPLES) + "/nyt/";

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const auto m = object.FindMember(name);
  return m == object.MemberEnd() ? nullptr : &m->value;
}

std::string text(const rapidjson::Value* v) {
  return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : "";
}

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); }

// A sample's bytes as the program reads a .json file: the few archive files in Windows-1252 read
// as such.
std::string json_of(const std::filesystem::path& path) {
  const std::string bytes = read_file(path.string());
  return is_valid_utf8(bytes) ? bytes : cp1252_decode(bytes);
}

const rapidjson::Value NO_VALUES(rapidjson::kArrayType);

// The elements of `list`, none when it is missing.
rapidjson::Value::ConstArray elements(const rapidjson::Value* list) {
  return (list != nullptr && list->IsArray() ? *list : NO_VALUES).GetArray();
}

bool is_block(const rapidjson::Value& cell) {
  const rapidjson::Value* type = member(cell, "type");
  return cell.ObjectEmpty() || (type != nullptr && (type->GetInt() == 0 || type->GetInt() == 4));
}

// What the file's squares and members call for, in the order the warnings are given.
std::string expected_warnings(const rapidjson::Value& top, const rapidjson::Value& puzzle) {
  int circled = 0;
  int shaded = 0;
  int several = 0;
  int no_letter = 0;
  bool other_answers = false;
  for (const rapidjson::Value& cell : (*member(puzzle, "cells")).GetArray()) {
    if (is_block(cell)) continue;
    const rapidjson::Value* type = member(cell, "type");
    circled += type != nullptr && type->GetInt() == 2;
    shaded += type != nullptr && type->GetInt() == 3;
    const std::string answer = text(member(cell, "answer"));
    const rapidjson::Value* more = member(cell, "moreAnswers");
    const rapidjson::Value* valid = more != nullptr ? member(*more, "valid") : nullptr;
    if (solution_letter(answer) != ' ') {
      several += holds_several_characters(answer);
      other_answers = other_answers || (valid != nullptr && !valid->Empty());
      continue;
    }
    bool found = false;
    for (const rapidjson::Value& v : elements(valid)) {
      if (solution_letter(text(&v)) == ' ') continue;
      several += holds_several_characters(text(&v));
      found = true;
      break;
    }
    no_letter += !found;
  }
  std::string want;
  if (circled != 0) want += plural(circled, " square is", " squares are") + " circled, which the handheld cannot show.\n";
  if (shaded != 0) want += plural(shaded, " square is", " squares are") + " shaded, which the handheld cannot show.\n";
  if (several != 0) want += plural(several, " square holds", " squares hold") + " more than one letter; only the first was kept.\n";
  if (no_letter != 0) want += plural(no_letter, " square holds", " squares hold") + " no letter A to Z, which the handheld cannot show.\n";
  const rapidjson::Value* overlays = member(puzzle, "overlays");
  if (overlays != nullptr && overlays->IsObject() && !overlays->ObjectEmpty()) want += "The puzzle's pictures are not kept.\n";
  if (other_answers) want += "The puzzle accepts other answers, which the handheld cannot show.\n";
  // The web player's note, else the first, is the notes line.
  const rapidjson::Value* notes = member(top, "notes");
  std::string note;
  for (const bool web_only : {true, false}) {
    for (const rapidjson::Value& n : elements(notes)) {
      const rapidjson::Value* web = member(*member(n, "platforms"), "web");
      if (note.empty() && (!web_only || (web != nullptr && web->IsTrue()))) note = clean_html_text(text(member(n, "text")));
    }
  }
  if (note.size() > 79) want += "The puzzle's instructions were cut to the 79 characters of the notes line.\n";
  return want;
}

// The clue number the file gives each square ("" for none), row-major.
std::vector<std::string> labels_of(const rapidjson::Value& puzzle) {
  std::vector<std::string> labels;
  for (const rapidjson::Value& cell : (*member(puzzle, "cells")).GetArray()) labels.push_back(text(member(cell, "label")));
  return labels;
}

TEST(SamplesNyt, RealCrosswordsConvertAsTheirFilesSay) {
  if (!file_exists(DIR)) GTEST_SKIP() << "no sample files at " << DIR;
  int checked = 0;
  for (const std::filesystem::path& path : puzzles_in(DIR)) {
    const std::string name = path.filename().string();
    if (name.find("Converted") != std::string::npos || path.extension() != ".json") continue;
    SCOPED_TRACE(name);
    const std::string json = json_of(path);
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    ASSERT_FALSE(doc.HasParseError());
    const bool page = member(doc, "gamePageData") != nullptr;
    const rapidjson::Value& puzzle = page ? *member(doc, "gamePageData") : (*member(doc, "body"))[0];
    const rapidjson::Value& top = page ? *member(puzzle, "meta") : static_cast<const rapidjson::Value&>(doc);
    const rapidjson::Value& dimensions = *member(puzzle, "dimensions");
    const int width = (*member(dimensions, page ? "columnCount" : "width")).GetInt();
    const int height = (*member(dimensions, page ? "rowCount" : "height")).GetInt();

    const Conversion c = convert(describe_nyt, json, "base");
    ASSERT_TRUE(c.ok) << c.messages;
    ++checked;
    EXPECT_EQ(expected_warnings(top, puzzle), c.messages);
    const std::string title = text(member(top, "title"));
    EXPECT_EQ(title.empty() ? "New York Times, " + text(member(top, "publicationDate")) : title, c.record.title);
    ASSERT_EQ(width, c.record.width);
    ASSERT_EQ(height, c.record.height);

    // Blocks, letters A to Z as they are, and the labels as the numbers.
    const rapidjson::Value& cells = *member(puzzle, "cells");
    const std::vector<std::string> labels = labels_of(puzzle);
    for (rapidjson::SizeType i = 0; i < cells.Size(); ++i) {
      const auto number = static_cast<unsigned char>(c.record.numbers[i]);
      if (is_block(cells[i])) {
        EXPECT_EQ(0xFF, number) << i;
        continue;
      }
      EXPECT_EQ(labels[i].empty() ? 0 : std::stoi(labels[i]), number) << i;
      const std::string answer = text(member(cells[i], "answer"));
      if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'Z') {
        EXPECT_EQ(answer[0], c.record.solution[i]) << i;
      }
    }

    // Each clue is the entry of its first square's label, in its list's direction; a plain
    // ASCII text comes through as it stands when it is the text read.
    for (const rapidjson::Value& list : elements(member(puzzle, "clueLists"))) {
      const bool across = text(member(list, "name")) == "Across";
      for (const rapidjson::Value& k : (*member(list, "clues")).GetArray()) {
        const rapidjson::Value& clue = (*member(puzzle, "clues"))[k.GetUint()];
        const std::string& label = labels[(*member(clue, "cells"))[0].GetUint()];
        const ClueEntry* entry = entry_numbered(across ? c.record.across : c.record.down, std::stoul(label));
        ASSERT_NE(nullptr, entry) << label;
        const std::string head = label + (across ? "A. " : "D. ");
        EXPECT_TRUE(entry->text.starts_with(head)) << entry->text;
        const rapidjson::Value& parts = *member(clue, "text");
        const std::string plain = parts.IsString() ? text(&parts) : text(member(parts[0], "plain"));
        if (!page && member(parts[0], "formatted") == nullptr &&
            plain.find_first_of("&<\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\xC2\xC3\xE2") == std::string::npos) {
          EXPECT_EQ(head + plain, entry->text);
        }
      }
    }
  }
  EXPECT_GE(checked, 13);
}

// The daily without clue lists: each clue under its first square's label, in its own direction.
TEST(SamplesNyt, ADailyWithoutClueListsPlacesEveryClue) {
  const std::string path = DIR + "0xe1f__ararat__library_src_test_res_nyt.json";
  if (!file_exists(path)) GTEST_SKIP() << "no sample file " << path;
  const std::string json = read_file(path);
  rapidjson::Document doc;
  doc.Parse(json.data(), json.size());
  const rapidjson::Value& puzzle = (*member(doc, "body"))[0];
  const std::vector<std::string> labels = labels_of(puzzle);
  const Conversion c = convert(describe_nyt, json);
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("Rebecca Goldstein / Will Shortz, \xA9 2022 The New York Times", c.record.notes);
  std::size_t across = 0;
  std::size_t down = 0;
  for (const rapidjson::Value& clue : (*member(puzzle, "clues")).GetArray()) {
    const bool is_across = text(member(clue, "direction")) == "Across";
    ++(is_across ? across : down);
    const std::string& label = labels[(*member(clue, "cells"))[0].GetUint()];
    const ClueEntry* entry = entry_numbered(is_across ? c.record.across : c.record.down, std::stoul(label));
    ASSERT_NE(nullptr, entry) << label;
    EXPECT_TRUE(entry->text.starts_with(label + (is_across ? "A. " : "D. "))) << entry->text;
  }
  EXPECT_EQ(across, c.record.across.size());
  EXPECT_EQ(down, c.record.down.size());
}

// The archive's rewrite of each Mini: the same blocks and answers (its digits are the squares'
// answers, which become the first letter of an accepted spelling here), the same number at the
// start of each clue, each clue under that number in its direction.
TEST(SamplesNyt, MinisMatchTheArchivesRewrite) {
  if (!file_exists(DIR)) GTEST_SKIP() << "no sample files at " << DIR;
  int compared = 0;
  for (const std::filesystem::path& path : puzzles_in(DIR)) {
    std::string name = path.filename().string();
    const std::size_t at = name.find("_Converted_");
    if (at == std::string::npos) continue;
    SCOPED_TRACE(name);
    const std::string rewrite_json = read_file(path.string());
    rapidjson::Document rewrite;
    rewrite.Parse(rewrite_json.data(), rewrite_json.size());
    ASSERT_FALSE(rewrite.HasParseError());
    const rapidjson::Value& data = *member(rewrite[0], "puzzle_data");
    const std::string original = json_of(path.parent_path() / name.replace(at, 11, "_Original_"));
    const Conversion c = convert(describe_nyt, original);
    ASSERT_TRUE(c.ok) << c.messages;
    ++compared;

    const rapidjson::Value& layout = *member(data, "layout");
    const rapidjson::Value& answers = *member(data, "answers");
    ASSERT_EQ(static_cast<std::size_t>(c.record.width * c.record.height), layout.Size());
    for (rapidjson::SizeType i = 0; i < layout.Size(); ++i) {
      EXPECT_EQ(layout[i].GetInt() == 0, c.record.numbers[i] == '\xFF') << i;
      const std::string answer = text(&answers[i]);
      if (!answer.empty() && answer[0] >= 'A' && answer[0] <= 'Z') {
        EXPECT_EQ(answer[0], c.record.solution[i]) << i;
      }
    }
    for (const char* direction : {"A", "D"}) {
      const std::vector<ClueEntry>& entries = direction[0] == 'A' ? c.record.across : c.record.down;
      const rapidjson::Value& clues = *member(*member(data, "clues"), direction);
      EXPECT_EQ(clues.Size(), entries.size());
      for (const rapidjson::Value& clue : clues.GetArray()) {
        const unsigned number = (*member(clue, "clueNum")).GetUint();
        EXPECT_EQ(number, static_cast<unsigned char>(c.record.numbers[(*member(clue, "clueStart")).GetUint()]));
        const ClueEntry* entry = entry_numbered(entries, number);
        ASSERT_NE(nullptr, entry) << number << direction;
        EXPECT_TRUE(entry->text.starts_with(std::to_string(number) + direction + ". ")) << entry->text;
      }
    }
  }
  EXPECT_GE(compared, 10);
}

// The maker's test, in both shapes, against its expected conversion: the same grid, numbers and
// clue places (its warnings are checked with the other samples). Texts differ where the rules
// differ: the title, the notes line, and a clue whose formatted text the handheld cannot show,
// which takes the plain text in the body shape.
TEST(SamplesNyt, BothShapesMatchTheExpectedConversion) {
  const std::string jpz = DIR + "jpd236__kotwords__src_commonTest_resources_nyt_test.jpz";
  if (!file_exists(jpz)) GTEST_SKIP() << "no sample file " << jpz;
  const Conversion expected = convert(describe_jpz, read_file(jpz));
  ASSERT_TRUE(expected.ok) << expected.messages;
  for (const char* file : {"jpd236__kotwords__src_commonTest_resources_nyt_test.json",
                           "jpd236__kotwords__src_commonTest_resources_nyt_test-api.json"}) {
    SCOPED_TRACE(file);
    const Conversion c = convert(describe_nyt, read_file(DIR + file));
    ASSERT_TRUE(c.ok) << c.messages;
    EXPECT_EQ(expected.record.numbers, c.record.numbers);
    EXPECT_EQ(expected.record.solution, c.record.solution);
    EXPECT_EQ("New York Times, 2020-01-08", c.record.title);
    EXPECT_EQ("Notepad text goes here.", c.record.notes);
    for (const bool across : {true, false}) {
      const std::vector<ClueEntry>& want = across ? expected.record.across : expected.record.down;
      const std::vector<ClueEntry>& got = across ? c.record.across : c.record.down;
      ASSERT_EQ(want.size(), got.size());
      for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(want[k].number, got[k].number);
        if (want[k].text.find('?') == std::string_view::npos) {
          EXPECT_EQ(want[k].text, got[k].text);
        }
      }
    }
  }
}

TEST(SamplesNyt, AnAcrosticIsRefused) {
  const std::string bad = DIR + "bad";
  if (!file_exists(bad)) GTEST_SKIP() << "no sample files at " << bad;
  for (const std::string& name : list_dir(bad)) {
    SCOPED_TRACE(name);
    DescribedPuzzle puzzle;
    bool ok = true;
    EXPECT_EQ("This probably isn't a New York Times crossword: it has no grid of squares (an acrostic or another "
              "variety puzzle). Aborting\n",
              refusal_of(describe_nyt, read_file(bad + "/" + name), puzzle, ok));
    EXPECT_FALSE(ok);
  }
}

}  // namespace
