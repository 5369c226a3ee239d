/*
 * Applies text-mode reading to bytes already in memory. The string overload lets the buffer
 * overload compact the bytes, then shrinks the string to the size returned.
 */
#include "text/text_input.h"

#include <algorithm>
#include <cstring>

void text_mode_translate(std::string& data, std::size_t from) {
  data.resize(text_mode_translate(data.data(), data.size(), from));
}

std::size_t text_mode_translate(char* data, std::size_t size, std::size_t from) {
  if (from >= size) return size;
  const void* end_byte = std::memchr(data + from, TEXT_END_BYTE, size - from);
  if (end_byte != nullptr) size = static_cast<std::size_t>(static_cast<const char*>(end_byte) - data);
  return static_cast<std::size_t>(std::remove(data + from, data + size, '\r') - data);
}

std::string_view drop_carriage_returns(std::string_view text, std::string& scratch) {
  // The result points into either `text` or `scratch`, so both must outlive it.
  if (text.find('\r') == std::string_view::npos) return text;
  scratch.clear();
  for (char c : text) {
    if (c != '\r') scratch += c;
  }
  return scratch;
}
