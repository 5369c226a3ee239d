// Locked binary puzzles: the solution letters scrambled with a four-digit key, and the checksum of
// the real letters kept in the header, so that a key can be tried, or searched for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/puz_format.h"
#include "importers/import_options.h"
#include "text/messages.h"

constexpr int KEY_COUNT = 10000;  // keys 0000 to 9999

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

// Whether `key` opens `letters`: the checksum of the unscrambled letters (puz_checksum) equals
// `checksum`. Never with no letters.
bool key_fits(std::string_view letters, int key, unsigned checksum);

// The keys 0000 to 9999 that open `letters` against `checksum`, in increasing order; none when
// there are no letters. The real key is always among them.
std::vector<int> keys_that_fit(std::string_view letters, unsigned checksum);

struct KeySearch {
  int key = NO_KEY;      // the key chosen, or NO_KEY
  std::size_t fits = 0;  // how many keys fit
};

// The key for `letters`: of all the keys that fit, the one whose unscrambled letters hold the
// most vowels (A, E, I, O, U), then the lowest. A wrong key fits the 16-bit checksum about once in
// ten puzzles; its letters are close to random, the real key's are words.
KeySearch find_key(std::string_view letters, unsigned checksum);

enum class UnlockOutcome { OPENED, NO_KEY_FITS, REFUSED };

// Opens `letters` (a locked puzzle's solution letters, column by column) as `request` asks:
// OPENED with `letters` unscrambled and the line saying which key did it in `messages`;
// NO_KEY_FITS after a search that found none, `letters` as they were; REFUSED, with the refusal,
// when the key given does not fit.
UnlockOutcome unlock_letters(std::string& letters, unsigned checksum, const UnlockRequest& request,
                             Messages& messages);
