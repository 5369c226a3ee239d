#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace std::string_literals;

const std::string TINY_LINE_1 = "USA Today Crossword \"Tiny\"\n";
const std::string TINY_REST =
    "3,2\n1,2,0\n3,0,-1\nc,a,t\no,n,\nA,1,Pet that purrs\nA,3,<i>Atop</i>\nD,1,Corn holder\nD,2, Article\n";

std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// The database for the Tiny puzzle, field by field.
std::string tiny_database() {
  std::string db;
  db += "Tiny" + zeros(28);                          // database name
  db += zeros(4);                                    // attributes, version
  db += "\xAE\x44\xD1\x06\xAE\x44\xD1\x06"s;          // created, modified
  db += zeros(16);                                   // backup, modification number, app-info, sort-info
  db += "DATaXWrd";
  db += zeros(8);                                    // unique-ID seed, next record list
  db += "\x00\x01"s;                                 // one record
  db += "\x00\x00\x00\x58" "\x40" "\x6F\x80\x00"s;   // at offset 88, dirty, unique ID
  db += zeros(2);                                    // gap
  db += "\x00\x01\x01\x00"s;                         // lead words
  db += "Tiny" + zeros(28);                          // title
  db += TINY_LINE_1 + zeros(80 - TINY_LINE_1.size());  // notes: line 1 with its LF
  db += "\x00\x03\x00\x02"s;                         // width 3, height 2
  db += "\x01\x02\x00\x03\x00\xFF"s;                 // numbers
  db += "CATON ";                                    // solution
  db += "      ";                                    // fill
  db += "\xFD 1A. Pet that purrs\0\0 3A. Atop\0"s;
  db += "\xFE 1D. Corn holder\0 2D. Article\0\xFF"s;
  return db;
}

TEST(UsaTodayCli, WorkedExampleConvertsByteForByte) {
  ScratchDir dir;
  write_file(dir / "tiny.txt", TINY_LINE_1 + TINY_REST);
  const RunResult r = run_kestrel({"tiny.txt"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("Tiny\n", r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(tiny_database(), read_file(dir / "tiny.pdb"));
}

TEST(UsaTodayCli, ReadsTheFileInTextMode) {
  // CR bytes are dropped and a Ctrl-Z ends the input.
  std::string text;
  for (char c : TINY_LINE_1 + TINY_REST) {
    if (c == '\n') text += '\r';
    text += c;
  }
  text += "\x1A" "A,9,after the end\n";
  ScratchDir dir;
  write_file(dir / "tiny.txt", text);
  const RunResult r = run_kestrel({"tiny.txt", "out.pdb"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("Tiny\n", r.out);
  EXPECT_EQ(tiny_database(), read_file(dir / "out.pdb"));
}

TEST(UsaTodayCli, RefusalsLeaveNoOutput) {
  struct Case {
    std::string text;
    std::string err;
  };
  const Case cases[] = {
      {"USA Today Crossword \"T\"\n101,1\n1\na\n", "Puzzle size out of range. Aborting\n"},
      {"USA Today Crossword \"T\"\n65541,2\n1\n2\na\nb\n", "Puzzle size out of range. Aborting\n"},
      {"USA Today Crossword \"T\"\n2,2\n1,2\n3,4\na,b\n", "File ends inside the grid. Aborting\n"},
      {"USA Today Crossword \"T\"", "File ends inside the grid. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDir dir;
    write_file(dir / "bad.txt", c.text);
    const RunResult r = run_kestrel({"bad.txt"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("T\n", r.out);
    EXPECT_EQ(std::vector<std::string>{"bad.txt"}, list_dir(dir.path()));
  }
}

TEST(UsaTodayCli, ExamplePuzzleConverts) {
  const std::filesystem::path example =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "usatoday_mini.txt";
  ScratchDir dir;
  write_file(dir / "mini.txt", read_file(example.string()));
  const RunResult r = run_kestrel({"mini.txt"}, dir.path());
  ASSERT_EQ(0, r.status);
  EXPECT_EQ("Kestrel Mini\n", r.out);
  EXPECT_EQ("", r.err);
  const std::string db = read_file(dir / "mini.pdb");
  ASSERT_EQ(208u + 48u, db.find('\xFD'));
  EXPECT_EQ("\x00\x04\x00\x04"s, db.substr(204, 4));
  EXPECT_EQ("\x01\x02\x03\xFF\x04\x00\x00\x05\x06\x00\x00\x00\xFF\x07\x00\x00"s, db.substr(208, 16));
  EXPECT_EQ("CAT AREABEAR ART" + std::string(16, ' '), db.substr(224, 32));
  EXPECT_EQ(
      "\xFD 1A. Feline pet\0\0\0 4A. Region, zone\0\0 6A. Grizzly\0 7A. Painting or sculpture\0"
      "\xFE 1D. Taxi\0 2D. Zone\0 3D. Drop from the eye\0\0 5D. Craft\0\xFF"s,
      db.substr(256));
}

// Every database written reads back in kestrel-show, whatever order the clue lines come in.
TEST(UsaTodayCli, DatabasesWithoutAnAcrossLineReadBack) {
  const std::string grid = "USA Today \"T\"\n2,2\n1,2\n3,0\na,b\nc,d\n";
  const char* const clue_parts[] = {
      "D,1,Down only\nD,2,Two\n",        // no across line at all
      "Heading,1,x\nD,1,Down\n",         // a clue of neither direction first
      "",                                  // no clues
  };
  for (const char* clues : clue_parts) {
    SCOPED_TRACE(clues);
    ScratchDir dir;
    write_file(dir / "t.txt", grid + clues);
    ASSERT_EQ(0, run_kestrel({"t.txt"}, dir.path()).status);
    const RunResult shown = run_kestrel_show({"t.pdb"}, dir.path());
    EXPECT_EQ(0, shown.status) << shown.err;
    EXPECT_EQ("", shown.err);
  }
}

// The title shown on standard output is part of a successful run: when it cannot be written, the
// run fails and the output path keeps what it held.
TEST(UsaTodayCli, TitleThatCannotBeShownFailsTheRun) {
  ScratchDir dir;
  write_file(dir / "tiny.txt", TINY_LINE_1 + TINY_REST);
  write_file(dir / "tiny.pdb", "old");
  const std::string command = "cd '" + dir.path() + "' && '" KESTREL_EXE "' tiny.txt >/dev/full 2>err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(1, WEXITSTATUS(status));
  EXPECT_EQ("Couldn't write standard output\n", read_file(dir / "err"));
  EXPECT_EQ("old", read_file(dir / "tiny.pdb"));
  EXPECT_EQ((std::vector<std::string>{"err", "tiny.pdb", "tiny.txt"}), list_dir(dir.path()));
}

}  // namespace
