#include "text/markup.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/charset.h"

namespace {

struct HtmlEntity {
  std::uint64_t name;  // the name's bytes, the first one highest, zeros after the last
  char32_t code_point;
};

#include "text/html_entities.inc"

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a digit in base 10 or 16, or -1.
int digit_value(char c, bool hex) {
  if (is_ascii_digit(c)) return c - '0';
  if (!hex) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character reference at the start of `s` (which starts with '&'): sets `code_point` to its
// character and returns its length, or returns 0 when it is not one (an unknown name, no ';', no
// digits, or a number that is no character: 0, a surrogate, above U+10FFFF). Numbers 128..159
// stand for the Windows-1252 characters of those bytes, as in browsers.
std::size_t decode_reference(std::string_view s, char32_t& code_point) {
  if (s.size() > 1 && s[1] == '#') {
    std::size_t i = 2;
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    const std::size_t first_digit = i;
    std::uint32_t value = 0;
    for (int d; i < s.size() && (d = digit_value(s[i], hex)) >= 0; ++i) {
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);  // stays in range
    }
    if (i == first_digit || i >= s.size() || s[i] != ';') return 0;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    if (value >= 0x80 && value <= 0x9F) value = NUMERIC_ENTITY_128_TO_159[value - 0x80];
    code_point = value;
    return i + 1;
  }
  std::size_t i = 1;
  std::uint64_t name = 0;
  for (; i < s.size() && i <= LONGEST_ENTITY_NAME && (is_ascii_letter(s[i]) || is_ascii_digit(s[i])); ++i) {
    name |= std::uint64_t{static_cast<unsigned char>(s[i])} << (8 * (8 - i));
  }
  if (i == 1 || i >= s.size() || s[i] != ';') return 0;
  const auto* end = std::end(HTML_ENTITIES);
  const auto* it = std::lower_bound(std::begin(HTML_ENTITIES), end, name,
                                    [](const HtmlEntity& e, std::uint64_t n) { return e.name < n; });
  if (it == end || it->name != name) return 0;
  code_point = it->code_point;
  return i + 1;
}

// The entity at the start of `s` (which starts with '&'): appends the Windows-1252 form of its
// character to `out` and returns its length, or returns 0 and appends nothing when it is not one.
std::size_t decode_entity(std::string_view s, std::string& out) {
  char32_t code_point = 0;
  const std::size_t length = decode_reference(s, code_point);
  if (length != 0) append_cp1252_code_point(code_point, out, C1Chars::WINDOWS_1252);
  return length;
}

// Appends the UTF-8 form of `code_point` (a character: not a surrogate, at most U+10FFFF) to `out`.
void append_utf8(char32_t code_point, std::string& out) {
  const auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | code_point >> 6);
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | code_point >> 12);
    byte(0x80 | (code_point >> 6 & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | code_point >> 18);
    byte(0x80 | (code_point >> 12 & 0x3F));
    byte(0x80 | (code_point >> 6 & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

// Whether the inside of a tag (between '<' and '>') is a line break: br in any case, alone or
// followed by '/', a space or attributes.
bool is_line_break(std::string_view inside) {
  if (inside.size() < 2 || (inside[0] != 'b' && inside[0] != 'B') || (inside[1] != 'r' && inside[1] != 'R')) {
    return false;
  }
  if (inside.size() == 2) return true;
  const char c = inside[2];
  return c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The position of the first '<' or '&' at or after `i`, or the end. Clue text has few of them, so
// the search goes eight bytes at a time: a word holds one of them when it XORed with that byte
// repeated has a zero byte.
std::size_t find_markup(std::string_view in, std::size_t i) {
  constexpr std::uint64_t ONES = 0x0101010101010101u;
  constexpr std::uint64_t HIGHS = 0x8080808080808080u;
  while (i + 8 <= in.size()) {
    std::uint64_t word;
    std::memcpy(&word, in.data() + i, 8);
    const std::uint64_t lt = word ^ (ONES * '<');
    const std::uint64_t amp = word ^ (ONES * '&');
    if ((((lt - ONES) & ~lt) | ((amp - ONES) & ~amp)) & HIGHS) break;
    i += 8;
  }
  while (i < in.size() && in[i] != '<' && in[i] != '&') ++i;
  return i;
}

// Tags removed, entities decoded and the text between them converted, in one pass: what an
// entity decodes to is never read again, so "&lt;i&gt;" stays the text "<i>". Appends to `out`.
void append_converted_markup(std::string_view in, std::string& out) {
  out.reserve(out.size() + in.size());
  bool no_more_closers = false;  // no '>' after the last failed search: every later '<' is text
  std::size_t i = 0;
  while (i < in.size()) {
    const std::size_t j = find_markup(in, i);
    append_cp1252(in.substr(i, j - i), out, C1Chars::WINDOWS_1252);
    if (j == in.size()) break;
    if (in[j] == '&') {
      const std::size_t length = decode_entity(in.substr(j), out);
      if (length == 0) out += '&';
      i = j + (length == 0 ? 1 : length);
      continue;
    }
    // A tag is '<' and a letter, '/' or '!', up to the next '>'. Any other '<' ("a < b", or one
    // that no '>' follows) is text.
    const bool opens_tag = j + 1 < in.size() && (is_ascii_letter(in[j + 1]) || in[j + 1] == '/' || in[j + 1] == '!');
    const std::size_t close = opens_tag && !no_more_closers ? in.find('>', j + 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
      if (opens_tag) no_more_closers = true;
      out += '<';
      i = j + 1;
      continue;
    }
    if (is_line_break(in.substr(j + 1, close - j - 1))) out += ' ';
    i = close + 1;
  }
}

}  // namespace

void append_clean_html_text(std::string_view utf8, std::string& out) {
  const std::size_t from = out.size();
  append_converted_markup(utf8, out);
  tidy_spaces(out, from);
}

void append_clean_plain_text(std::string_view utf8, std::string& out) {
  const std::size_t from = out.size();
  out.reserve(from + utf8.size());
  append_cp1252(utf8, out, C1Chars::WINDOWS_1252);
  tidy_spaces(out, from);
}

std::string clean_html_text(std::string_view utf8) {
  std::string text;
  append_clean_html_text(utf8, text);
  return text;
}

std::string clean_plain_text(std::string_view utf8) {
  std::string text;
  append_clean_plain_text(utf8, text);
  return text;
}

void append_decoded_references(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(text, i, amp - i);
    char32_t code_point = 0;
    const std::size_t length = decode_reference(text.substr(amp), code_point);
    if (length == 0) {
      out += '&';
      i = amp + 1;
    } else {
      append_utf8(code_point, out);
      i = amp + length;
    }
  }
  if (i < text.size()) out.append(text, i);
}

namespace {

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101u;

// 0x80 in each byte of `word` that is zero, 0 in every other byte, exactly (no carries between
// bytes, unlike the quicker test for whether any byte is zero).
constexpr std::uint64_t zero_bytes(std::uint64_t word) {
  constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7Fu;
  return ~(((word & LOW7) + LOW7) | word | LOW7);
}

constexpr bool LITTLE_ENDIAN_WORDS = std::endian::native == std::endian::little;
// The high bit of the word's first and last byte in memory order.
constexpr std::uint64_t LOW_BYTE_HIGH_BIT = 0x80;
constexpr std::uint64_t TOP_BYTE_HIGH_BIT = LOW_BYTE_HIGH_BIT << 56;
constexpr std::uint64_t FIRST_BYTE = LITTLE_ENDIAN_WORDS ? LOW_BYTE_HIGH_BIT : TOP_BYTE_HIGH_BIT;
constexpr std::uint64_t LAST_BYTE = LITTLE_ENDIAN_WORDS ? TOP_BYTE_HIGH_BIT : LOW_BYTE_HIGH_BIT;

}  // namespace

void tidy_spaces(std::string& text, std::size_t from) {
  // Compacts in place, the write position never past the read position. Most text needs no
  // change: eight bytes at a time that hold no control character, no space after a space and
  // no space at the start are kept whole (moved down when something before them was dropped).
  // The others go a byte at a time without a branch per byte: each byte is written, and the
  // write position stays put for a space after a space (at the start, the text counts as after
  // a space).
  if (from >= text.size()) return;
  char* const p = text.data() + from;
  const std::size_t n = text.size() - from;
  std::size_t kept = 0;
  std::size_t i = 0;
  bool after_space = true;
  while (i < n) {
    std::size_t stop = n;
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      const std::uint64_t spaces = zero_bytes(word ^ (EVERY_BYTE * 0x20));
      const std::uint64_t controls = zero_bytes(word & (EVERY_BYTE * 0xE0)) | zero_bytes(word ^ (EVERY_BYTE * 0x7F));
      const std::uint64_t space_then_space = spaces & (LITTLE_ENDIAN_WORDS ? spaces >> 8 : spaces << 8);
      if (controls == 0 && space_then_space == 0 && !(after_space && (spaces & FIRST_BYTE))) {
        if (kept != i) std::memcpy(p + kept, &word, 8);  // bytes not yet read are never written
        kept += 8;
        i += 8;
        after_space = (spaces & LAST_BYTE) != 0;
        continue;
      }
      stop = i + 8;
    }
    for (; i < stop; ++i) {
      const auto b = static_cast<unsigned char>(p[i]);
      const bool space = b <= 0x20 || b == 0x7F;
      p[kept] = space ? ' ' : p[i];
      kept += !(space && after_space);
      after_space = space;
    }
  }
  if (kept > 0 && after_space) --kept;
  text.resize(from + kept);
}
