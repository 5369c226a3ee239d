// Exolve files converted by the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

const std::string TINY =
    "exolve-begin\r\n"
    "  exolve-title: Tiny\r\n"
    "  exolve-width: 3\r\n"
    "  exolve-height: 3\r\n"
    "  exolve-grid:\r\n"
    "    A C E\r\n"
    "    R . R\r\n"
    "    E A R\r\n"
    "  exolve-across:\r\n"
    "    1 Card (3) ACE: a top card (hidden in (r)ace)\r\n"
    "    3 Listener (3)\r\n"
    "  exolve-down:\r\n"
    "    1 Exist (3)\r\n"
    "    2 Make a mistake (3)\r\n"
    "exolve-end\r\n";

TEST(ExolveCli, ConvertsAFileNamedInAnyCase) {
  ScratchDir dir;
  write_file(dir / "tiny.v2.EXOLVE", TINY);
  const RunResult r = run_kestrel({"tiny.v2.EXOLVE"}, dir.path());
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  const std::string db = read_file(dir / "tiny.pdb");
  EXPECT_NE(std::string::npos, db.find(std::string("1A. Card (3)\0", 13)));
  EXPECT_EQ(std::string::npos, db.find("top card"));
}

TEST(ExolveCli, RefusalsLeaveNoOutput) {
  ScratchDir dir;
  write_file(dir / "cut.exolve", TINY.substr(0, TINY.find("exolve-end")));
  const RunResult r = run_kestrel({"cut.exolve", "out.pdb"}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("This probably isn't an Exolve crossword: no exolve-end after exolve-begin. Aborting\n", r.err);
  EXPECT_EQ((std::vector<std::string>{"cut.exolve"}), list_dir(dir.path()));
}

}  // namespace
