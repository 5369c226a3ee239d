#include "io/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

ino_t inode_of(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Two outputs put in place together: when the second cannot be (its name has become a directory
// that is not empty, which rename cannot replace), the first path is as it was - the same old
// file, a file that did not exist still absent, a link still a link to its old file - and no
// temporary file is left.
TEST(OutputFile, OutputsGoInPlaceAllOrNone) {
  enum class First { OLD_FILE, ABSENT, LINK };
  for (const First first : {First::OLD_FILE, First::ABSENT, First::LINK}) {
    SCOPED_TRACE(static_cast<int>(first));
    ScratchDir dir;
    write_file(dir / "in.pdb", "input");
    struct stat input_info {};
    ASSERT_EQ(0, stat((dir / "in.pdb").c_str(), &input_info));
    if (first == First::OLD_FILE) write_file(dir / "a.svg", "old picture");
    if (first == First::LINK) {
      write_file(dir / "real.svg", "old picture");
      ASSERT_EQ(0, symlink("real.svg", (dir / "a.svg").c_str()));
    }
    const std::vector<std::string> before = list_dir(dir.path());
    const ino_t old_inode = inode_of(dir / "a.svg");
    {
      OutputFile a;
      OutputFile b;
      ASSERT_TRUE(open_output((dir / "a.svg").c_str(), input_info, a));
      ASSERT_TRUE(open_output((dir / "b.ipuz").c_str(), input_info, b));
      ASSERT_TRUE(write_output(a, "new picture"));
      ASSERT_TRUE(write_output(b, "new puzzle"));
      ASSERT_EQ(0, mkdir((dir / "b.ipuz").c_str(), 0777));
      write_file(dir / "b.ipuz/kept", "");
      OutputFile* const outputs[] = {&a, &b};
      std::size_t failed = 9;
      EXPECT_FALSE(finish_outputs(outputs, failed));
      EXPECT_EQ(1u, failed);
    }
    std::vector<std::string> after = before;
    after.push_back("b.ipuz");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, list_dir(dir.path()));
    EXPECT_EQ(old_inode, inode_of(dir / "a.svg"));
    if (first != First::ABSENT) {
      EXPECT_EQ("old picture", read_file(dir / "a.svg"));
    }
  }
}

// When every output can go in place, each has its new bytes and no link to an old file is left.
TEST(OutputFile, OutputsGoInPlaceTogether) {
  ScratchDir dir;
  write_file(dir / "in.pdb", "input");
  write_file(dir / "a.svg", "old picture");
  write_file(dir / "b.ipuz", "old puzzle");
  struct stat input_info {};
  ASSERT_EQ(0, stat((dir / "in.pdb").c_str(), &input_info));
  {
    OutputFile a;
    OutputFile b;
    OutputFile c;
    ASSERT_TRUE(open_output((dir / "a.svg").c_str(), input_info, a));
    ASSERT_TRUE(open_output((dir / "b.ipuz").c_str(), input_info, b));
    ASSERT_TRUE(open_output((dir / "c.puz").c_str(), input_info, c));
    ASSERT_TRUE(write_output(a, "new picture"));
    ASSERT_TRUE(write_output(b, "new puzzle"));
    ASSERT_TRUE(write_output(c, "binary"));
    OutputFile* const outputs[] = {&a, &b, &c};
    std::size_t failed = 9;
    EXPECT_TRUE(finish_outputs(outputs, failed));
  }
  EXPECT_EQ((std::vector<std::string>{"a.svg", "b.ipuz", "c.puz", "in.pdb"}), list_dir(dir.path()));
  EXPECT_EQ("new picture", read_file(dir / "a.svg"));
  EXPECT_EQ("new puzzle", read_file(dir / "b.ipuz"));
  EXPECT_EQ("binary", read_file(dir / "c.puz"));
}

// One file named two ways is the same output: by inode when it exists, by directory and name
// when it does not.
TEST(OutputFile, SameFileNamedTwoWays) {
  ScratchDir dir;
  write_file(dir / "x", "file");
  ASSERT_EQ(0, mkdir((dir / "sub").c_str(), 0777));
  ASSERT_EQ(0, symlink("x", (dir / "link").c_str()));
  ASSERT_EQ(0, symlink(".", (dir / "here").c_str()));
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {dir / "x", dir / "./x", true},
      {dir / "x", dir / "link", true},
      {dir / "x", dir / "sub/../x", true},
      {dir / "new", dir / "sub/../new", true},
      {dir / "new", dir / "here/new", true},
      {dir / "x", dir / "sub/x", false},
      {dir / "new", dir / "sub/new", false},
      {dir / "x", dir / "new", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " " + c.b);
    EXPECT_EQ(c.same, same_output_file(c.a.c_str(), c.b.c_str()));
  }
}

}  // namespace
