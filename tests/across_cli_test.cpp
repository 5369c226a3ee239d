// Across Lite text files converted by the real program: known by their first line, whatever
// their name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace std::string_literals;

// A 3 x 3 puzzle with a black square in the middle. The rebus entry makes the '1' in the first row
// stand for TEE with T as its letter, and the "Pet" clue carries markup. The last line has no line
// end, so reading up to the end of the file is covered too.
const std::string MINI =
    "<ACROSS PUZZLE V2>\r\n<TITLE>\r\n\tMini\r\n<AUTHOR>\r\n\tAnn\r\n<COPYRIGHT>\r\n\t2024\r\n<SIZE>\r\n\t3x3\r\n"
    "<GRID>\r\n\tCA1\r\n\ta.O\r\n\tBED\r\n<REBUS>\r\n\tMARK;\r\n\t1:TEE:T\r\n"
    "<ACROSS>\r\n\t<i>Pet</i>\r\n\tBunk\r\n<DOWN>\r\n\tTaxi\r\n\tFox in old usage\r\n<NOTEPAD>\r\n\tNot kept";

TEST(AcrossCli, ConvertsAFileByteForByte) {
  ScratchDir dir;
  write_file(dir / "mini.txt", MINI);
  const RunResult r = run_kestrel({"mini.txt"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("", r.out);
  EXPECT_EQ((std::vector<std::string>{"mini.pdb", "mini.txt"}), list_dir(dir.path()));

  // The fields are padded to fixed sizes: the title to 4 + 28 = 32 bytes and the notes to 11 + 69
  // = 80. The `s` suffix keeps embedded NULs, and literals are split after "\xFD" and "\0" so that
  // the clue number is not read as part of the escape.
  const std::string expected = prologue("Mini") +
                               "\x00\x01\x01\x00"s +                                  // lead words
                               "Mini" + std::string(28, '\0') +                        // title
                               "Ann, \xA9 2024" + std::string(69, '\0') +             // notes
                               "\x00\x03\x00\x03"s +                                  // 3 x 3
                               "\x01\x00\x02\x00\xFF\x00\x03\x00\x00"s +              // numbers
                               "CATA\0OBED"s +                                        // solution
                               "         " +                                          // fill
                               "\xFD" "1A. Pet\0" "\0" "3A. Bunk\0"s +                // across
                               "\xFE" "1D. Taxi\0" "2D. Fox in old usage\0" "\xFF"s;  // down, end
  EXPECT_EQ(expected, read_file(dir / "mini.pdb"));
}

TEST(AcrossCli, KnownByItsFirstLineAfterAnyBlankLines) {
  // Far more blank lines than the first look at a file reads, and a name of no format.
  ScratchDir dir;
  // The input opens with a UTF-8 byte order mark, and its last blank line holds spaces and a tab,
  // so neither may hide the first real line.
  write_file(dir / "puzzle", "\xEF\xBB\xBF" + std::string(5000, '\n') + "  \t\n" + MINI);
  const RunResult r = run_kestrel({"puzzle"}, dir.path());
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(file_exists(dir / "puzzle.pdb"));
}

TEST(AcrossCli, ARefusalIsOneLineAndLeavesTheOutputAsItWas) {
  ScratchDir dir;
  std::string bad = MINI;
  // Cuts the seven bytes of the second across clue, leaving one clue for the two across words, CAT
  // and BED.
  bad.replace(bad.find("\tBunk\r\n"), 7, "");
  write_file(dir / "bad.txt", bad);
  write_file(dir / "out.pdb", "old");
  const RunResult r = run_kestrel({"bad.txt", "out.pdb"}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("The grid has 2 across words but the file gives 1 across clues. Aborting\n", r.err);
  EXPECT_EQ("old", read_file(dir / "out.pdb"));
  // The listing also shows that no temporary file stays behind.
  EXPECT_EQ((std::vector<std::string>{"bad.txt", "out.pdb"}), list_dir(dir.path()));
}

}  // namespace
