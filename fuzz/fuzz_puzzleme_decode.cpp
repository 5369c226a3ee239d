// PuzzleMe's rawc decoder on arbitrary bytes: every scheme and the key search stay inside the
// string and within their budget, and what they return is what the check accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "importers/json/puzzleme_decode.h"

namespace {

// Accepts what starts as a JSON object does, as a decoded puzzle would.
bool looks_like_object(std::string_view json) { return json.size() >= 2 && json.front() == '{' && json.back() == '}'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view rawc(reinterpret_cast<const char*>(data), size);
  // A small budget keeps each input fast; the budget's bound is what is checked.
  constexpr std::uint64_t BUDGET = 200'000;
  const std::optional<std::string> json = decode_rawc(rawc, looks_like_object, BUDGET);
  if (json && !looks_like_object(*json)) std::abort();
  KeySearchWork work;
  const std::optional<std::string> found = search_rawc_key(rawc, looks_like_object, work, BUDGET);
  if (work.groups > BUDGET || (found && !looks_like_object(*found))) std::abort();
  if (reverse_segments(reverse_segments(rawc, {3, 1, 4}), {3, 1, 4}) != rawc) std::abort();
  return 0;
}
