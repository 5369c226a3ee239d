// kestrel-show --ipuz on real puzzles: each example and real sample is converted, written out as
// an ipuz file, and that file converted again. The second database has the first one's size,
// blocks, numbers, letters and clue texts, and the ipuz file is one any reader of the format
// takes: strict JSON in UTF-8 with the fields the format requires.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pdb/crossword_record.h"
#include "pdb/pdb_reader.h"
#include "show/clue_label.h"
#include "show/render.h"
#include "db_builder.h"
#include "samples_support.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The ipuz file holds the fields the format requires, as the format gives them.
void expect_ipuz_shape(const rapidjson::Document& doc, const CrosswordDb& db) {
  ASSERT_TRUE(doc.IsObject());
  ASSERT_TRUE(doc.HasMember("version") && doc["version"].IsString());
  EXPECT_STREQ("http://ipuz.org/v2", doc["version"].GetString());
  ASSERT_TRUE(doc.HasMember("kind") && doc["kind"].IsArray() && doc["kind"].Size() == 1);
  EXPECT_STREQ("http://ipuz.org/crossword#1", doc["kind"][0].GetString());
  ASSERT_TRUE(doc.HasMember("dimensions") && doc["dimensions"].IsObject());
  EXPECT_EQ(db.width, doc["dimensions"]["width"].GetInt());
  EXPECT_EQ(db.height, doc["dimensions"]["height"].GetInt());
  EXPECT_STREQ("#", doc["block"].GetString());
  EXPECT_EQ(0, doc["empty"].GetInt());
  for (const char* grid : {"puzzle", "solution"}) {
    if (!doc.HasMember(grid)) continue;
    ASSERT_TRUE(doc[grid].IsArray());
    ASSERT_EQ(static_cast<unsigned>(db.height), doc[grid].Size()) << grid;
    for (const auto& row : doc[grid].GetArray()) ASSERT_EQ(static_cast<unsigned>(db.width), row.Size()) << grid;
  }
  ASSERT_TRUE(doc.HasMember("puzzle"));
  ASSERT_TRUE(doc["clues"]["Across"].IsArray());
  ASSERT_TRUE(doc["clues"]["Down"].IsArray());
}

// A text with its blanks as an HTML reader sees them, which is how kestrel reads ipuz texts: each
// run of spaces, tabs and line ends one space, none at either end. (A Times clue keeps the line
// end of its page; a title cut to its field may end in a space.)
std::string as_html_reads(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += ch;
  }
  return out;
}

// The clue texts of a section by number, each without the label that names its own entry.
std::vector<std::pair<unsigned, std::string>> clues_of(std::string_view section, char letter) {
  std::vector<std::pair<unsigned, std::string>> clues;
  for_each_entry(section, [&](const ClueEntry& e) {
    clues.emplace_back(e.number, as_html_reads(clue_without_label(e.text, e.number, letter)));
  });
  return clues;
}

// A square's letter as ipuz carries it: A..Z, else none.
std::string letters_of(const CrosswordDb& db) {
  std::string letters(db.solution);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const bool block = static_cast<unsigned char>(db.numbers[i]) == CELL_BLOCK;
    if (block || letters[i] < 'A' || letters[i] > 'Z') letters[i] = ' ';
  }
  return letters;
}

TEST(IpuzOut, EveryPuzzleGoesRoundThroughIpuz) {
  int round_trips = 0;
  for (const std::string& dir_name : ROUND_TRIP_FOLDERS) {
    if (!fs::is_directory(dir_name)) {
      std::cout << "[  SKIPPED ] no puzzles at " << dir_name << "\n";
      continue;
    }
    for (const fs::path& source : puzzles_in(dir_name)) {
      SCOPED_TRACE(source.string());
      ScratchDir dir;
      const RunResult first = run_kestrel({source.string(), dir / "first.pdb"});
      ASSERT_EQ(0, first.status) << first.err;
      // A record keeps no bars, so the ipuz written from it cannot start the words its bars start:
      // those words' clues are left out when it is read again. Such puzzles cannot come back whole.
      if (first.err.find("Bars between squares cannot be shown") != std::string::npos) continue;
      const RunResult shown = run_kestrel_show({"first.pdb", "--ipuz", "round.ipuz"}, dir.path());
      ASSERT_EQ(0, shown.status) << shown.err;
      const RunResult second = run_kestrel({"round.ipuz", "second.pdb"}, dir.path());
      ASSERT_EQ(0, second.status) << second.err;

      const std::string first_file = read_file(dir / "first.pdb");
      const std::string second_file = read_file(dir / "second.pdb");
      CrosswordDb a;
      CrosswordDb b;
      std::string reason;
      ASSERT_TRUE(read_crossword_db(first_file, a, reason)) << reason;
      ASSERT_TRUE(read_crossword_db(second_file, b, reason)) << reason;

      const std::string ipuz = read_file(dir / "round.ipuz");
      rapidjson::Document doc;
      doc.Parse<rapidjson::kParseValidateEncodingFlag>(ipuz.data(), ipuz.size());
      ASSERT_FALSE(doc.HasParseError()) << "at " << doc.GetErrorOffset();
      expect_ipuz_shape(doc, a);

      EXPECT_EQ(a.width, b.width);
      EXPECT_EQ(a.height, b.height);
      EXPECT_EQ(a.numbers, b.numbers);  // blocks and numbers
      EXPECT_EQ(letters_of(a), letters_of(b));
      EXPECT_EQ(clues_of(a.across_entries, 'A'), clues_of(b.across_entries, 'A'));
      EXPECT_EQ(clues_of(a.down_entries, 'D'), clues_of(b.down_entries, 'D'));
      // No label comes back twice: the second database's entries carry the importer's label and
      // then the text without its own ("1A. Organ", never "1A. 1 Organ").
      for (const auto& [section, letter] : {std::pair{b.across_entries, 'A'}, std::pair{b.down_entries, 'D'}}) {
        const auto first = clues_of(letter == 'A' ? a.across_entries : a.down_entries, letter);
        for_each_entry(section, [&, letter = letter](const ClueEntry& e) {
          const std::string label = std::to_string(e.number) + letter + ". ";
          const auto want =
              std::find_if(first.begin(), first.end(), [&](const auto& c) { return c.first == e.number; });
          ASSERT_NE(first.end(), want) << e.text;
          EXPECT_EQ(as_html_reads(label + want->second), as_html_reads(e.text));
        });
      }
      EXPECT_EQ(as_html_reads(a.title), as_html_reads(b.title));
      ++round_trips;
    }
  }
  if (round_trips == 0) GTEST_SKIP() << "no puzzles found";
}

