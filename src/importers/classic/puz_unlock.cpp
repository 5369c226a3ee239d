#include "importers/classic/puz_unlock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned ALPHABET = 26;
constexpr unsigned DIGITS = 10;

bool is_letter(unsigned char b) { return b >= 'A' && b <= 'Z'; }

// The digits of a key 0 to 9999, d1 (the thousands) first.
std::array<unsigned, 4> digits_of(int key) {
  const unsigned k = static_cast<unsigned>(key);
  return {k / 1000, k / 100 % 10, k / 10 % 10, k % 10};
}

// Where the search stands at one position of a partly unscrambled sequence: which scrambled
// letter has come to stand there, and how many times each key digit has been taken off it so far
// (four 4-bit counts, d1 in the lowest bits; a letter meets at most four subtractions). Digits are
// applied only once all four are chosen, so the moves, which depend on one digit each, can be
// shared by every key with the same later digits.
struct Track {
  std::uint32_t source;
  std::uint32_t counts;
};

// One round's moves, shared by every key whose digit for the round is `digit`: steps a and b, the
// odd positions then the even ones rotated right by `digit`, so that the k-th of the new order
// lands at (k + digit) mod n; and, with `count`, step c, which takes digit
// d(p mod 4 + 1) off position p once more.
void unscramble_round(const Track* from, Track* to, std::size_t n, std::size_t digit, bool count) {
  static constexpr std::uint32_t ONCE_MORE[4] = {1u << 0, 1u << 4, 1u << 8, 1u << 12};
  const std::uint32_t step = count ? 1 : 0;
  std::size_t p = digit % n;
  const auto put = [&](const Track& t) {
    to[p] = {t.source, t.counts + step * ONCE_MORE[p % 4]};
    if (++p == n) p = 0;
  };
  for (std::size_t i = 1; i < n; i += 2) put(from[i]);
  for (std::size_t i = 0; i < n; i += 2) put(from[i]);
}

unsigned count_of(std::uint32_t counts, unsigned digit_index) { return (counts >> (4 * digit_index)) & 0xF; }

// v mod 26 for v from 0 to 77.
constexpr std::array<unsigned char, 3 * ALPHABET> MOD_ALPHABET = [] {
  std::array<unsigned char, 3 * ALPHABET> table{};
  for (unsigned v = 0; v < table.size(); ++v) table[v] = static_cast<unsigned char>(v % ALPHABET);
  return table;
}();

// The last round, eight positions at a time: every byte of a 64-bit word is one position, and
// no sum or difference below leaves its byte (each stays within 0 to 255), so the words give
// what eight separate bytes would, whatever the byte order.
using Lanes = std::uint64_t;
constexpr Lanes LANE_ONES = 0x0101010101010101;
constexpr std::size_t LANES = sizeof(Lanes);

Lanes load_lanes(const unsigned char* p) {
  Lanes w;
  std::memcpy(&w, p, LANES);
  return w;
}

// In each byte, 1 where the byte is at least `floor` (a byte below 128 + floor), else 0.
Lanes at_least(Lanes w, unsigned floor) { return ((w + (128 - floor) * LANE_ONES) >> 7) & LANE_ONES; }

// What the leaves under one node share: the values after the last round's step a with d2, d3
// and d4 already taken off, and how often d1 is still to be taken off each (both twice over, so
// that a rotation is a plain offset), and step c's digits but d1 for each final position.
struct LastRound {
  std::size_t n = 0;
  std::vector<unsigned char> base;      // 2n + LANES: values 0 to 25, twice
  std::vector<unsigned char> d1_times;  // 2n + LANES: 0 to 3, twice
  std::vector<unsigned char> keep;      // n + LANES: 52 less the digit step c takes off there
  std::vector<unsigned char> d1_there;  // n + LANES: 1 where step c takes off d1, at positions 0 mod 4
  std::vector<unsigned char> letters;   // DIGITS rows of n + LANES: the letters of each d1's leaf
  explicit LastRound(std::size_t size)
      : n(size), base(2 * n + LANES), d1_times(2 * n + LANES), keep(n + LANES, 2 * ALPHABET),
        d1_there(n + LANES) {
    letters.resize(DIGITS * (n + LANES));
    for (std::size_t p = 0; p < n; p += 4) d1_there[p] = 1;
  }
};

