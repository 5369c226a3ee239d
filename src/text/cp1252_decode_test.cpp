#include "text/cp1252_decode.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace {

// The C library's own Windows-1252 decoder, or nothing for a byte it refuses.
std::optional<std::string> iconv_decode(unsigned char b) {
  iconv_t cd = iconv_open("UTF-8", "CP1252");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(b)};
  char out[8] = {};
  char* in_at = in;
  char* out_at = out;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof out;
  const std::size_t result = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(out, out_at);
}

// Every byte against the C library's table: the same character wherever it has one, and for the
// five bytes it refuses, the code point of the same number.
TEST(Cp1252Decode, AgreesWithTheCLibraryForEveryByte) {
  ASSERT_TRUE(iconv_decode('A').has_value()) << "no CP1252 converter in the C library";
  int refused = 0;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::optional<std::string> expected = iconv_decode(static_cast<unsigned char>(b));
    const bool control = b < 0x20 || b == 0x7F;
    if (expected) {
      EXPECT_EQ(*expected, cp1252_decode(byte));
      EXPECT_EQ(control, cp1252_char(static_cast<unsigned char>(b)) == 0);
    } else {
      ++refused;
      std::string same_number;
      append_utf8(static_cast<char32_t>(b), same_number);
      EXPECT_EQ(same_number, cp1252_decode(byte));
      EXPECT_EQ(0u, cp1252_char(static_cast<unsigned char>(b)));
    }
  }
  EXPECT_EQ(5, refused);
}

TEST(Cp1252Decode, EscapesOnlyBytesWithoutACharacter) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Caf\xE9 \xA9 2026", "Caf\u00E9 \u00A9 2026"},
      {"It\x92s \x93quoted\x94 \x96 \x80" "5", "It\u2019s \u201Cquoted\u201D \u2013 \u20AC" "5"},
      {"a\\b", "a\\\\b"},
      {"\n\r\t", "\\n\\r\\t"},
      {std::string("\x00\x01\x1F\x7F", 4), "\\x00\\x01\\x1f\\x7f"},
      {"\x81\x8D\x8F\x90\x9D", "\\x81\\x8d\\x8f\\x90\\x9d"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(c.shown, cp1252_decode_escaped(c.bytes));
  }
}

}  // namespace
