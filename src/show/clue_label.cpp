/*
 * Recognises a clue's own label in one forward scan over blanks, digits and the ending, and
 * returns a view into the entry, so nothing is copied.
 */
#include "show/clue_label.h"

#include <cstddef>

namespace {

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

std::string_view clue_without_label(std::string_view entry, unsigned number, char letter) {
  std::size_t pos = 0;
  while (pos < entry.size() && is_blank(entry[pos])) ++pos;
  const std::size_t digits = pos;
  unsigned long long value = 0;
  // Ten digits at most keep value from overflowing; an eleventh stays at pos, where it matches
  // neither label ending.
  while (pos < entry.size() && entry[pos] >= '0' && entry[pos] <= '9' && pos - digits < 10) {
    value = value * 10 + static_cast<unsigned>(entry[pos] - '0');
    ++pos;
  }
  if (pos == digits || value != number || pos >= entry.size()) return entry;
  if (is_blank(entry[pos])) {
    ++pos;  // "1 Organ": a clue line that starts with its number
  } else if (pos + 1 < entry.size() && entry[pos] == letter && entry[pos + 1] == '.') {
    pos += 2;  // "1A. Organ"
  } else {
    return entry;
  }
  while (pos < entry.size() && is_blank(entry[pos])) ++pos;
  return entry.substr(pos);
}
