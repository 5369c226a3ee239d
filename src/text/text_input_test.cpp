/*
 * Checks the two ways of dropping CR bytes: in place with a cut at the end byte, and through a
 * scratch buffer without that cut.
 */
#include "text/text_input.h"

#include <gtest/gtest.h>

namespace {

TEST(TextModeTranslate, DropsCarriageReturnsAndEndsAtCtrlZ) {
  struct Case {
    std::string in;
    std::size_t from;
    std::string want;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", 0, "a\nb\n"},
      {"a\rb\r\r", 0, "ab"},
      {"line\n\x1Arest\r\n", 0, "line\n"},
      {"\r\x1A\r", 0, ""},
      {"\r\x1A" "ab\r\x1A" "c\r", 2, "\r\x1A" "ab"},  // bytes before `from` stay as stored
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string data = c.in;
    text_mode_translate(data, c.from);
    EXPECT_EQ(c.want, data);
  }
}

}  // namespace

namespace {

TEST(DropCarriageReturns, CopiesOnlyWhenThereIsOneToDrop) {
  std::string scratch;
  const std::string_view plain = "12 Clue\n";
  // Equal data pointers prove that the view itself came back and not a copy with the same text.
  EXPECT_EQ(plain.data(), drop_carriage_returns(plain, scratch).data());
  EXPECT_EQ("12 Clue\n", drop_carriage_returns("12\r Clue\r\n", scratch));
  // Nothing but CRs gives an empty view.
  EXPECT_EQ("", drop_carriage_returns("\r\r", scratch));
}

}  // namespace