// The checksums of the letters the last round gives with each first digit d1, 0 to 9. Final
// position p holds what stood at (p - d1) mod n before the rotation, that is at n - d1 mod n + p
// of the doubled arrays. Its value plus 52, base + keep - d1 x (d1_times + d1_there), is 7 to 77
// (at most 25 + 52, at least 52 - 9 - 9 x 4); taking off 52, then 26, where it reaches them
// brings it into 0 to 25. The ten checksums are summed side by side: each is a chain of steps
// that wait on one another, and ten chains keep the processor busy where one would not.
void last_round_checksums(LastRound& last, std::array<unsigned, DIGITS>& checksums) {
  const std::size_t n = last.n;
  const std::size_t row = n + LANES;
  for (unsigned d1 = 0; d1 < DIGITS; ++d1) {
    const std::size_t turn = d1 % n;
    const unsigned char* base = last.base.data() + n - turn;
    const unsigned char* times = last.d1_times.data() + n - turn;
    unsigned char* letters = last.letters.data() + d1 * row;
    for (std::size_t p = 0; p < n; p += LANES) {
      Lanes w = load_lanes(base + p) + load_lanes(last.keep.data() + p) -
                d1 * (load_lanes(times + p) + load_lanes(last.d1_there.data() + p));
      w -= at_least(w, 2 * ALPHABET) * (2 * ALPHABET);
      w -= at_least(w, ALPHABET) * ALPHABET;
      w += 'A' * LANE_ONES;
      std::memcpy(letters + p, &w, LANES);
    }
  }
  std::array<unsigned, DIGITS> sums{};
  const unsigned char* letters = last.letters.data();
  for (std::size_t p = 0; p < n; ++p) {
    for (unsigned d1 = 0; d1 < DIGITS; ++d1) sums[d1] = puz_checksum_step(sums[d1], letters[d1 * row + p]);
  }
  checksums = sums;
}

}  // namespace

std::string column_letters(std::string_view grid, unsigned width, unsigned height) {
  std::string letters;
  for (std::size_t col = 0; col < width; ++col) {
    for (std::size_t row = 0; row < height; ++row) {
      const char b = grid[row * width + col];
      if (is_letter(static_cast<unsigned char>(b))) letters += b;
    }
  }
  return letters;
}

void put_column_letters(std::string_view letters, std::string_view grid, unsigned width, unsigned height,
                        std::vector<unsigned char>& solution) {
  std::size_t k = 0;
  for (std::size_t col = 0; col < width; ++col) {
    for (std::size_t row = 0; row < height && k < letters.size(); ++row) {
      const std::size_t square = row * width + col;
      if (is_letter(static_cast<unsigned char>(grid[square]))) solution[square] = static_cast<unsigned char>(letters[k++]);
    }
  }
}

void unscramble_letters(std::string& letters, int key) {
  const std::size_t n = letters.size();
  if (n == 0 || key < 0 || key >= KEY_COUNT) return;
  const std::array<unsigned, 4> digit = digits_of(key);
  std::string unshuffled(n, '\0');
  for (int round = 3; round >= 0; --round) {
    // a. the odd positions, then the even ones
    std::size_t k = 0;
    for (std::size_t i = 1; i < n; i += 2) unshuffled[k++] = letters[i];
    for (std::size_t i = 0; i < n; i += 2) unshuffled[k++] = letters[i];
    // b. rotated right: the last `turn` values move to the front
    const std::size_t turn = digit[static_cast<std::size_t>(round)] % n;
    std::copy(unshuffled.end() - static_cast<std::ptrdiff_t>(turn), unshuffled.end(), letters.begin());
    std::copy(unshuffled.begin(), unshuffled.end() - static_cast<std::ptrdiff_t>(turn),
              letters.begin() + static_cast<std::ptrdiff_t>(turn));
    // c. the key's digits taken off in turn, d1 at position 0
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned v = static_cast<unsigned char>(letters[i]) - 'A' + ALPHABET - digit[i % 4];
      letters[i] = static_cast<char>('A' + v % ALPHABET);
    }
  }
}

bool key_fits(std::string_view letters, int key, unsigned checksum) {
  if (letters.empty() || key < 0 || key >= KEY_COUNT) return false;
  std::string trial(letters);
  unscramble_letters(trial, key);
  return puz_checksum(trial) == checksum;
}

