#include "text/charset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/cp1252_decode.h"

namespace {

#include "text/cp1252_table.inc"

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;

// The length of the run of ASCII bytes at the start of [p, p + n), eight bytes at a time: clue
// text is mostly ASCII, and this is the whole conversion for it.
std::size_t ascii_run(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  while (i + 8 <= n) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & HIGH_BITS) break;
    i += 8;
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

// decode_utf8_char on [p, p + n), n >= 1. The second byte tells an overlong form (E0 80..9F,
// F0 80..8F), a surrogate (ED A0..BF) or a code point above U+10FFFF (F4 90..BF); the byte that
// broke a sequence is read again as a new start.
Utf8Char decode(const unsigned char* p, std::size_t n) {
  const unsigned lead = p[0];
  std::size_t more;
  char32_t cp;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return {lead, 1, true};
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 1, false};
  }
  for (std::size_t k = 1; k <= more; ++k) {
    if (k >= n) return {0, k, false};
    const unsigned b = p[k];
    if (b < low || b > high) return {0, k, false};
    low = 0x80;
    high = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, more + 1, true};
}

// The Windows-1252 form of one code point: a byte, nothing, a bare letter, a short string or "?".
std::string_view form_of(char32_t cp) {
  const std::uint32_t page = cp >> 8;
  const unsigned form = page < CP1252_PAGE_COUNT ? CP1252_PAGES[CP1252_PAGE_OF[page]][cp & 0xFF] : 0;
  const unsigned start = CP1252_FORM_START[form];
  return {reinterpret_cast<const char*>(CP1252_POOL) + start, CP1252_FORM_START[form + 1] - start};
}

// The Windows-1252 byte a C1 character U+0080..U+009F read as Windows-1252 stands for: the byte
// of its number, or a space for the five bytes that have no character.
char c1_as_cp1252(char32_t code_point) {
  const auto byte = static_cast<unsigned char>(code_point);
  return cp1252_char(byte) == 0 ? ' ' : static_cast<char>(byte);
}

bool is_c1(char32_t code_point) { return code_point >= 0x80 && code_point <= 0x9F; }

}  // namespace

void append_cp1252(std::string_view utf8, std::string& out, C1Chars c1) {
  out.reserve(out.size() + utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t n = utf8.size();
  while (n > 0) {
    const std::size_t ascii = ascii_run(p, n);
    out.append(reinterpret_cast<const char*>(p), ascii);
    p += ascii;
    n -= ascii;
    if (n == 0) break;
    // U+00A0..U+00FF, the accented letters of Western European text, are their own byte.
    if ((p[0] == 0xC2 && n > 1 && p[1] >= 0xA0 && p[1] <= 0xBF) || (p[0] == 0xC3 && n > 1 && (p[1] & 0xC0) == 0x80)) {
      out += static_cast<char>(((p[0] & 0x03) << 6) | (p[1] & 0x3F));
      p += 2;
      n -= 2;
      continue;
    }
    const Utf8Char d = decode(p, n);
    if (d.valid) {
      append_cp1252_code_point(d.code_point, out, c1);
    } else {
      out.append(d.length, '?');
    }
    p += d.length;
    n -= d.length;
  }
}

void append_cp1252_code_point(char32_t code_point, std::string& out, C1Chars c1) {
  if (c1 == C1Chars::WINDOWS_1252 && is_c1(code_point)) {
    out += c1_as_cp1252(code_point);
    return;
  }
  const std::string_view form = form_of(code_point);
  if (form.size() == 1) {
    out += form[0];
  } else {
    out.append(form);
  }
}

std::string to_cp1252(std::string_view utf8) {
  std::string out;
  append_cp1252(utf8, out);
  return out;
}

bool is_valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  while (n > 0) {
    const std::size_t ascii = ascii_run(p, n);
    p += ascii;
    n -= ascii;
    if (n == 0) break;
    const Utf8Char d = decode(p, n);
    if (!d.valid) return false;
    p += d.length;
    n -= d.length;
  }
  return true;
}

char solution_letter(std::string_view utf8) {
  if (utf8.empty()) return ' ';
  const Utf8Char d = decode(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
  if (!d.valid) return ' ';
  const char32_t cp = d.code_point;
  if (cp >= 'a' && cp <= 'z') return static_cast<char>(cp - 'a' + 'A');
  if (cp >= 'A' && cp <= 'Z') return static_cast<char>(cp);
  if (cp < 0x80) return ' ';
  // Entries are code point << 8 | letter: the first entry not below cp << 8 is cp's, if any.
  const std::uint32_t key = static_cast<std::uint32_t>(cp) << 8;
  const auto* end = std::end(SOLUTION_LETTERS);
  const auto* it = std::lower_bound(std::begin(SOLUTION_LETTERS), end, key);
  if (it == end || (*it >> 8) != cp) return ' ';
  return static_cast<char>(*it & 0xFF);
}

Utf8Char decode_utf8_char(std::string_view text) {
  return decode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}
