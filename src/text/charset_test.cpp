#include "text/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  std::string in;  // UTF-8, or bytes that are not
  std::string want;
};

void expect_conversions(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::PrintToString(c->in));
    EXPECT_EQ(c->want, to_cp1252(c->in));
  }
}

#define EXPECT_CONVERSIONS(cases) expect_conversions(std::begin(cases), std::end(cases))

TEST(ToCp1252, CodePointsWindows1252HasBecomeTheirByte) {
  const Case cases[] = {
      {"plain ASCII ~!", "plain ASCII ~!"},
      {std::string("\0\x01\x7F", 3), std::string("\0\x01\x7F", 3)},  // control bytes pass; tidying is separate
      {"é", "\xE9"},
      {"’", "\x92"},
      {"“", "\x93"},
      {"—", "\x97"},
      {"…", "\x85"},
      {"€", "\x80"},
      {"©", "\xA9"},
      {"\u00A0", "\xA0"},
      {"Ÿ", "\x9F"},
      {"ÿ", "\xFF"},
      {"\u00AD", "\xAD"},  // soft hyphen
      {"\u0080", "?"},     // C1 controls are not the characters of bytes 0x80..0x9F
      {"\u0081", "?"},
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, EveryCharacterOfBytes80To9FComesBack) {
  // The characters Windows-1252 puts at 0x80..0x9F; 0 where a byte has none.
  const char32_t at[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                           0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                           0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i) {
    if (at[i] == 0) continue;
    SCOPED_TRACE(i);
    std::string utf8;
    const char32_t cp = at[i];
    if (cp < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))};
    }
    EXPECT_EQ(std::string(1, static_cast<char>(0x80 + i)), to_cp1252(utf8));
  }
  // Latin-1's upper half is Windows-1252's: every one of U+00A0..U+00FF is its own byte.
  for (unsigned cp = 0xA0; cp <= 0xFF; ++cp) {
    const std::string utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    EXPECT_EQ(std::string(1, static_cast<char>(cp)), to_cp1252(utf8)) << cp;
  }
}

