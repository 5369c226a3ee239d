/*
 * Cleans and compares puzzle text byte by byte, with no locale and no shared state. The functions
 * that return a view narrow the one they were given, so the result is valid for as long as the
 * caller's bytes are. The others fill a new string or change the caller's.
 */
#include "text/text_clean.h"

void to_printable(std::string& text) {
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b > 126) c = ' ';
  }
}

std::string space_commas(std::string_view src) {
  std::string out;
  // A comma grows by two bytes, so the 16 spare bytes cover eight commas before the string must
  // grow.
  out.reserve(src.size() + 16);
  for (char c : src) {
    if (c == ',') {
      out += " , ";
    } else {
      out += c;
    }
  }
  return out;
}

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim_whitespace(std::string_view text) {
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<std::string> extract_quoted(std::string_view src, std::size_t capacity) {
  const std::size_t open = src.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  std::string_view rest = src.substr(open + 1);
  rest = rest.substr(0, rest.find('"'));
  // Capacity 32 allows 31 bytes; 0 stays 0 instead of wrapping round to a huge size.
  const std::size_t room = capacity > 0 ? capacity - 1 : 0;
  return std::string(rest.substr(0, room));
}

std::string strip_markup(std::string_view src) {
  std::string out;
  strip_markup(src, out);
  return out;
}

void strip_markup(std::string_view src, std::string& dst) {
  dst.clear();
  // Copies each run of text up to the next '<' whole, then skips the tag.
  std::size_t i = 0;
  while (i < src.size()) {
    const std::size_t open = src.find('<', i);
    if (open == std::string_view::npos) {
      dst.append(src.substr(i));
      return;
    }
    dst.append(src.substr(i, open - i));
    const std::size_t close = src.find('>', open + 1);
    if (close == std::string_view::npos) return;
    // Runs do not nest: in "<<a>b>c" the first '>' ends the run, and copying resumes at "b>c".
    i = close + 1;
  }
}

std::string_view chop_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}
