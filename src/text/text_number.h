// Integers in puzzle text, read the way the C library's strtol reads them in base 10.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The blanks that strtol skips: space, tab, LF, VT, FF and CR.
bool is_c_space(char c);

// The integer at `pos` of `text`: leading blanks skipped, an optional sign, then decimal digits up
// to the first other byte. A value beyond the 64-bit range gives the nearest 64-bit limit, as
// strtol does; nothing overflows. Moves `pos` past the last digit. Nothing, and `pos` unchanged,
// when there are no digits.
std::optional<std::int64_t> scan_long(std::string_view text, std::size_t& pos);

// The integer at the start of `text` as scan_long reads it; 0 without digits.
std::int64_t read_long(std::string_view text);

// The low 16 bits of `value` as a signed number: how clue numbers are kept.
std::int16_t low_word(std::int64_t value);

// The low 8 bits of `value`: how grid numbers are kept (-1 and 255 both give 255).
unsigned char low_byte(std::int64_t value);

// The number `text` spells when it is one or more decimal digits and nothing else (no sign, no
// blanks); a value above `ceiling` is held at `ceiling`, so a long run of digits never overflows.
// Nothing for any other text.
std::optional<int> read_digits(std::string_view text, int ceiling);

// The integer `text` spells exactly, as JSON writes one: an optional '-', then decimal digits, and
// nothing else. Nothing for any other text, or one beyond the 64-bit range.
std::optional<std::int64_t> read_exact_integer(std::string_view text);
