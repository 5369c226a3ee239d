#include "driver/convert_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puz_builder.h"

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

TEST(ConvertBytes, ConvertsInMemoryAsTheProgramDoes) {
  // A CWE file: its name alone tells the format, its base name becomes the title.
  const std::string cwe = std::string("\x02\x01", 2) + std::string(14, '\0') + "NO" + "ACROSS\r\n1 No (2)\r\n";
  std::string database;
  Messages messages;
  ASSERT_EQ(0, convert_bytes("dir/quick.cwe", cwe, database, messages));
  EXPECT_EQ("", messages.refusal);
  EXPECT_EQ("dir/quick", database.substr(0, 9));
  EXPECT_EQ(std::string("\xFD" "1 No (2)\0\xFE\xFF", 12), database.substr(database.size() - 12));
}

// The file's name reaches the binary puzzle importer: a .puz file's preamble is passed over.
TEST(ConvertBytes, PassesThePuzFilesPreambleOver) {
  const std::string plain = make_puz(three_by_three_puz());
  std::string want, got;
  Messages messages;
  ASSERT_EQ(0, convert_bytes("plain.puz", plain, want, messages));
  ASSERT_EQ(0, convert_bytes("dir/wp.Puz", "wp.puz\n" + plain, got, messages));
  EXPECT_EQ(want, got);
  EXPECT_TRUE(messages.lines.empty());
}

TEST(ConvertBytes, RefusesInOneLineAfterWhatDetectionSaid) {
  std::string database;
  Messages messages;
  EXPECT_EQ(-1, convert_bytes("short.dat", "too short", database, messages));
  EXPECT_EQ(std::vector<std::string>{"Read failed"}, messages.lines);
  EXPECT_EQ("Unrecognized file type 0.", messages.refusal);

  Messages too_large;
  const std::string big(16 * 1024 * 1024 + 1, 'x');
  EXPECT_EQ(-1, convert_bytes("big.cwe", big, database, too_large));
  EXPECT_EQ("File too large: big.cwe", too_large.refusal);
}

}  // namespace
