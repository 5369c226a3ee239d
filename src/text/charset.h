// The handheld's character set: text in the database is Windows-1252. Unicode text from the modern
// formats is converted code point by code point, the same way whatever the locale:
//   1. a code point Windows-1252 has becomes that byte (é 0xE9, ’ 0x92, € 0x80, U+00A0 0xA0);
//   2. invisible marks are dropped (combining marks U+0300..U+036F, U+200B..U+200D,
//      U+FE00..U+FE0F, U+FEFF);
//   3. U+2010..U+2012 become '-', ′ becomes '\'', ″ becomes '"';
//   4. a letter with a diacritic Windows-1252 lacks becomes its bare base letter (č→c, Ł→L);
//   5. a code point whose compatibility decomposition Windows-1252 has becomes that (ﬁ→fi, ㎏→kg,
//      the Unicode spaces → space);
//   6. anything else becomes '?' (the C1 controls U+0080..U+009F too, unless the caller reads
//      them as Windows-1252, see C1Chars).
// Bytes that are not valid UTF-8 each become '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 byte-order mark, which some files start with; it is no part of their text.
inline constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// How the characters U+0080..U+009F (C1 controls, which no one types) are read.
enum class C1Chars {
  // As characters without a form: each becomes '?'.
  UNKNOWN,
  // As the Windows-1252 characters of the bytes of the same number (U+0092 is ’ 0x92), since such
  // a text was Windows-1252 read as Latin-1 somewhere upstream; the five bytes Windows-1252 leaves
  // unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are control characters and become spaces.
  WINDOWS_1252,
};

// Appends the Windows-1252 form of `utf8` to `out`.
void append_cp1252(std::string_view utf8, std::string& out, C1Chars c1 = C1Chars::UNKNOWN);

// Appends the Windows-1252 form of one code point to `out` (nothing for an invisible mark, '?'
// for a code point without a form, above U+10FFFF or a surrogate included).
void append_cp1252_code_point(char32_t code_point, std::string& out, C1Chars c1 = C1Chars::UNKNOWN);

// The Windows-1252 form of `utf8`.
std::string to_cp1252(std::string_view utf8);

// True when every byte of `text` belongs to a well-formed UTF-8 sequence (no overlong form, no
// surrogate, nothing above U+10FFFF). Empty text is valid.
bool is_valid_utf8(std::string_view text);

// The solution letter of a square whose solution text is `utf8`: its first character reduced to
// its base letter (é→E, ñ→N, ł→L) and upper-cased; ' ' when that is not a letter A..Z (a digit,
// a symbol, ß) or the text is empty.
char solution_letter(std::string_view utf8);

// One character read from UTF-8 text.
struct Utf8Char {
  char32_t code_point;  // 0 when the sequence is bad
  std::size_t length;   // bytes read; for a bad sequence, its bad part, each byte of which is one '?'
  bool valid;
};

// The character at the start of `text`, which is not empty. A sequence is bad at its first byte
// that cannot continue it: a lead byte that starts nothing (a lone continuation byte, C0, C1,
// F5..FF), a missing continuation byte, or one that makes it overlong, a surrogate or a code point
// above U+10FFFF; the bytes before that one are its bad part. Never reads outside `text`.
Utf8Char decode_utf8_char(std::string_view text);
