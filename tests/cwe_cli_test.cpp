// CWE grid files converted by the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace std::string_literals;

std::string cwe_file(unsigned width, unsigned height, const std::string& grid, const std::string& clues,
                     const std::string& rest_of_header = std::string(14, '\0')) {
  std::string file;
  file += static_cast<char>(width);
  file += static_cast<char>(height);
  return file + rest_of_header + grid + clues;
}

TEST(CweCli, ConvertsTheWorkedExampleByteForByte) {
  ScratchDir dir;
  write_file(dir / "example.cwe",
             cwe_file(3, 2, "CATON#",
                      "Clues\nACROSS\n1 Feline (3)\n3 Upon (2)\nDOWN\n1 Firm, briefly (2)\n2 Article (2)\n"));
  const RunResult r = run_kestrel({"example.cwe"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("", r.out);
  EXPECT_EQ((std::vector<std::string>{"example.cwe", "example.pdb"}), list_dir(dir.path()));

  const std::string expected =
      prologue("example") +
      "\x00\x01\x01\x00"s +                                                        // lead words
      "example" + std::string(25, '\0') +                                           // title
      "example   Imported from CWE format" + std::string(46, '\0') +               // notes
      "\x00\x03\x00\x02"s +                                                        // 3 x 2
      "\x01\x02\x00\x03\x00\xFF"s +                                                // numbers
      "CATON\0"s +                                                                 // solution
      "      " +                                                                   // fill
      "\xFD" "1 Feline (3)\0" "\0" "3 Upon (2)\0"s +                               // across
      "\xFE" "1 Firm, briefly (2)\0" "2 Article (2)\0" "\xFF"s;                    // down, end
  EXPECT_EQ(expected, read_file(dir / "example.pdb"));
}

TEST(CweCli, ReadsHeaderAndGridAsBinaryAndCluesAsText) {
  // 13 x 13: the size bytes are CRs. The unused header bytes and two grid squares hold CR and
  // Ctrl-Z too; in the grid they are black squares and nothing after them moves.
  std::string grid(169, 'E');
  grid[3] = '\x1A';
  grid[90] = '\r';
  const std::string header_rest = "\x1A\r\n\r" + std::string(10, '\0');
  ScratchDir dir;
  write_file(dir / "thirteen.cwe",
             cwe_file(13, 13, grid, "ACROSS\r\n1 First (3)\r\n2 Second\x1A\r\n3 Never read\r\n", header_rest));
  const RunResult r = run_kestrel({"thirteen.cwe"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);

  const std::string db = read_file(dir / "thirteen.pdb");
  ASSERT_EQ(208u + 3 * 169 + 1 + 12 + 9 + 1 + 1, db.size());  // no DOWN heading: an empty down section
  EXPECT_EQ("\x00\x0D\x00\x0D"s, db.substr(204, 4));
  const std::size_t numbers = 208;
  const std::size_t solution = numbers + 169;
  EXPECT_EQ('\xFF', db[numbers + 3]);
  EXPECT_EQ('\xFF', db[numbers + 90]);
  EXPECT_EQ('\0', db[solution + 3]);
  EXPECT_EQ('\0', db[solution + 90]);
  EXPECT_EQ(grid.substr(91), db.substr(solution + 91, 169 - 91));
  EXPECT_EQ("\xFD" "1 First (3)\0" "2 Second\0" "\xFE\xFF"s, db.substr(solution + 2 * 169));
}

TEST(CweCli, KeepsTheDirectoryPartInTitleAndNotes) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "sub");
  write_file(dir / "sub/quick.cwe", cwe_file(2, 1, "NO", "ACROSS\n1 Refusal (2)\n"));
  const RunResult r = run_kestrel({"sub/quick.cwe"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  const std::string db = read_file(dir / "sub/quick.pdb");
  ASSERT_GE(db.size(), 208u);
  EXPECT_EQ("sub/quick" + std::string(23, '\0'), db.substr(0, 32));
  EXPECT_EQ("sub/quick" + std::string(23, '\0'), db.substr(92, 32));
  EXPECT_EQ("sub/quick   Imported from CWE format" + std::string(44, '\0'), db.substr(124, 80));
}

TEST(CweCli, RefusesBadFilesLeavingNoOutput) {
  std::string crowded;  // fifteen "AA#" groups in each of 16 rows: 255 numbers
  for (int i = 0; i < 16 * 15; ++i) crowded += "AA#";
  struct Case {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"short header", "\x03\x02\0\0\0"s, "File ends inside the grid. Aborting\n"},
      {"too wide", cwe_file(51, 2, std::string(102, 'A'), "ACROSS\n1 x\n"),
       "This probably isn't a CWE file. Aborting\n"},
      {"too high", cwe_file(2, 200, std::string(400, 'A'), ""), "This probably isn't a CWE file. Aborting\n"},
      {"grid cut short", cwe_file(5, 5, std::string(24, 'A'), ""), "File ends inside the grid. Aborting\n"},
      {"too many numbers", cwe_file(45, 16, crowded, ""), "Too many clue numbers in the grid. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "bad.cwe", c.file);
    const RunResult r = run_kestrel({"bad.cwe"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.message, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(std::vector<std::string>{"bad.cwe"}, list_dir(dir.path()));
  }

  // A database already there from an earlier run is left as it was.
  ScratchDir dir;
  write_file(dir / "bad.cwe", cwe_file(60, 1, "", ""));
  write_file(dir / "bad.pdb", "earlier");
  const RunResult r = run_kestrel({"bad.cwe"}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("This probably isn't a CWE file. Aborting\n", r.err);
  EXPECT_EQ("earlier", read_file(dir / "bad.pdb"));
  EXPECT_EQ((std::vector<std::string>{"bad.cwe", "bad.pdb"}), list_dir(dir.path()));
}

TEST(CweCli, ConvertsTheExamplePuzzle) {
  ScratchDir dir;
  const std::filesystem::path examples = std::filesystem::path(FIXTURES).parent_path().parent_path() / "examples";
  const std::string example = read_file(examples / "heart.cwe");
  ASSERT_FALSE(example.empty());
  write_file(dir / "heart.cwe", example);
  const RunResult r = run_kestrel({"heart.cwe", "out.pdb"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  const std::string db = read_file(dir / "out.pdb");
  ASSERT_EQ(208u + 3 * 25, db.find('\xFD'));
  // A full 5 x 5 grid: 1 to 5 along the top, 6 to 9 down the left side.
  EXPECT_EQ("\x01\x02\x03\x04\x05\x06\0\0\0\0\x07\0\0\0\0\x08\0\0\0\0\x09\0\0\0\0"s, db.substr(208, 25));
  EXPECT_EQ("HEARTEMBERABUSERESINTREND", db.substr(233, 25));
  EXPECT_EQ("\xFD" "1 Organ that keeps time (5)\0" "\0\0\0\0" "6 Glowing"s, db.substr(283, 42));
  EXPECT_EQ("5 General drift (5)\0" "\xFF"s, db.substr(db.size() - 21));
}

// Every database written reads back in kestrel-show, whatever headings the clue part has.
TEST(CweCli, DatabasesWithMissingOrMisplacedHeadingsReadBack) {
  const char* const clue_parts[] = {
      "1 No headings at all\n",
      "DOWN\n1 Down first\nACROSS\n1 Across after\n",
      "ACROSS\n1 a\nACROSS\n2 b\nDOWN\n1 c\nDOWN\n2 d\n",
      "DOWN\n1 Down alone\n",
  };
  for (const char* clues : clue_parts) {
    SCOPED_TRACE(clues);
    ScratchDir dir;
    write_file(dir / "t.cwe", cwe_file(2, 2, "ABCD", clues));
    ASSERT_EQ(0, run_kestrel({"t.cwe"}, dir.path()).status);
    const RunResult shown = run_kestrel_show({"t.pdb"}, dir.path());
    EXPECT_EQ(0, shown.status) << shown.err;
    EXPECT_EQ("", shown.err);
  }
}

}  // namespace
