// Reading the handheld's text back: database texts are Windows-1252, shown and exported as UTF-8.
// Bytes 0x20..0x7E are ASCII, 0xA0..0xFF the Latin-1 characters of the same number, and
// 0x80..0x9F the 27 characters Windows-1252 puts there (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – —
// ˜ ™ š › œ ž Ÿ). The controls (0x00..0x1F, 0x7F) and the five unassigned bytes 0x81 0x8D 0x8F
// 0x90 0x9D stand for no character.
#pragma once

#include <string>
#include <string_view>

// The character the Windows-1252 byte `b` stands for, or 0 for a control or an unassigned byte.
char32_t cp1252_char(unsigned char b);

// Appends the UTF-8 form of the code point `c` (at most U+FFFF here, so one to three bytes).
void append_utf8(char32_t c, std::string& out);

// `bytes` decoded to UTF-8, losing nothing: a control or unassigned byte becomes the code point of
// the same number (0x81 becomes U+0081), as web browsers read Windows-1252.
std::string cp1252_decode(std::string_view bytes);

// `bytes` decoded to UTF-8 for a person to read on one line: a byte with a character is that
// character; a control or unassigned byte is an escape (\n, \r, \t, else \xHH with two lower-case
// hex digits), and a backslash is written \\ so that the result reads back unambiguously.
std::string cp1252_decode_escaped(std::string_view bytes);