// The keys in a tree: the last digit, used by the first round, at the top, then d3, d2, and d1 at
// the leaves. Each inner node does its round's moves once for the ten keys below it, and the
// leaves only apply the digits and take the checksum.
std::vector<int> keys_that_fit(std::string_view letters, unsigned checksum) {
  std::vector<int> fits;
  const std::size_t n = letters.size();
  if (n == 0) return fits;
  std::vector<unsigned char> value_of(n);
  std::vector<Track> start(n), round1(n), round2(n), round3(n), last(n);
  for (std::size_t i = 0; i < n; ++i) {
    value_of[i] = static_cast<unsigned char>(static_cast<unsigned char>(letters[i]) - 'A') % ALPHABET;
    start[i] = {static_cast<std::uint32_t>(i), 0};
  }
  LastRound last_round(n);
  for (unsigned d4 = 0; d4 <= 9; ++d4) {
    unscramble_round(start.data(), round1.data(), n, d4, true);
    for (unsigned d3 = 0; d3 <= 9; ++d3) {
      unscramble_round(round1.data(), round2.data(), n, d3, true);
      for (unsigned d2 = 0; d2 <= 9; ++d2) {
        unscramble_round(round2.data(), round3.data(), n, d2, true);
        // The last round's step a, then every digit but d1 applied: three earlier subtractions at
        // most, each of at most 9.
        unscramble_round(round3.data(), last.data(), n, 0, false);
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint32_t c = last[i].counts;
          const unsigned off = d2 * count_of(c, 1) + d3 * count_of(c, 2) + d4 * count_of(c, 3);
          const auto value = MOD_ALPHABET[value_of[last[i].source] + 2 * ALPHABET - off];
          last_round.base[i] = last_round.base[n + i] = value;
          last_round.d1_times[i] = last_round.d1_times[n + i] = static_cast<unsigned char>(count_of(c, 0));
        }
        const unsigned char keep[4] = {2 * ALPHABET, static_cast<unsigned char>(2 * ALPHABET - d2),
                                       static_cast<unsigned char>(2 * ALPHABET - d3),
                                       static_cast<unsigned char>(2 * ALPHABET - d4)};
        for (std::size_t p = 0; p < n; p += 4) std::memcpy(last_round.keep.data() + p, keep, 4);
        std::array<unsigned, DIGITS> checksums;
        last_round_checksums(last_round, checksums);
        for (unsigned d1 = 0; d1 < DIGITS; ++d1) {
          if (checksums[d1] == checksum) fits.push_back(static_cast<int>(d1 * 1000 + d2 * 100 + d3 * 10 + d4));
        }
      }
    }
  }
  std::sort(fits.begin(), fits.end());
  return fits;
}

KeySearch find_key(std::string_view letters, unsigned checksum) {
  const std::vector<int> fits = keys_that_fit(letters, checksum);
  KeySearch best{NO_KEY, fits.size()};
  std::size_t best_vowels = 0;
  std::string trial;
  for (const int key : fits) {
    trial.assign(letters);
    unscramble_letters(trial, key);
    const std::size_t vowels = static_cast<std::size_t>(
        std::count_if(trial.begin(), trial.end(), [](char c) { return std::string_view("AEIOU").find(c) != std::string_view::npos; }));
    if (best.key == NO_KEY || vowels > best_vowels) {
      best.key = key;
      best_vowels = vowels;
    }
  }
  return best;
}

UnlockOutcome unlock_letters(std::string& letters, unsigned checksum, const UnlockRequest& request,
                             Messages& messages) {
  if (request.key != NO_KEY) {
    if (!key_fits(letters, request.key, checksum)) {
      refusef(messages, "Key %04d does not unlock this puzzle. Aborting", request.key);
      return UnlockOutcome::REFUSED;
    }
    unscramble_letters(letters, request.key);
    notef(messages, "Unlocked with key %04d.", request.key);
    return UnlockOutcome::OPENED;
  }
  if (!request.search) return UnlockOutcome::NO_KEY_FITS;
  const KeySearch found = find_key(letters, checksum);
  if (found.key == NO_KEY) return UnlockOutcome::NO_KEY_FITS;
  unscramble_letters(letters, found.key);
  if (found.fits == 1) {
    notef(messages, "Unlocked with key %04d.", found.key);
  } else {
    notef(messages, "Unlocked with key %04d, the likeliest of the %zu keys that fit.", found.key, found.fits);
  }
  return UnlockOutcome::OPENED;
}