TEST(ToCp1252, InvisibleMarksAreDropped) {
  const Case cases[] = {
      {"e\u0301", "e"},             // combining acute
      {"a\u0300\u036Fb", "ab"},     // both ends of the combining block
      {"a\u200Bb\u200Cc\u200Dd", "abcd"},
      {"\u2764\uFE0F", "?"},        // the variation selector goes, the heart has no form
      {"x\uFE00\uFE0Fy", "xy"},
      {"\uFEFFTitle", "Title"},     // byte-order mark at the start
      {"in\uFEFFside", "inside"},
      {"a\u20D0", "a?"},            // combining marks beyond U+036F are not among the invisible ones
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, HyphensAndPrimesBecomeAscii) {
  const Case cases[] = {
      {"\u2010\u2011\u2012", "---"},
      {"\u2013", "\x96"},  // the en dash is Windows-1252's own
      {"6\u2032 2\u2033", "6' 2\""},
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, LettersWithMissingDiacriticsLoseThem) {
  const Case cases[] = {
      {"č", "c"}, {"ő", "o"}, {"ș", "s"}, {"ǖ", "u"},  // ǖ: even though ü exists, the base is bare
      {"Ł", "L"}, {"đ", "d"}, {"ħ", "h"},                // strokes and bars, no decomposition
      {"Ǿ", "O"},                                        // O with stroke and acute
      {"Dvořák", "Dvor\xE1k"},
      {"İstanbul", "Istanbul"},
      {"\xE1\xBA\x9A", "a"},                             // U+1E9A a with right half ring
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, CompatibilityFormsWindows1252HasAreUsed) {
  const Case cases[] = {
      {"ﬁ", "fi"},
      {"ﬂ", "fl"},
      {"a\u2000b\u200Ac\u202Fd\u3000e", "a b c d e"},  // Unicode spaces become plain spaces
      {"\u2003", " "},
      {"㎏", "kg"},
      {"①", "1"},
      {"⑽", "(10)"},
      {"Ａ", "A"},                      // fullwidth
      {"\xF0\x9D\x90\x80", "A"},        // U+1D400 mathematical bold A: a four-byte sequence
      {"ǅ", "Dz"},                      // a digraph keeps both letters
      {"Ǽ", "\xC6"},                    // AE with acute: the mark on a letter goes
      {"™", "\x99"},
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, EverythingElseIsOneQuestionMarkPerCodePoint) {
  const Case cases[] = {
      {"😀", "?"},
      {"👍🏽", "??"},                        // an emoji and its skin-tone modifier
      {"αβγδε", "?????"},
      {"日本", "??"},
      {"≠", "?"},                           // never "=": the slash mark is the meaning
      {"\u02D8", "?"},                       // a spacing breve is no space
      {"ı", "?"},                            // dotless i has no diacritic to drop
      {"\xF4\x8F\xBF\xBF", "?"},             // U+10FFFF, the last code point
      {"\u2028", "?"},
      {"\xC2\x92\xC2\x81", "??"},           // C1 controls, unless the caller reads them as Windows-1252
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, EachByteOfBadUtf8BecomesAQuestionMark) {
  const Case cases[] = {
      {"\x80", "?"},                     // a continuation byte alone
      {"a\xBF" "b", "a?b"},
      {"\xC0\xAF", "??"},                // overlong '/'
      {"\xC1\xBF", "??"},
      {"\xE0\x80\x80", "???"},           // overlong three-byte form
      {"\xE0\x9F\xBF", "???"},
      {"\xF0\x80\x80\x80", "????"},      // overlong four-byte form
      {"\xED\xA0\x80", "???"},           // a surrogate
      {"\xED\x9F\xBF", "?"},             // U+D7FF, just below the surrogates: valid, no form
      {"\xF4\x90\x80\x80", "????"},      // above U+10FFFF
      {"\xF5\x80\x80\x80", "????"},
      {"\xF8\xFF\xFE", "???"},
      {"\xE2\x82", "??"},                // cut short at the end
      {"\xE2\x82" "A", "??A"},           // cut short by an ASCII byte, which is kept
      {"\xE2\x82\xE2\x82\xAC", "??\x80"},  // cut short by the start of a good sequence
      {"\xF0\x9F\x98", "???"},
      {"\xC3", "?"},
      {"\xC3\xA9\xA9", "\xE9?"},         // a good sequence, then a stray continuation
  };
  EXPECT_CONVERSIONS(cases);
}

TEST(ToCp1252, AsciiRunsOfEveryLengthAroundOtherText) {
  // The ASCII run is taken eight bytes at a time; runs of every length up to two words and more
  // must end at the right byte.
  for (std::size_t n = 0; n <= 20; ++n) {
    SCOPED_TRACE(n);
    const std::string a(n, 'a'), b(n, 'b');
    EXPECT_EQ(a + "\xE9" + b + "?" + a, to_cp1252(a + "é" + b + "\xFF" + a));
  }
}

TEST(AppendCp1252, AppendsToWhatIsThere) {
  std::string out = "Caf";
  append_cp1252("é", out);
  append_cp1252("", out);
  append_cp1252(" noir", out);
  EXPECT_EQ("Caf\xE9 noir", out);
}

TEST(SolutionLetter, IsTheBaseLetterOfTheFirstCharacterUpperCased) {
  struct LetterCase {
    std::string in;
    char want;
  };
  const LetterCase cases[] = {
      {"a", 'A'},      {"Z", 'Z'},      {"HEART", 'H'},  {"éclair", 'E'}, {"é", 'E'}, {"ñ", 'N'}, {"Ç", 'C'},
      {"ÿ", 'Y'},      {"Š", 'S'},      {"Ł", 'L'},      {"ǖ", 'U'},      {"ø", 'O'}, {"đ", 'D'},
      {"e\u0301", 'E'},                  // the mark after it does not matter
      {"Ａ", 'A'},                       // fullwidth
      {"\xF0\x9D\x90\x9A", 'A'},         // U+1D41A mathematical bold small a
      {"1", ' '},      {"$", ' '},      {"@", ' '},      {"", ' '},       {" ", ' '},
      {"ß", ' '},      {"Æ", ' '},      {"α", ' '},      {"ı", ' '},      {"ǅ", ' '},  // no single base letter
      {"①", ' '},      {"ﬁ", ' '},      {"Ⓐ", ' '},      // not letters, or more than one
      {"\xC3", ' '},   {"\x80" "A", ' '}, {"\xED\xA0\x80", ' '},  // bad UTF-8 first
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(c.want, solution_letter(c.in));
  }
}

}  // namespace
