#include "text/charset.h"

// Minimal first version: ASCII passes, every other byte becomes '?'. The full conversion tables
// replace this.
void append_cp1252(std::string_view utf8, std::string& out) {
  for (const char c : utf8) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
}

std::string to_cp1252(std::string_view utf8) {
  std::string out;
  append_cp1252(utf8, out);
  return out;
}

char solution_letter(std::string_view utf8) {
  if (utf8.empty()) return ' ';
  char c = utf8[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? c : ' ';
}
