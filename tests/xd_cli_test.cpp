// XD files converted by the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mini_db.h"
#include "test_support.h"

namespace {

const std::string MINI =
    "Title: Mini\r\n"
    "Author: Ann\r\n"
    "Copyright: \xC2\xA9 2024\r\n"
    "Rebus: 1=TEE\r\n"
    "\r\n\r\n"
    "CA1\r\n"
    "A#O\r\n"
    "BED\r\n"
    "\r\n\r\n"
    "A1. {/Pet/} ~ CAT\r\n"
    "A3. Bunk ~ BED\r\n"
    "\r\n"
    "D1. Taxi ~ CAB\r\n"
    "D1 ^Refs: A1\r\n"
    "D2. Fox\\in old usage ~ TOD";

const std::string TEE_KEPT_AS_T = "1 square holds more than one letter; only the first was kept.\n";

TEST(XdCli, ConvertsAFileByteForByte) {
  ScratchDir dir;
  write_file(dir / "mini.xd", MINI);
  const RunResult r = run_kestrel({"mini.xd"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(TEE_KEPT_AS_T, r.err);
  EXPECT_EQ((std::vector<std::string>{"mini.pdb", "mini.xd"}), list_dir(dir.path()));
  EXPECT_EQ(mini_db(), read_file(dir / "mini.pdb"));
}

TEST(XdCli, LeftOutCluesAreAWarning) {
  ScratchDir dir;
  write_file(dir / "extra.xd", MINI + "\r\nD9. Beyond the grid\r\n2-3. No group\r\n");
  const RunResult r = run_kestrel({"extra.xd", "out.pdb"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("2 clues could not be placed in the grid and were left out.\n" + TEE_KEPT_AS_T, r.err);
  EXPECT_TRUE(file_exists(dir / "out.pdb"));
}

TEST(XdCli, RefusalsLeaveTheOutputAlone) {
  struct Case {
    const char* what;
    std::string file;
    const char* err;
  };
  std::string tall = "Title: Tall\n\n\n";
  for (int i = 0; i < 101; ++i) tall += "AB\n";
  const Case cases[] = {
      {"no grid", "Title: Only a title\n", "This probably isn't an XD file: no grid. Aborting\n"},
      {"ragged rows", "Title: T\n\n\nABC\nAB\n",
       "This probably isn't an XD file: grid rows of unequal length (row 2 has 2 squares, row 1 has 3). Aborting\n"},
      {"too tall", tall, "Puzzle size out of range. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    write_file(dir / "bad.xd", c.file);
    write_file(dir / "bad.pdb", "earlier contents");
    const RunResult r = run_kestrel({"bad.xd"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("earlier contents", read_file(dir / "bad.pdb"));
    EXPECT_EQ((std::vector<std::string>{"bad.pdb", "bad.xd"}), list_dir(dir.path()));
  }
}

}  // namespace
