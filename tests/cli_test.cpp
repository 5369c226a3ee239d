#include <gtest/gtest.h>

#include "test_support.h"

namespace {

const char* const BANNER =
    "Kestrel 1.0 - crossword puzzle converter for Palm OS handhelds\n"
    "Converts a USA Today text export, a CWE grid file, a binary puzzle file or a London Times page.\n"
    "Usage: kestrel filename [output-file-path]\n";

TEST(Cli, WithoutFileNamePrintsBannerAndFails) {
  ScratchDir dir;
  const RunResult r = run_kestrel({}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(BANNER, r.err);
  EXPECT_EQ("", r.out);
  EXPECT_TRUE(list_dir(dir.path()).empty());
}

TEST(Cli, HelpPrintsBannerOnStandardOutput) {
  for (const char* flag : {"-h", "--help"}) {
    SCOPED_TRACE(flag);
    const RunResult r = run_kestrel({flag});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(BANNER, r.out);
    EXPECT_EQ("", r.err);
  }
}

}  // namespace
