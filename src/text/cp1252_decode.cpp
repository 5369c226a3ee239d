/*
 * Turns Windows-1252 bytes into UTF-8 in two forms, one lossless and one escaped for display. Both
 * loops look each byte up with cp1252_char, whose 0 means no character, and differ only in how
 * they treat that 0 and the backslash.
 */
#include "text/cp1252_decode.h"

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 where the byte is unassigned.
constexpr char16_t BYTES_80_TO_9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

}  // namespace

char32_t cp1252_char(unsigned char b) {
  if (b < 0x20 || b == 0x7F) return 0;
  if (b >= 0x80 && b < 0xA0) return BYTES_80_TO_9F[b - 0x80];
  return b;
}

void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // For example, 0x20AC gives E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp1252_decode(std::string_view bytes) {
  std::string out;
  // Only an estimate: a byte can grow to three, and the string then reallocates.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    const char32_t c = cp1252_char(b);
    // Falling back to the byte's own number keeps NUL and unassigned bytes: 0x81 becomes C2 81.
    append_utf8(c != 0 ? c : b, out);
  }
  return out;
}

std::string cp1252_decode_escaped(std::string_view bytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    const char32_t c = cp1252_char(b);
    // Tested before c, since a backslash has a character and would otherwise be appended
    // unescaped.
    if (b == '\\') {
      out += "\\\\";
    } else if (c != 0) {
      append_utf8(c, out);
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += HEX[b >> 4];
      out += HEX[b & 0xF];
    }
  }
  return out;
}
