// Across Lite text files converted by the real program: known by their first line, whatever
// their name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/convert_bytes.h"
#include "mini_db.h"
#include "test_support.h"

namespace {

const std::string MINI =
    "<ACROSS PUZZLE V2>\r\n<TITLE>\r\n\tMini\r\n<AUTHOR>\r\n\tAnn\r\n<COPYRIGHT>\r\n\t2024\r\n<SIZE>\r\n\t3x3\r\n"
    "<GRID>\r\n\tCA1\r\n\ta.O\r\n\tBED\r\n<REBUS>\r\n\tMARK;\r\n\t1:TEE:T\r\n"
    "<ACROSS>\r\n\tPet\r\n\tBunk\r\n<DOWN>\r\n\tTaxi\r\n\tFox in old usage\r\n<NOTEPAD>\r\n\tSolve it\r\n\t  \r\n\tquickly";

// The notepad's lines take the notes line in the place of the creator; the circled square (a
// lower-case letter under MARK) and the square holding TEE are told of, as the handheld shows neither.
TEST(AcrossLiteCli, ConvertsAFileByteForByte) {
  ScratchDir dir;
  write_file(dir / "mini.txt", MINI);
  const RunResult r = run_kestrel({"mini.txt"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("1 square is circled, which the handheld cannot show.\n"
            "1 square holds more than one letter; only the first was kept.\n",
            r.err);
  EXPECT_EQ((std::vector<std::string>{"mini.pdb", "mini.txt"}), list_dir(dir.path()));
  EXPECT_EQ(mini_db("Solve it quickly"), read_file(dir / "mini.pdb"));
}

TEST(AcrossLiteCli, KnownByItsFirstLineAfterAnyBlankLines) {
  // Far more blank lines than the first look at a file reads, and a name of no format.
  ScratchDir dir;
  write_file(dir / "puzzle", "\xEF\xBB\xBF" + std::string(5000, '\n') + "  \t\n" + MINI);
  const RunResult r = run_kestrel({"puzzle"}, dir.path());
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(file_exists(dir / "puzzle.pdb"));
}

// A file whose first 16 MiB leave its kind open is over the size limit whatever follows: refused
// as too large, by the program and by the in-memory conversion of the web page alike.
TEST(AcrossLiteCli, AFileWhoseFirst16MiBLeaveItsKindOpenIsTooLarge) {
  constexpr std::size_t MIB = 1024 * 1024;
  struct Case {
    const char* name;
    std::string input;
    std::string err;
  };
  const Case cases[] = {
      {"big", std::string(25 * MIB, ' ') + "\n" + MINI, "File too large: big\n"},
      {"blank", std::string(17 * MIB, '\n') + "not a puzzle", "File too large: blank\n"},
      {"tag.txt", "<ACROSS PUZZLE V2>" + std::string(17 * MIB, '\t') + "\n", "File too large: tag.txt\n"},
      {"over", std::string(16 * MIB + 1, '\n'), "File too large: over\n"},
      // Told within the limit: what the file is decides, as for any other.
      {"exact", std::string(16 * MIB, '\n'), "Unrecognized file type 0.\n"},
      {"other", std::string(MIB, '\n') + "not a puzzle" + std::string(16 * MIB, ' '), "Unrecognized file type 0.\n"},
      {"late", std::string(MIB, '\n') + MINI + std::string(16 * MIB, ' '), "File too large: late\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file(dir / c.name, c.input);
    const RunResult r = run_kestrel({c.name}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ((std::vector<std::string>{c.name}), list_dir(dir.path()));

    std::string database;
    Messages messages;
    EXPECT_EQ(-1, convert_bytes(c.name, c.input, database, messages));
    EXPECT_EQ(c.err, stderr_text(messages));
  }
}

TEST(AcrossLiteCli, ARefusalIsOneLineAndLeavesTheOutputAsItWas) {
  ScratchDir dir;
  std::string bad = MINI;
  bad.replace(bad.find("\tBunk\r\n"), 7, "");
  write_file(dir / "bad.txt", bad);
  write_file(dir / "out.pdb", "old");
  const RunResult r = run_kestrel({"bad.txt", "out.pdb"}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("The grid has 2 across words but the file gives 1 across clues. Aborting\n", r.err);
  EXPECT_EQ("old", read_file(dir / "out.pdb"));
  EXPECT_EQ((std::vector<std::string>{"bad.txt", "out.pdb"}), list_dir(dir.path()));
}

}  // namespace
