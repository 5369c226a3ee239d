#include "text/markup.h"

#include "text/charset.h"
#include "text/text_clean.h"

std::string clean_html_text(std::string_view utf8) {
  std::string text = to_cp1252(strip_markup(utf8));
  tidy_spaces(text);
  return text;
}

std::string clean_plain_text(std::string_view utf8) {
  std::string text = to_cp1252(utf8);
  tidy_spaces(text);
  return text;
}

void tidy_spaces(std::string& text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  text = out;
}
