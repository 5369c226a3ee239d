#include "text/markup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/charset.h"

namespace {

struct HtmlEntity {
  std::string_view name;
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

void append_utf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The entity at the start of `s` (which starts with '&'): appends its character in UTF-8 to `out`
// and returns its length, or returns 0 and appends nothing when it is not one (an unknown name,
// no ';', no digits, or a number that is no character: 0, a surrogate, above U+10FFFF).
std::size_t decode_entity(std::string_view s, std::string& out) {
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
    append_utf8(value, out);
    return i + 1;
  }
  std::size_t i = 1;
  while (i < s.size() && i <= LONGEST_ENTITY_NAME && (is_ascii_letter(s[i]) || is_ascii_digit(s[i]))) ++i;
  if (i == 1 || i >= s.size() || s[i] != ';') return 0;
  const std::string_view name = s.substr(1, i - 1);
  const auto* end = std::end(HTML_ENTITIES);
  const auto* it = std::lower_bound(std::begin(HTML_ENTITIES), end, name,
                                    [](const HtmlEntity& e, std::string_view n) { return e.name < n; });
  if (it == end || it->name != name) return 0;
  append_utf8(it->code_point, out);
  return i + 1;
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

// Tags removed and entities decoded, in one pass over the text: what an entity decodes to is
// never read again, so "&lt;i&gt;" stays the text "<i>".
std::string decode_markup(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  bool no_more_closers = false;  // no '>' after the last failed search: every later '<' is text
  std::size_t i = 0;
  while (i < in.size()) {
    std::size_t j = i;
    while (j < in.size() && in[j] != '<' && in[j] != '&') ++j;
    out.append(in.substr(i, j - i));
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
  return out;
}

}  // namespace

std::string clean_html_text(std::string_view utf8) {
  std::string text = to_cp1252(decode_markup(utf8));
  tidy_spaces(text);
  return text;
}

std::string clean_plain_text(std::string_view utf8) {
  std::string text = to_cp1252(utf8);
  tidy_spaces(text);
  return text;
}

void tidy_spaces(std::string& text) {
  // Compacts in place: the write position never passes the read position.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const char c = b < 0x20 || b == 0x7F ? ' ' : text[i];
    if (c == ' ' && (kept == 0 || text[kept - 1] == ' ')) continue;
    text[kept++] = c;
  }
  if (kept > 0 && text[kept - 1] == ' ') --kept;
  text.resize(kept);
}
