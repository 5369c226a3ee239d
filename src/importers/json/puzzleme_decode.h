// PuzzleMe's puzzle data as its pages carry it: the `rawc` string, base64 of the puzzle's JSON
// hidden by one of a few schemes of reversed segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The standard base64 alphabet, `=` padding optional: the bytes of `text`, or none when a character
// is outside the alphabet, padding stands anywhere but at the end, or the length leaves a single
// character over.
std::optional<std::string> decode_base64(std::string_view text);

// `text` cut into consecutive segments whose lengths are the numbers of `key` taken in turn and
// cyclically (the last segment is what is left), each segment reversed. `key` holds numbers >= 1.
std::string reverse_segments(std::string_view text, const std::vector<int>& key);

// The key search's budget: the base64 groups (4 characters, 3 bytes) it may decode while it tests
// keys, the final decoding of each full key included. Decoding a group takes a few nanoseconds, so
// no `rawc` keeps the search busy much beyond a tenth of a second on the benchmark machine. The
// fuzzing build, whose every instruction is instrumented and which reads some files twice to
// compare, searches within a hundredth of it, so that no input runs into the fuzzer's time limit.
#ifdef KESTREL_FUZZING
inline constexpr std::uint64_t KEY_SEARCH_BUDGET = 200'000;
#else
inline constexpr std::uint64_t KEY_SEARCH_BUDGET = 20'000'000;
#endif

// What the key search did: the prefix tests (one prefix at one spacing) and groups it spent.
struct KeySearchWork {
  std::uint64_t tests = 0;
  std::uint64_t groups = 0;
  bool budget_spent = false;
};

// Tells whether the decoded bytes are the puzzle: the caller's JSON reading.
using PuzzleCheck = std::function<bool(std::string_view json)>;

// Decodes `rawc` by the schemes PuzzleMe has used, in this order: plain base64; "DATA.HEX", DATA
// reversed by the key the hexadecimal digits give (last digit first, each its value plus 2); the
// known seven-number keys; then a search over seven-number keys of numbers 2..20, depth first,
// numbers ascending, within KEY_SEARCH_BUDGET. A scheme's result counts only when `is_puzzle`
// accepts its decoded bytes. The bytes of the first that counts, or none. (A test may give the search
// a smaller budget.)
std::optional<std::string> decode_rawc(std::string_view rawc, const PuzzleCheck& is_puzzle,
                                       std::uint64_t budget = KEY_SEARCH_BUDGET);

// The key search alone (scheme 4 of decode_rawc), the known keys skipped; `work` tells what it
// cost. For tests and the benchmark.
std::optional<std::string> search_rawc_key(std::string_view rawc, const PuzzleCheck& is_puzzle, KeySearchWork& work,
                                           std::uint64_t budget = KEY_SEARCH_BUDGET);
