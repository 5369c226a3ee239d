// kestrel-show --json on real files: the README's jq example over the converted examples, and
// every real sample that converts, read back with jq and against the puzzle file itself.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "puz_builder.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const char* const JQ = "/usr/bin/jq";

// Runs the shell command `command` in `dir` with kestrel-show's directory first on PATH.
RunResult run_shell(const std::string& command, const std::string& dir) {
  const std::string bin = fs::path(KESTREL_SHOW_EXE).parent_path().string();
  return run_program("/bin/sh", {"-c", "PATH=\"$0:$PATH\"; " + command, bin}, dir);
}

rapidjson::Document parsed(const std::string& json) {
  rapidjson::Document doc;
  doc.Parse(json.c_str());
  return doc;
}

// The command the README and the manual page give for the titles of a folder of databases.
TEST(ShowJson, TheReadmeCommandListsTheTitlesOfAFolder) {
  if (!file_exists(JQ)) GTEST_SKIP() << "no jq";
  ScratchDir dir;
  for (const char* example : {"jan05.puz", "heart.cwe", "usatoday_mini.txt", "times-two.htm"}) {
    write_file(dir / example, read_file(std::string(EXAMPLES) + "/" + example));
    ASSERT_EQ(0, run_kestrel({example}, dir.path()).status) << example;
  }
  const RunResult r = run_shell("for f in *.pdb; do kestrel-show --json \"$f\"; done | jq -r .title", dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("heart\nJanuary 5 Mini\nTimes Two 4,107\nKestrel Mini\n", r.out);
}

// Every sample that converts (the failures are for the importers' own tests) gives JSON that jq
// and RapidJSON read, with a grid of the size it states and the title the text view shows.
TEST(ShowJson, EverySampleThatConvertsReadsBack) {
  const fs::path samples = SAMPLES;
  if (!fs::is_directory(samples)) GTEST_SKIP() << "no sample files at " << samples;
  const bool have_jq = file_exists(JQ);
  int shown = 0;
  for (const auto& entry : fs::recursive_directory_iterator(samples)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    if (entry.path().parent_path().filename() == "bad") continue;
    SCOPED_TRACE(entry.path().string());
    ScratchDir dir;
    if (run_kestrel({entry.path().string(), dir / "s.pdb"}).status != 0) continue;
    ++shown;
    const RunResult json = run_kestrel_show({"--json", "s.pdb"}, dir.path());
    ASSERT_EQ(0, json.status) << json.err;
    const rapidjson::Document doc = parsed(json.out);
    ASSERT_FALSE(doc.HasParseError());
    const int width = doc["width"].GetInt();
    ASSERT_EQ(doc["height"].GetInt(), static_cast<int>(doc["grid"].Size()));
    ASSERT_EQ(doc["height"].GetInt(), static_cast<int>(doc["numbers"].Size()));
    for (const auto& row : doc["grid"].GetArray()) {
      // Count characters, not bytes: a letter may take more than one byte in UTF-8.
      int characters = 0;
      for (const char ch : std::string_view(row.GetString(), row.GetStringLength())) characters += (ch & 0xC0) != 0x80;
      EXPECT_EQ(width, characters);
    }
    for (const auto& row : doc["numbers"].GetArray()) EXPECT_EQ(width, static_cast<int>(row.Size()));
    const RunResult text = run_kestrel_show({"s.pdb"}, dir.path());
    const std::string title_line = text.out.substr(0, text.out.find('\n'));
    if (title_line.find('\\') == std::string::npos) {  // no escapes to undo
      EXPECT_EQ("Title: " + std::string(doc["title"].GetString()), title_line);
    }
    if (have_jq) {
      write_file(dir / "s.json", json.out);
      EXPECT_EQ(0, run_program(JQ, {"-e", ".grid | length >= 0", "s.json"}, dir.path()).status);
    }
  }
  EXPECT_GT(shown, 0);
}

// The binary puzzle samples against their own bytes: size, blocks, letters (none when the solution
// is scrambled), and one clue for each string the file holds past its three heading strings.
TEST(ShowJson, RealBinaryPuzzlesMatchTheirFiles) {
  const std::string samples = SAMPLES;
  if (!file_exists(samples + "/puz")) GTEST_SKIP() << "no sample files at " << samples;
  for (const char* file : {"nyt_nov0596.puz", "nyt_v1_4.puz", "nyt_locked.puz"}) {
    SCOPED_TRACE(file);
    ScratchDir dir;
    const std::string puz = read_file(samples + "/puz/" + file);
    ASSERT_EQ(0, run_kestrel({samples + "/puz/" + file, dir / "s.pdb"}).status);
    const RunResult json = run_kestrel_show({"--json", "s.pdb"}, dir.path());
    ASSERT_EQ(0, json.status);
    const rapidjson::Document doc = parsed(json.out);
    ASSERT_FALSE(doc.HasParseError());
    const int width = static_cast<unsigned char>(puz[44]);
    const int height = static_cast<unsigned char>(puz[45]);
    const bool scrambled = puz[50] != 0 || puz[51] != 0;
    EXPECT_EQ(width, doc["width"].GetInt());
    EXPECT_EQ(height, doc["height"].GetInt());
    for (int row = 0; row < height; ++row) {
      std::string expected;
      for (int col = 0; col < width; ++col) {
        const char letter = puz[52 + row * width + col];
        expected += letter == '.' ? '#' : scrambled ? ' ' : letter;
      }
      EXPECT_EQ(expected, doc["grid"][row].GetString()) << "row " << row;
    }
    EXPECT_EQ(!scrambled, doc["solution_given"].GetBool());
    const int clue_count = static_cast<unsigned char>(puz[46]) | static_cast<unsigned char>(puz[47]) << 8;
    EXPECT_EQ(clue_count, static_cast<int>(doc["across"].Size() + doc["down"].Size()));
    const std::size_t strings = 52 + 2 * static_cast<std::size_t>(width) * height;
    const std::string title = puz.substr(strings, puz.find('\0', strings) - strings);
    EXPECT_EQ(0u, title.rfind(doc["title"].GetString(), 0)) << "a title the record cuts short is the file's start";
  }
}

// A binary puzzle's Windows-1252 texts go into the database as they are, and both views show the
// characters: the text view with escapes only for bytes that stand for none, JSON losing nothing.
TEST(ShowJson, WindowsTextsShowAsTheirCharactersInBothViews) {
  PuzContents puzzle = three_by_three_puz();
  puzzle.strings[0] = "Caf\xE9 \x93Q\x94 \xA9\x81";
  puzzle.strings.back() = "It\x92s \x96 three";
  ScratchDir dir;
  write_file(dir / "t.puz", make_puz(puzzle));
  ASSERT_EQ(0, run_kestrel({"t.puz"}, dir.path()).status);

  const RunResult text = run_kestrel_show({"t.pdb"}, dir.path());
  EXPECT_EQ(0u, text.out.rfind("Title: Caf\u00E9 \u201CQ\u201D \u00A9\\x81\n", 0));
  EXPECT_NE(std::string::npos, text.out.find("   3  3A. It\u2019s \u2013 three\n"));

  const RunResult json = run_kestrel_show({"--json", "t.pdb"}, dir.path());
  const rapidjson::Document doc = parsed(json.out);
  ASSERT_FALSE(doc.HasParseError());
  EXPECT_STREQ("Caf\u00E9 \u201CQ\u201D \u00A9\xC2\x81", doc["title"].GetString());
  EXPECT_STREQ("3A. It\u2019s \u2013 three", doc["across"][0]["text"].GetString());
}

}  // namespace
