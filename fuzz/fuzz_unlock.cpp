// The key search on arbitrary letters: the first two bytes are the checksum of the real letters,
// the rest (up to 24, each taken modulo 26) the locked letters. The search finds exactly the keys
// that trying each key finds, and the key it picks is one of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "importers/puz_unlock.h"

namespace {

constexpr std::size_t MAX_LETTERS = 24;  // small, so that trying every key stays quick

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned checksum = data[0] | (unsigned{data[1]} << 8);
  std::string letters;
  for (std::size_t i = 2; i < size && letters.size() < MAX_LETTERS; ++i) letters += static_cast<char>('A' + data[i] % 26);

  const std::vector<int> fits = keys_that_fit(letters, checksum);
  std::vector<int> tried;
  for (int key = 0; key < KEY_COUNT; ++key) {
    if (key_fits(letters, key, checksum)) tried.push_back(key);
  }
  if (fits != tried) std::abort();
  const KeySearch found = find_key(letters, checksum);
  if (found.fits != fits.size()) std::abort();
  if (fits.empty() ? found.key != NO_KEY : !std::binary_search(fits.begin(), fits.end(), found.key)) std::abort();
  return 0;
}
