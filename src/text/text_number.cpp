/*
 * Reads integers without letting any step overflow. scan_long does the parsing for read_long,
 * whose result callers can narrow with low_word or low_byte. The two stricter readers take the
 * whole text or nothing: read_digits clamps at a ceiling, while read_exact_integer refuses what
 * does not fit.
 */
#include "text/text_number.h"

#include <charconv>
#include <limits>
#include <system_error>

bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int64_t> scan_long(std::string_view text, std::size_t& pos) {
  std::size_t i = pos;
  while (i < text.size() && is_c_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !is_digit(text[i])) return std::nullopt;
  // The magnitude stops growing once it would pass 2^63, which is beyond both limits.
  constexpr std::uint64_t CEILING = std::uint64_t{1} << 63;
  std::uint64_t magnitude = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    // Testing by division before multiplying keeps the product from wrapping: 2000000000000000000
    // followed by another 0 is above (2^63 - 0) / 10, so the magnitude becomes 2^63 and stays
    // there.
    magnitude = magnitude > (CEILING - digit) / 10 ? CEILING : magnitude * 10 + digit;
  }
  pos = i;
  if (negative) {
    // 2^63 has no positive 64-bit signed form, so the minimum is returned directly instead of by
    // negation.
    if (magnitude >= CEILING) return std::numeric_limits<std::int64_t>::min();
    return -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude >= CEILING) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(magnitude);
}

std::int64_t read_long(std::string_view text) {
  std::size_t pos = 0;
  return scan_long(text, pos).value_or(0);
}

std::int16_t low_word(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

unsigned char low_byte(std::int64_t value) { return static_cast<unsigned char>(static_cast<std::uint64_t>(value)); }

std::optional<int> read_digits(std::string_view text, int ceiling) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!is_digit(c)) return std::nullopt;
    const int digit = c - '0';
    // With a ceiling of 100, "255" goes 2, 25, and then 25 > (100 - 5) / 10 = 9 gives 100.
    value = value > (ceiling - digit) / 10 ? ceiling : value * 10 + digit;
  }
  return value;
}

std::optional<std::int64_t> read_exact_integer(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first byte it cannot use: "1.0" reads as 1 with `stop` at the dot, so
  // it is refused.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}
