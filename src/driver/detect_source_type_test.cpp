#include "driver/detect_source_type.h"

#include <gtest/gtest.h>

#include <optional>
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
      {"cwex", SRC_UNKNOWN}, {"v2.cwe", SRC_UNKNOWN}, {"", SRC_UNKNOWN},
      {"ipuz", SRC_IPUZ}, {"IPuz", SRC_IPUZ}, {"2026-12-16.ipuz", SRC_IPUZ}, {"ipuz.puz", SRC_UNKNOWN},
      {"ipuzz", SRC_UNKNOWN}, {"jpz", SRC_JPZ}, {"a.b.JPZ", SRC_JPZ}, {"xml", SRC_JPZ},
      {"xd", SRC_XD}, {"1955.XD", SRC_XD}, {"xd.", SRC_UNKNOWN}, {"cwe.xd", SRC_XD},
      // A saved page and a .json file are told by their contents; "htm" stays the Times page's.
      {"html", SRC_UNKNOWN}, {"v2.HtMl", SRC_UNKNOWN}, {"json", SRC_UNKNOWN}, {"28841.JSON", SRC_UNKNOWN},
      {"json.htm", SRC_UNKNOWN}, {"jsonx", SRC_UNKNOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(c.type, source_type_by_extension(c.extension));
  }
  for (const char* page : {"html", "a.HTML", "json.html"}) EXPECT_TRUE(is_page_file(page) && !is_json_file(page));
  for (const char* file : {"json", "html.JSON"}) EXPECT_TRUE(is_json_file(file) && !is_page_file(file));
  for (const char* file : {"htm", "jsonx", "html.xd", ""}) EXPECT_FALSE(is_json_file(file) || is_page_file(file));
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

// A file named .puz may hold its header after a line of its own: "ACROSS&DOWN\0" anywhere within
// its first 1,024 bytes. Other names, and "ACROSS&DOWN" at byte 2, go as before.
TEST(DetectSourceType, APuzFileMayCarryAPreamble) {
  const std::string magic("ACROSS&DOWN\0", 12);
  const auto file = [&](std::size_t preamble) { return std::string(preamble, 'w') + "\x12\x34" + magic + std::string(40, '\0'); };
  struct Case {
    std::string extension;
    std::string head;
    SourceType type;
  };
  const Case cases[] = {
      {"puz", "washpost.puz\n" + file(0).substr(13), SRC_UNKNOWN},  // cut: no magic left
      {"puz", file(13), SRC_PUZ},
      {"PUZ", file(13), SRC_PUZ},
      {"v1.Puz", file(1010), SRC_PUZ},  // the magic's last byte is the 1,024th
      {"puz", file(1011), SRC_UNKNOWN},
      {"dat", file(13), SRC_UNKNOWN},
      {"", file(13), SRC_UNKNOWN},
      {"puz.bak", file(13), SRC_UNKNOWN},
      {"puz", "\x12\x34" "ACROSS&DOWN" + std::string(40, 'x'), SRC_PUZ},  // at byte 2, as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension + " " + std::to_string(c.head.size()));
    Messages messages;
    EXPECT_EQ(c.type, detect_source_type(c.extension, c.head, messages));
  }
  // Until 1,024 bytes are read, a .puz file without the magic may still show it.
  EXPECT_TRUE(needs_longer_head("puz", std::string(20, 'w')));
  EXPECT_TRUE(needs_longer_head("a.PUZ", std::string(1023, 'w')));
  EXPECT_FALSE(needs_longer_head("puz", std::string(1024, 'w')));
  EXPECT_FALSE(needs_longer_head("puz", file(13)));
  EXPECT_FALSE(needs_longer_head("dat", file(13)));
}

