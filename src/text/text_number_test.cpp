/*
 * Checks the number readers on both sides of their limits. The tolerant reader must give a value
 * for any text, with 0 when there are no digits, while the strict ones must give nothing for text
 * that is not wholly a number. The narrowing helpers are tested on values that do not fit, where
 * the low bits decide.
 */
#include "text/text_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

#include <limits>
#include <string>

namespace {

// A sign must touch its digits, so "- 5" and "--5" read as 0, and "0x1F" stops at the 'x' after
// reading 0.
TEST(ReadLong, ReadsLikeStrtolWithoutOverflow) {
  struct Case {
    std::string in;
    std::int64_t want;
  };
  const std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
  const std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
  const Case cases[] = {
      {"", 0},
      {"  42", 42},
      {"-7", -7},
      {"+7", 7},
      {"\t\n\v\f\r 5", 5},  // every C blank is skipped
      {"12ab", 12},
      {"x12", 0},
      {"--5", 0},
      {"- 5", 0},
      {"0x1F", 0},
      {"9223372036854775807", MAX},
      {"9223372036854775808", MAX},
      {"99999999999999999999999999", MAX},
      {"20000000000000000000", MAX},  // ten times 2e18 would wrap to below the limit
      {"-20000000000000000000", MIN},
      {"-9223372036854775808", MIN},
      {"-99999999999999999999999999", MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.want, read_long(c.in));
  }
}

// Runs both steps together, as for a clue line: 32768 is 0x8000, which is -32768 as a signed word,
// and -65537 has its low 16 bits all set, giving -1.
TEST(LowWord, KeepsSixteenBitsOfTheValueRead) {
  struct Case {
    std::string line;
    int expected;
  } cases[] = {
      {"", 0},
      {"Clue", 0},
      {"12 Clue", 12},
      {"12abc", 12},
      {" \t\v\f\r\n7 x", 7},
      {"+5", 5},
      {"-5 x", -5},
      {"- 5", 0},
      {"+-5", 0},
      {"0x10", 0},
      {"32767", 32767},
      {"32768", -32768},
      {"65536", 0},
      {"-65537", -1},
      {"123456789012345678901234567890", -1},  // clamped to the 64-bit limit, whose low bits are all ones
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.expected, low_word(read_long(c.line)));
  }
}

TEST(LowByte, KeepsEightBits) {
  EXPECT_EQ(255, low_byte(-1));
  EXPECT_EQ(255, low_byte(255));
  EXPECT_EQ(0, low_byte(256));
  // 300 - 256 = 44.
  EXPECT_EQ(44, low_byte(300));
}

TEST(ReadDigits, DigitsOnlyHeldAtTheCeiling) {
  const std::optional<int> none;
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", 12}, {"007", 7}, {"255", 100}, {"99999999999999999999", 100},
      {"", none}, {"1-3", none}, {" 1", none}, {"+1", none}, {"-1", none}, {"\xD9\xA3", none},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    // With the ceiling at 100, "255" comes back as 100, while "007" shows that leading zeros do
    // not count.
    EXPECT_EQ(want, read_digits(text, 100));
  }
}

// One past the 64-bit maximum gives nothing here, where read_long would clamp it.
TEST(ReadExactInteger, WholeTextAsJsonWritesIt) {
  const std::optional<std::int64_t> none;
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"0", 0}, {"-0", 0}, {"-12", -12}, {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", none}, {"1.0", none}, {"1e3", none}, {"+1", none}, {"", none}, {" 1", none},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(want, read_exact_integer(text));
  }
}

}  // namespace
