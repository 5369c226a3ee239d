/*
 * Checks the text cleaners against tables of inputs and expected results, with one test for each
 * function. The cases lean on the edges: empty text, text that is all blanks or line ends,
 * unclosed quotes and tags, and bytes just outside the ranges the functions treat specially.
 */
#include "text/text_clean.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::string in;
  std::string want;
};

TEST(ToPrintable, TurnsControlAndHighBytesIntoSpaces) {
  const Case cases[] = {
      {std::string("a\tb\x7f\xe9"), "a b  "},
      {"", ""},
      {"plain ~text!", "plain ~text!"},
      {std::string("\r\n\x01\x1f\x80\xff", 6), "      "},
  };
  for (const Case& c : cases) {
    // The cases share one expectation, so the trace is what tells which input failed.
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    to_printable(text);
    EXPECT_EQ(c.want, text);
  }
}

// In "A ,  , B" the two spaces between the commas stand for the empty cell, which a tokenizer then
// sees as a field.
TEST(SpaceCommas, KeepsEveryCellBetweenCommas) {
  const Case cases[] = {
      {"A,,B", "A ,  , B"},
      {",", " , "},
      {"", ""},
      {"no commas", "no commas"},
      {",A,", " , A , "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.want, space_commas(c.in));
  }
}

TEST(TrimWhitespace, DropsOnlySpaceTabLfAndCrAtBothEnds) {
  const Case cases[] = {
      {"  ab \r\n", "ab"},
      {"\t\n", ""},
      {"", ""},
      {"\va b\f", "\va b\f"},  // vertical tab and form feed are not blanks
      {" a\tb ", "a\tb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.want, trim_whitespace(c.in));
  }
}

TEST(ExtractQuoted, CopiesUpToTheClosingQuoteWithinCapacity) {
  const std::string forty(40, 'x');
  EXPECT_EQ(std::string(31, 'x'), extract_quoted("USA Today \"" + forty + "\"", 32));
  EXPECT_EQ("abc\n", extract_quoted("title \"abc\n", 32));  // never closed: rest of the line
  // An empty title is still a value, unlike text without a quote.
  EXPECT_EQ("", extract_quoted("empty \"\" title", 32));
  EXPECT_EQ("Tiny", extract_quoted("x \"Tiny\" and \"more\"", 32));
  EXPECT_EQ(std::nullopt, extract_quoted("no quote at all", 32));
  // Capacity 1 leaves room for no bytes, yet the quote was found, so the result is an empty
  // string.
  EXPECT_EQ("", extract_quoted("\"abc\"", 1));
}

TEST(StripMarkup, RemovesEachTagRun) {
  const Case cases[] = {
      {"<i>Hi</i> there", "Hi there"},
      {"<b><i>x", "x"},  // runs back to back
      {"x<br>", "x"},
      {"a<b", "a"},      // unclosed '<' drops the rest
      {"a>b", "a>b"},    // stray '>' is an ordinary byte
      {"<<a>b>c", "b>c"},  // runs do not nest
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.want, strip_markup(c.in));
  }
}

// In "a\nb \n" the inner line feed and the space stay, because removal stops at the first byte
// from the end that is neither LF nor CR.
TEST(ChopLineEnd, RemovesOnlyTrailingLineEnds) {
  const Case cases[] = {
      {"12 Clue\r\n", "12 Clue"},
      {"12 Clue\n\n", "12 Clue"},
      {"12 Clue", "12 Clue"},
      {"a\nb \n", "a\nb "},
      {"\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.want, chop_line_end(c.in));
  }
}

TEST(EqualsIgnoringCase, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(equals_ignoring_case("Across", "aCROSS"));
  EXPECT_TRUE(equals_ignoring_case("", ""));
  EXPECT_TRUE(equals_ignoring_case("x-CP1252", "X-cp1252"));
  EXPECT_FALSE(equals_ignoring_case("down", "downs"));
  // These differ by 0x20, just as 'A' and 'a' do, so folding by that bit alone would wrongly match
  // them.
  EXPECT_FALSE(equals_ignoring_case("@", "`"));            // 0x40 and 0x60 are not letters
  EXPECT_FALSE(equals_ignoring_case("\xC9", "\xE9"));      // nor are bytes above ASCII
}

}  // namespace
