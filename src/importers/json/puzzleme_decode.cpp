#include "importers/json/puzzleme_decode.h"

#include <algorithm>
#include <array>

namespace {

constexpr signed char NOT_BASE64 = -1;
constexpr signed char PAD = -2;

constexpr std::array<signed char, 256> make_base64_values() {
  std::array<signed char, 256> values{};
  for (signed char& v : values) v = NOT_BASE64;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  values[static_cast<unsigned char>('=')] = PAD;
  return values;
}
constexpr std::array<signed char, 256> BASE64_VALUES = make_base64_values();

int base64_value(char c) { return BASE64_VALUES[static_cast<unsigned char>(c)]; }

// A byte that could stand in UTF-8 text: no control character but tab, LF and CR, and none of the
// bytes UTF-8 never uses (C0, C1, F5..FF).
bool could_be_text(unsigned char b) {
  if (b < 0x20) return b == '\t' || b == '\n' || b == '\r';
  return b != 0xC0 && b != 0xC1 && b < 0xF5;
}

// Whether the four characters at `group` are base64 of bytes that could be text. Padding counts as
// no byte, wherever it stands: the whole decoding checks it.
bool group_could_be_text(const char* group) {
  int values[4];
  int chars = 4;
  for (int i = 0; i < 4; ++i) {
    values[i] = base64_value(group[i]);
    if (values[i] == NOT_BASE64) return false;
    if (values[i] == PAD) {
      if (i < 2) return false;
      chars = std::min(chars, i);
      values[i] = 0;
    }
  }
  const unsigned bits = (static_cast<unsigned>(values[0]) << 18) | (static_cast<unsigned>(values[1]) << 12) |
                        (static_cast<unsigned>(values[2]) << 6) | static_cast<unsigned>(values[3]);
  const unsigned char bytes[3] = {static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 8),
                                  static_cast<unsigned char>(bits)};
  for (int i = 0; i < chars - 1; ++i) {
    if (!could_be_text(bytes[i])) return false;
  }
  return true;
}

constexpr int KEY_LENGTH = 7;
constexpr int LEAST = 2;
constexpr int MOST = 20;

// The search over keys: depth first, numbers ascending, each prefix kept only while some cycle
// length could make what it reverses text.
class KeySearch {
 public:
  KeySearch(std::string_view text, const PuzzleCheck& is_puzzle, KeySearchWork& work, std::uint64_t budget)
      : text_(text), is_puzzle_(is_puzzle), work_(work), budget_(budget) {}

  std::optional<std::string> run() {
    // Reversed, the first segment starts the base64 of `{"` or `{ ` (also `{\n`, `{\t`): "ey" or "ew".
    for (int k = LEAST; k <= MOST && !work_.budget_spent; ++k) {
      if (static_cast<std::size_t>(k) > text_.size()) break;
      const char last = text_[static_cast<std::size_t>(k) - 1];
      const char before = text_[static_cast<std::size_t>(k) - 2];
      if (last != 'e' || (before != 'y' && before != 'w')) continue;
      key_.assign(1, k);
      if (!kept()) continue;
      if (std::optional<std::string> found = extend()) return found;
    }
    return std::nullopt;
  }

 private:
  std::optional<std::string> extend() {
    if (key_.size() == KEY_LENGTH) {
      if (!reverses_to_text(sum())) return std::nullopt;
      const std::string reversed = reverse_segments(text_, key_);
      if (!spend((reversed.size() + 3) / 4)) return std::nullopt;
      const std::optional<std::string> json = decode_base64(reversed);
      if (json && is_puzzle_(*json)) return json;
      return std::nullopt;
    }
    for (int n = LEAST; n <= MOST && !work_.budget_spent; ++n) {
      key_.push_back(n);
      if (kept()) {
        if (std::optional<std::string> found = extend()) return found;
      }
      key_.pop_back();
    }
    return std::nullopt;
  }

  std::size_t sum() const {
    std::size_t total = 0;
    for (int n : key_) total += static_cast<std::size_t>(n);
    return total;
  }

