#include "io/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "test_support.h"

namespace {

// Names come from 64 bits of state wherever long has 32: two in a row differ, and each is
// ".kestrel-" with eight hex digits.
TEST(OutputFile, TemporaryNamesInARowDiffer) {
  for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0xFFFFFFFF}, ~std::uint64_t{0}}) {
    SCOPED_TRACE(seed);
    std::uint64_t state = seed;
    const std::string first = next_temp_name(state);
    const std::string second = next_temp_name(state);
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
      ASSERT_EQ(21u, name.size()) << name;
      EXPECT_EQ(".kestrel-", name.substr(0, 9));
      EXPECT_EQ(".tmp", name.substr(17));
      EXPECT_EQ(std::string::npos, name.substr(9, 8).find_first_not_of("0123456789abcdef")) << name;
    }
  }
}

// A replacement that could not take the old file's mode is a failed write: the old file keeps its
// bytes and no temporary file is left.
TEST(OutputFile, AFileThatCouldNotTakeTheModeIsNotPutInPlace) {
  ScratchDir dir;
  write_file(dir / "in.puz", "input");
  write_file(dir / "out.pdb", "precious");
  struct stat input_info {};
  ASSERT_EQ(0, stat((dir / "in.puz").c_str(), &input_info));
  {
    OutputFile output;
    ASSERT_TRUE(open_output((dir / "out.pdb").c_str(), input_info, output));
    output.write_failed = true;
    EXPECT_FALSE(commit_output(output, "new database"));
  }
  EXPECT_EQ("precious", read_file(dir / "out.pdb"));
  EXPECT_EQ((std::vector<std::string>{"in.puz", "out.pdb"}), list_dir(dir.path()));
}

}  // namespace
