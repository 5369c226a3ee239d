// The key search on arbitrary letters: the first two bytes are the checksum of the real letters,
// the rest (up to 64, 'A' to 'Z' as they are, other bytes brought into that range) the locked
// letters. Every key the search finds fits when tried alone, and of 100 keys spread over the
// range (a different spread for each input), those that fit alone are among those the search
// finds; the key it picks is one of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "importers/classic/puz_unlock.h"

namespace {

constexpr std::size_t MAX_LETTERS = 64;
constexpr int SAMPLED_KEYS = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned checksum = data[0] | (unsigned{data[1]} << 8);
  std::string letters;
  for (std::size_t i = 2; i < size && letters.size() < MAX_LETTERS; ++i) {
    letters += static_cast<char>('A' + static_cast<std::uint8_t>(data[i] - 'A') % 26);  // 'A' to 'Z' as they are
  }

  const std::vector<int> fits = keys_that_fit(letters, checksum);
  if (!std::is_sorted(fits.begin(), fits.end())) std::abort();
  for (const int key : fits) {
    if (!key_fits(letters, key, checksum)) std::abort();
  }
  const int first = static_cast<int>((checksum * 31 + size) % (KEY_COUNT / SAMPLED_KEYS));
  for (int key = first; key < KEY_COUNT; key += KEY_COUNT / SAMPLED_KEYS) {
    if (key_fits(letters, key, checksum) && !std::binary_search(fits.begin(), fits.end(), key)) std::abort();
  }
  const KeySearch found = find_key(letters, checksum);
  if (found.fits != fits.size()) std::abort();
  if (fits.empty() ? found.key != NO_KEY : !std::binary_search(fits.begin(), fits.end(), found.key)) std::abort();
  return 0;
}