// Texts that look like markup come back as they stand: the ipuz file writes them as HTML text.
TEST(IpuzOut, MarkupCharactersComeBackAsWritten) {
  ScratchDir dir;
  std::string db = hand_made_db();
  db.replace(db.find("Feline"), 6, "R&B <i>me</i> &amp; you");
  write_file(dir / "a.pdb", db);
  ASSERT_EQ(0, run_kestrel_show({"a.pdb", "--ipuz", "a.ipuz"}, dir.path()).status);
  const RunResult back = run_kestrel({"a.ipuz", "b.pdb"}, dir.path());
  ASSERT_EQ(0, back.status) << back.err;
  const RunResult shown = run_kestrel_show({"b.pdb"}, dir.path());
  EXPECT_NE(std::string::npos, shown.out.find("   1  1A. R&B <i>me</i> &amp; you\n")) << shown.out;
}

// The files come first: when one cannot be written, neither is put in place and nothing is printed.
TEST(IpuzOut, AFileThatCannotBeWrittenKeepsEveryFileAsItWas) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  write_file(dir / "old.ipuz", "older puzzle");
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {
      {{"a.pdb", "--svg", "new.svg", "--ipuz", "/dev/full"}, "Couldn't write file /dev/full\n"},
      {{"a.pdb", "--ipuz", "no/such/dir.ipuz", "--svg", "new.svg"}, "Couldn't open file no/such/dir.ipuz for write\n"},
      {{"a.pdb", "--ipuz", "a.pdb"}, "Couldn't open file a.pdb for write\n"},
      {{"a.pdb", "--svg", "old.ipuz", "--ipuz", "old.ipuz"}, "--svg and --ipuz name the same file\nUsage: kestrel-show FILE.pdb [--json] [--svg OUT.svg] [--ipuz OUT.ipuz] [--puz OUT.puz]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const RunResult r = run_kestrel_show(c.args, dir.path());
    EXPECT_NE(0, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ((std::vector<std::string>{"a.pdb", "old.ipuz"}), list_dir(dir.path()));
    EXPECT_EQ("older puzzle", read_file(dir / "old.ipuz"));
  }
  const RunResult ok = run_kestrel_show({"a.pdb", "--ipuz", "old.ipuz", "--svg", "new.svg"}, dir.path());
  EXPECT_EQ(0, ok.status);
  EXPECT_EQ(0u, ok.out.rfind("Title: Tiny\n", 0));
  EXPECT_EQ(0u, read_file(dir / "old.ipuz").rfind("{\"version\":\"http://ipuz.org/v2\"", 0));
  EXPECT_TRUE(file_exists(dir / "new.svg"));
}

// One file named two ways, or through a link, is one file asked for twice: a usage error that
// leaves every file as it was.
TEST(IpuzOut, OneFileNamedTwoWaysIsAUsageError) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  write_file(dir / "old.ipuz", "older puzzle");
  ASSERT_EQ(0, symlink("old.ipuz", (dir / "link.svg").c_str()));
  ASSERT_EQ(0, mkdir((dir / "sub").c_str(), 0777));
  const std::vector<std::string> cases[] = {
      {"a.pdb", "--svg", "old.ipuz", "--ipuz", "./old.ipuz"},
      {"a.pdb", "--svg", "link.svg", "--ipuz", "old.ipuz"},
      {"a.pdb", "--svg", "sub/../new", "--ipuz", "new"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[2] + " " + args[4]);
    const RunResult r = run_kestrel_show(args, dir.path());
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("--svg and --ipuz name the same file\nUsage: kestrel-show FILE.pdb [--json] [--svg OUT.svg] [--ipuz OUT.ipuz] [--puz OUT.puz]\n", r.err);
    EXPECT_EQ((std::vector<std::string>{"a.pdb", "link.svg", "old.ipuz", "sub"}), list_dir(dir.path()));
    EXPECT_EQ("older puzzle", read_file(dir / "old.ipuz"));
  }
}

}  // namespace
