#include "driver/detect_source_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DetectSourceType, ExtensionDecidesCweAndTimesPages) {
  struct Case {
    const char* extension;
    SourceType type;
  };
  const Case cases[] = {
      {"cwe", SRC_CWE}, {"CwE", SRC_CWE}, {"htm", SRC_TIMES}, {"HTM", SRC_TIMES},
      {"html", SRC_UNKNOWN}, {"cwex", SRC_UNKNOWN}, {"v2.cwe", SRC_UNKNOWN}, {"", SRC_UNKNOWN},
      {"ipuz", SRC_IPUZ}, {"IPuz", SRC_IPUZ}, {"2026-12-16.ipuz", SRC_IPUZ}, {"ipuz.puz", SRC_UNKNOWN},
      {"ipuzz", SRC_UNKNOWN}, {"jpz", SRC_JPZ}, {"a.b.JPZ", SRC_JPZ}, {"xml", SRC_JPZ},
      {"xd", SRC_XD}, {"1955.XD", SRC_XD}, {"xd.", SRC_UNKNOWN}, {"cwe.xd", SRC_XD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(c.type, source_type_by_extension(c.extension));
  }
  // The extension wins over the content.
  Messages messages;
  EXPECT_EQ(SRC_CWE, detect_source_type("cwe", "USA Today crossword puzzle", messages));
}

TEST(DetectSourceType, ContentDecidesTheRest) {
  struct Case {
    std::string head;
    SourceType type;
  };
  const Case cases[] = {
      {"USA Today Crossword X", SRC_USATODAY},
      {"USA Today12345678901", SRC_USATODAY},  // exactly 20 bytes
      {" USA Today Crossword", SRC_UNKNOWN},
      {"usa today crossword!", SRC_UNKNOWN},
      {std::string("\x12\x34" "ACROSS&DOWN\0\1\2\3\4\5\6\7", 20), SRC_PUZ},
      {std::string("\x12\x34" "ACROSS&DOWn\0\1\2\3\4\5\6\7", 20), SRC_UNKNOWN},
      {std::string("US\0" "A Today Crossword..", 20), SRC_UNKNOWN},
      {"something else entirely", SRC_UNKNOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    Messages messages;
    EXPECT_EQ(c.type, detect_source_type("puz", c.head, messages));
    EXPECT_TRUE(messages.lines.empty());
  }
}

TEST(DetectSourceType, ShortFileIsReported) {
  Messages messages;
  EXPECT_EQ(SRC_UNKNOWN, detect_source_type("", "USA Today Crossword", messages));  // 19 bytes
  EXPECT_EQ(std::vector<std::string>{"Read failed"}, messages.lines);
  EXPECT_TRUE(messages.refusal.empty());
}

}  // namespace