  // A prefix is kept when, for some spacing the numbers still unknown could add up to, what it
  // reverses in every cycle could be text. A full key is tested by extend() with no spacing.
  bool kept() {
    if (key_.size() == KEY_LENGTH) return true;
    const std::size_t unknown = KEY_LENGTH - key_.size();
    for (std::size_t spacing = LEAST * unknown; spacing <= MOST * unknown; ++spacing) {
      if (reverses_to_text(sum() + spacing)) return true;
      if (work_.budget_spent) return false;
    }
    return false;
  }

  // Whether, in every cycle of `cycle` characters, the stretch the key's numbers reverse, cut to
  // whole 4-character groups, is base64 of bytes that could be text.
  bool reverses_to_text(std::size_t cycle) {
    ++work_.tests;
    const std::size_t n = text_.size();
    const std::size_t stretch = sum();
    for (std::size_t base = 0; base < n; base += cycle) {
      const std::size_t end = std::min(base + stretch, n);
      std::size_t start = base;
      for (int length : key_) {
        if (start >= end) break;
        const std::size_t stop = std::min(start + static_cast<std::size_t>(length), end);
        for (std::size_t t = 0; t < stop - start; ++t) buffer_[start - base + t] = text_[stop - 1 - t];
        start = stop;
      }
      for (std::size_t group = (base + 3) / 4 * 4; group + 4 <= end; group += 4) {
        if (!spend(1)) return false;
        if (!group_could_be_text(&buffer_[group - base])) return false;
      }
    }
    return true;
  }

  bool spend(std::uint64_t groups) {
    if (work_.groups + groups > budget_) {
      work_.budget_spent = true;
      return false;
    }
    work_.groups += groups;
    return true;
  }

  std::string_view text_;
  const PuzzleCheck& is_puzzle_;
  KeySearchWork& work_;
  std::uint64_t budget_;
  std::vector<int> key_;
  std::array<char, KEY_LENGTH * MOST> buffer_{};
};

std::optional<std::string> try_key(std::string_view text, const std::vector<int>& key, const PuzzleCheck& is_puzzle) {
  std::optional<std::string> json = decode_base64(reverse_segments(text, key));
  if (json && is_puzzle(*json)) return json;
  return std::nullopt;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3 + 2);
  unsigned bits = 0;
  int held = 0;
  for (char c : text) {
    const int v = base64_value(c);
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
    }
  }
  return bytes;
}

std::string reverse_segments(std::string_view text, const std::vector<int>& key) {
  std::string out(text);
  if (key.empty()) return out;
  std::size_t start = 0;
  for (std::size_t k = 0; start < out.size(); k = (k + 1) % key.size()) {
    const std::size_t stop = std::min(start + static_cast<std::size_t>(std::max(key[k], 1)), out.size());
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(stop));
    start = stop;
  }
  return out;
}

std::optional<std::string> search_rawc_key(std::string_view rawc, const PuzzleCheck& is_puzzle, KeySearchWork& work,
                                           std::uint64_t budget) {
  return KeySearch(rawc, is_puzzle, work, budget).run();
}

std::optional<std::string> decode_rawc(std::string_view rawc, const PuzzleCheck& is_puzzle, std::uint64_t budget) {
  if (std::optional<std::string> json = decode_base64(rawc); json && is_puzzle(*json)) return json;

  // "DATA.HEX": one number per hexadecimal digit, from the last digit to the first.
  if (const std::size_t dot = rawc.find('.'); dot != std::string_view::npos) {
    const std::string_view hex = rawc.substr(dot + 1);
    std::vector<int> key;
    for (auto digit = hex.rbegin(); digit != hex.rend(); ++digit) {
      const int value = hex_value(*digit);
      if (value < 0) {
        key.clear();
        break;
      }
      key.push_back(value + 2);
    }
    if (!key.empty()) {
      if (std::optional<std::string> json = try_key(rawc.substr(0, dot), key, is_puzzle)) return json;
    }
  }

  static const std::vector<int> KNOWN_KEYS[] = {
      {15, 14, 9, 8, 17, 11, 4},
      {18, 15, 7, 16, 14, 17, 12},
      {8, 11, 7, 17, 11, 7, 11},
  };
  for (const std::vector<int>& key : KNOWN_KEYS) {
    if (std::optional<std::string> json = try_key(rawc, key, is_puzzle)) return json;
  }

  KeySearchWork work;
  return search_rawc_key(rawc, is_puzzle, work, budget);
}
