// Many conversions in one process, good and failing ones, leave no descriptor open behind them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/run_conversion.h"
#include "puz_builder.h"
#include "test_support.h"

namespace {

std::size_t open_descriptors() { return list_dir("/proc/self/fd").size(); }

int convert(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return run_conversion(static_cast<int>(args.size()), argv.data());
}

TEST(Descriptors, ThousandConversionsLeaveNoneOpen) {
  ScratchDir dir;
  PuzContents wide = three_by_three_puz();
  wide.width = 31;
  write_file(dir / "good.puz", make_puz(three_by_three_puz()));
  write_file(dir / "wide.puz", make_puz(wide));
  write_file(dir / "short.puz", "short");
  const std::size_t before = open_descriptors();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 250; ++i) {
    EXPECT_EQ(0, convert({"kestrel", dir / "good.puz", dir / "good.pdb"}));  // replaces the last one
    EXPECT_EQ(1, convert({"kestrel", dir / "wide.puz", dir / "wide.pdb"}));
    EXPECT_EQ(1, convert({"kestrel", dir / "short.puz"}));
    EXPECT_EQ(1, convert({"kestrel", dir / "good.puz", "/dev/full"}));
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(before, open_descriptors());
  EXPECT_EQ((std::vector<std::string>{"good.pdb", "good.puz", "short.puz", "wide.puz"}), list_dir(dir.path()));
}

}  // namespace
