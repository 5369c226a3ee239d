#include "driver/text_input.h"

#include <algorithm>

void text_mode_translate(std::string& data, std::size_t from) {
  if (from >= data.size()) return;
  const std::size_t end = data.find(TEXT_END_BYTE, from);
  if (end != std::string::npos) data.resize(end);
  data.erase(std::remove(data.begin() + static_cast<std::ptrdiff_t>(from), data.end(), '\r'), data.end());
}

std::string_view drop_carriage_returns(std::string_view text, std::string& scratch) {
  if (text.find('\r') == std::string_view::npos) return text;
  scratch.clear();
  for (char c : text) {
    if (c != '\r') scratch += c;
  }
  return scratch;
}
