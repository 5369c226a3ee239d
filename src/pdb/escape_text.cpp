/*
 * Copies printable bytes as they are and turns the rest into escapes, one byte at a time, so 0xE9
 * becomes \xe9.
 */
#include "pdb/escape_text.h"

std::string escape_text(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    // Where char is signed, 0xE9 would be negative and index HEX out of range.
    const auto b = static_cast<unsigned char>(ch);
    switch (b) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b >= 32 && b <= 126) {
          out += ch;
        } else {
          out += "\\x";
          out += HEX[b >> 4];
          out += HEX[b & 0xF];
        }
    }
  }
  return out;
}
