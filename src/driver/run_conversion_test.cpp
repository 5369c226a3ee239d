#include "driver/run_conversion.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitFileName, SplitsAtTheFirstDotOfTheLastComponent) {
  struct Case {
    const char* name;
    const char* base;
    const char* extension;
  };
  const Case cases[] = {
      {"jan05.puz", "jan05", "puz"},
      {"jan05.v2.puz", "jan05", "v2.puz"},
      {"../dir/jan05.puz", "../dir/jan05", "puz"},
      {"./jan05.puz", "./jan05", "puz"},
      {".hidden.puz", ".hidden", "puz"},
      {"..two.cwe", "..two", "cwe"},
      {"a.b/puzzle", "a.b/puzzle", ""},
      {"puzzle", "puzzle", ""},
      {"jan05.", "jan05", ""},
      {"dir/.hidden", "dir/.hidden", ""},
      {"...", "...", ""},
      {"", "", ""},
      {"dir/", "dir/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileNameParts parts = split_file_name(c.name);
    EXPECT_EQ(c.base, parts.base);
    EXPECT_EQ(c.extension, parts.extension);
  }
}

}  // namespace
