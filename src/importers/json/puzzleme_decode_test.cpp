#include "importers/json/puzzleme_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string or_none(const std::optional<std::string>& text) { return text ? *text : "<none>"; }

TEST(DecodeBase64, TakesTheStandardAlphabetWithOrWithoutPadding) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"eyJhIjoxfQ==", "{\"a\":1}"}, {"eyJhIjoxfQ", "{\"a\":1}"}, {"", ""},     {"+/8=", "\xFB\xFF"},
      {"eyJhIjoxfQ=x", "<none>"},      {"eyJ", "{\""},             {"e", "<none>"}, {"ey-_", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, or_none(decode_base64(c.in))) << c.in;
}

TEST(ReverseSegments, ReversesEachSegmentWithTheKeyCyclically) {
  EXPECT_EQ("cbaedhgfji", reverse_segments("abcdefghij", {3, 2}));  // abc de fgh ij
  EXPECT_EQ("bacedf", reverse_segments("abcdef", {2, 1, 2, 7}));    // ab c de f
  EXPECT_EQ("abcdefghij", reverse_segments(reverse_segments("abcdefghij", {4, 7}), {4, 7}));
}

// A base64 JSON text long enough that only the right key passes every prefix test.
std::string hidden_json() {
  std::string json = "{\"box\": [";
  for (int i = 0; i < 40; ++i) json += std::string(i ? ", " : "") + "[\"A\", \"B\", \"C\"]";
  json += "], \"placedWords\": []}";
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i + 2 < json.size() + 2; i += 3) {
    unsigned bits = 0;
    for (std::size_t k = 0; k < 3; ++k) bits = (bits << 8) | (i + k < json.size() ? static_cast<unsigned char>(json[i + k]) : 0);
    const std::size_t chars = std::min<std::size_t>(4, (json.size() - i) * 4 / 3 + 1);
    for (std::size_t k = 0; k < chars; ++k) out += alphabet[(bits >> (18 - 6 * k)) & 63];
  }
  return out;
}

bool is_puzzle(std::string_view json) { return json.starts_with("{\"box\"") && json.ends_with("[]}"); }

TEST(KeySearch, FindsAnUnknownKeyAndStopsAtItsBudget) {
  const std::string base64 = hidden_json();
  ASSERT_TRUE(decode_base64(base64));
  for (const std::vector<int>& key : {std::vector<int>{2, 2, 2, 2, 2, 2, 2}, std::vector<int>{20, 3, 19, 5, 11, 2, 20},
                                      std::vector<int>{7, 13, 20, 16, 2, 9, 4}}) {
    KeySearchWork work;
    const std::optional<std::string> found = search_rawc_key(reverse_segments(base64, key), is_puzzle, work);
    EXPECT_TRUE(found && is_puzzle(*found)) << key[0];
    EXPECT_FALSE(work.budget_spent);
  }
  // Every arrangement of 'e' and 'y' is base64 of text: every prefix passes until the budget ends.
  std::string all_text = "ye";
  for (int i = 0; i < 2000; ++i) all_text += (i * 7 % 5) < 2 ? 'e' : 'y';
  KeySearchWork work;
  EXPECT_FALSE(search_rawc_key(all_text, is_puzzle, work, 100'000));
  EXPECT_TRUE(work.budget_spent);
  EXPECT_LE(work.groups, 100'000u);
  // No first segment that reverses to the start of a JSON object: nothing to search.
  KeySearchWork none;
  EXPECT_FALSE(search_rawc_key("abcdefghijklmnopqrstuvwxyz", is_puzzle, none));
  EXPECT_EQ(0u, none.tests);
}

TEST(DecodeRawc, TriesEachSchemeInTurn) {
  const std::string base64 = hidden_json();
  struct Case {
    const char* what;
    std::string rawc;
    bool decoded;
  } cases[] = {
      {"plain", base64, true},
      {"dotted: the key is each hex digit plus 2, last digit first", reverse_segments(base64, {17, 2, 5}) + ".30F", true},
      {"a known key", reverse_segments(base64, {8, 11, 7, 17, 11, 7, 11}), true},
      {"a dot with no hex digits after it", base64.substr(0, 20) + ".xyz", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> json = decode_rawc(c.rawc, is_puzzle);
    EXPECT_EQ(c.decoded, json.has_value());
  }
}

}  // namespace
