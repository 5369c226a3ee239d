// The text pipeline of the modern formats (character set, markup, spaces) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/charset.h"
#include "text/markup.h"

namespace {

// Cleaned text holds no control character, no space at either end and no two spaces in a row.
void check_tidy(const std::string& text) {
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) std::abort();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) std::abort();
    if (b == ' ' && i > 0 && text[i - 1] == ' ') std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);

  // A code point of n bytes gives at most four; a bad byte gives one '?'.
  const std::string converted = to_cp1252(in);
  if (converted.size() > 2 * in.size()) std::abort();

  const std::string plain = clean_plain_text(in);
  const std::string html = clean_html_text(in);
  check_tidy(plain);
  check_tidy(html);
  if (html.size() > 2 * in.size()) std::abort();
  // Without '<' and '&' there is no markup: both cleanings agree.
  if (in.find_first_of("<&") == std::string_view::npos && html != plain) std::abort();

  std::string again = plain;
  tidy_spaces(again);
  if (again != plain) std::abort();

  const char letter = solution_letter(in);
  if (letter != ' ' && (letter < 'A' || letter > 'Z')) std::abort();
  return 0;
}