TEST(DetectSourceType, AcrossLiteTextByItsFirstLine) {
  struct Case {
    const char* what;
    std::string extension;
    std::string head;
    SourceType type;
  };
  const Case cases[] = {
      {"version 1", "txt", "<ACROSS PUZZLE>\n<TITLE>\n", SRC_ACROSS_LITE},
      {"version 2 in any case, CR LF", "", "<across Puzzle v2>\r\n<TITLE>\r\n", SRC_ACROSS_LITE},
      {"byte-order mark, blank lines, blanks around the tag", "puz",
       "\xEF\xBB\xBF \t\n\r\n\r\t<ACROSS PUZZLE> \t\n<TITLE>", SRC_ACROSS_LITE},
      {"the tag alone, no line end", "text", "\n\n\n\n<ACROSS PUZZLE V2>", SRC_ACROSS_LITE},
      {"the last extension is none of the named formats", "xd.txt", "<ACROSS PUZZLE>\n<TITLE>\n", SRC_ACROSS_LITE},
      {"a line before the tag", "txt", "Puzzle\n<ACROSS PUZZLE>\n<TITLE>\n", SRC_UNKNOWN},
      {"more on the tag's line", "txt", "<ACROSS PUZZLE> 2\n<TITLE>\n", SRC_UNKNOWN},
      {"another version", "txt", "<ACROSS PUZZLE V3>\n<TITLE>\n", SRC_UNKNOWN},
      {"the binary signature is tested first", "txt", std::string("\x12\x34" "ACROSS&DOWN\0\1\2\3\4\5\6\7", 20),
       SRC_PUZ},
      {"a name the modern formats take", "v2.XML", "<ACROSS PUZZLE>\n<TITLE>\n", SRC_JPZ},
      {"a page name", "html", "<ACROSS PUZZLE>\n<TITLE>\n", SRC_UNKNOWN},  // a page: told by its content
      {"a CWE name that is no whole extension", "v2.cwe", "<ACROSS PUZZLE>\n<TITLE>\n", SRC_UNKNOWN},
      {"a Times name that is no whole extension", "a.htm", "<ACROSS PUZZLE>\n<TITLE>\n", SRC_UNKNOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages messages;
    EXPECT_EQ(c.type, detect_source_type(c.extension, c.head, messages));
    EXPECT_TRUE(messages.lines.empty());
  }
}

TEST(DetectSourceType, AcrossLiteTextAsksForMoreUntilItsFirstLineIsWhole) {
  struct Case {
    std::string tail;  // after twenty blank lines
    std::optional<bool> answer;
  };
  const Case cases[] = {
      {" \n\t\r\n", std::nullopt},     // blank lines so far
      {"<acro", std::nullopt},            // the tag cut short
      {"<ACROSS PUZZLE>", std::nullopt},  // more may follow on its line
      {"<ACROSS PUZZLE>  ", std::nullopt},
      {"<ACROSS PUZZLE>\n", true},
      {"<ACROSX", false},
      {"<ACROSS PUZZLE> x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::string head = std::string(20, '\n') + c.tail;
    EXPECT_EQ(c.answer, starts_as_across_lite_text(head, false));
    EXPECT_EQ(!c.answer.has_value(), needs_longer_head("txt", head));
    EXPECT_FALSE(needs_longer_head("xd", head));
    EXPECT_TRUE(needs_longer_head("v2.json", head));  // read whole, whatever it begins with
    EXPECT_TRUE(needs_longer_head("HTML", head));
    // The whole file: nothing more will come.
    EXPECT_EQ(c.answer.value_or(c.tail.find('>') != std::string::npos), *starts_as_across_lite_text(head, true));
  }
}

// Files told by their contents are left to the content tables, whatever they begin with.
TEST(DetectSourceType, LeavesJsonFilesAndPagesToTheirContent) {
  for (const char* extension : {"nyt.2026-12-16.JSON", "html"}) {
    Messages messages;
    EXPECT_EQ(SRC_UNKNOWN, detect_source_type(extension, "USA Today crossword, {\"kind\": 1}", messages));
    EXPECT_TRUE(messages.refusal.empty() && messages.lines.empty());
  }
}

TEST(DetectSourceType, ShortFileIsReported) {
  Messages messages;
  EXPECT_EQ(SRC_UNKNOWN, detect_source_type("", "USA Today Crossword", messages));  // 19 bytes
  EXPECT_EQ(std::vector<std::string>{"Read failed"}, messages.lines);
  EXPECT_TRUE(messages.refusal.empty());
}

}  // namespace
