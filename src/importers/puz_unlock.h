// Locked binary puzzles: the solution letters scrambled with a four-digit key, and the checksum of
// the real letters kept in the header, so that a key can be tried, or searched for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/messages.h"

constexpr int NO_KEY = -1;
constexpr int KEY_COUNT = 10000;                // keys 0000 to 9999
constexpr std::size_t MIN_LOCKED_LETTERS = 12;  // with fewer letters, no key fits

// What the user asked to do with a locked puzzle. Nothing, by default: locking is sometimes the
// publisher's deliberate choice. A key given counts over the search.
struct UnlockRequest {
  bool search = false;  // try every key (--unlock)
  int key = NO_KEY;     // the key to use, 0 to 9999 (--key NNNN)
};

inline bool asks_to_unlock(const UnlockRequest& request) { return request.search || request.key != NO_KEY; }

// One step of the file's checksums: the 16 bits rotated right by one, plus the byte.
constexpr unsigned checksum_step(unsigned checksum, unsigned byte) {
  return (((checksum >> 1) | ((checksum & 1) << 15)) + byte) & 0xFFFF;
}

// The checksum of `bytes`, started at 0: the one the header keeps of the real solution letters.
unsigned letters_checksum(std::string_view bytes);

// The bytes 'A' to 'Z' of a solution grid of width x height bytes (row by row), taken column by
// column, each top to bottom; every other byte is skipped. `grid` holds at least width x height bytes.
std::string column_letters(std::string_view grid, unsigned width, unsigned height);

// Puts `letters` back at the squares column_letters took them from: the squares of `solution`
// (width x height, row by row) whose byte in `grid` is 'A' to 'Z'.
void put_column_letters(std::string_view letters, std::string_view grid, unsigned width, unsigned height,
                        std::vector<unsigned char>& solution);

// Unscrambles `letters` (bytes 'A' to 'Z') in place with `key` (0 to 9999): for each digit from
// the last to the first, the odd positions then the even ones, a rotation right by the digit, and
// the key's digits taken off position by position, modulo 26.
void unscramble_letters(std::string& letters, int key);

// Whether `key` opens `letters`: the checksum of the unscrambled letters equals `checksum`.
bool key_fits(std::string_view letters, int key, unsigned checksum);

// The keys that open `letters` against `checksum`, in increasing order: those without a zero
// digit, or, with `zero_digit`, those with one. None when there are fewer than MIN_LOCKED_LETTERS.
std::vector<int> keys_that_fit(std::string_view letters, unsigned checksum, bool zero_digit);

struct KeySearch {
  int key = NO_KEY;   // the key chosen, or NO_KEY
  std::size_t fits = 0;  // how many keys of its group fit
};

// The key for `letters`: of the first group that has keys that fit (no zero digit, then a zero
// digit), the key whose unscrambled letters hold the most vowels, then the lowest.
KeySearch find_key(std::string_view letters, unsigned checksum);

enum class UnlockOutcome { OPENED, NO_KEY_FITS, REFUSED };

// Opens `letters` (a locked puzzle's solution letters, column by column) as `request` asks:
// OPENED with `letters` unscrambled and the line saying which key did it in `messages`;
// NO_KEY_FITS after a search that found none, `letters` as they were; REFUSED, with the refusal,
// when the key given does not fit.
UnlockOutcome unlock_letters(std::string& letters, unsigned checksum, const UnlockRequest& request,
                             Messages& messages);
