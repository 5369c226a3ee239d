// Clue numbers that jump back and forth ask for tens of thousands of empty entries per line. Each
// text format refuses a file whose database would grow past the size limit, with one message.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "times_pages.h"

namespace {

std::string repeated(const std::string& piece, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += piece;
  return all;
}

TEST(ClueGaps, RunawayEmptyEntriesAreRefused) {
  times_pages::Page page;
  page.across = repeated("<B>32767</B> x<br>\n", 1100);  // the expected number wraps to -32768 each time
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"jumps.cwe", std::string(16, '\0') + "ACROSS\n" + repeated("DOWN\n32767 x\n", 1100)},
      {"jumps.txt", "USA Today \"x\"\n0,0\n" + repeated("A,32767,x\nA,1,y\n", 1100)},
      {"jumps.htm", times_pages::page_text(page)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file(dir / c.name, c.bytes);
    write_file(dir / "out.pdb", "precious");
    const RunResult r = run_kestrel({c.name, "out.pdb"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("Clue list too long. Aborting\n"));
    EXPECT_EQ('\n', r.err.back());
    EXPECT_EQ("precious", read_file(dir / "out.pdb"));
    EXPECT_EQ(2u, list_dir(dir.path()).size());
  }
}

}  // namespace
