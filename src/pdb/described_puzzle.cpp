#include "pdb/described_puzzle.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "pdb/crossword_record.h"
#include "pdb/grid_numbering.h"
#include "pdb/pdb_writer.h"
#include "text/report.h"

namespace {

// A label made of digits only, read as a number; no value for anything else. Long runs of digits
// are held at a value past every clue number instead of overflowing.
std::optional<int> whole_number(std::string_view label) {
  if (label.empty()) return std::nullopt;
  int value = 0;
  for (const char c : label) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 100000);
  }
  return value;
}

// The first run of digits in a label ("12" 12, "1-3" 1, "4,5" 4, "F-7" 7); no value without one.
std::optional<int> first_whole_number(std::string_view label) {
  const std::size_t start = label.find_first_of("0123456789");
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = label.find_first_not_of("0123456789", start);
  return whole_number(label.substr(start, end == std::string_view::npos ? end : end - start));
}

// The numbers the labels give, when every label of a letter square is a clue number.
bool labels_are_numbers(const DescribedPuzzle& p) {
  if (p.diagramless) return false;
  bool any = false;
  for (std::size_t i = 0; i < p.label.size(); ++i) {
    if (p.block[i] || p.label[i].empty()) continue;
    const std::optional<int> n = whole_number(p.label[i]);
    if (!n || *n < 1 || *n > MAX_CLUE_NUMBERS) return false;
    any = true;
  }
  return any;
}

struct Placement {
  // The clue placed at each number of one direction, index 0 unused; null where there is none.
  std::vector<const DescribedClue*> slot;
  int left_out = 0;
};

// What the clues need to know of the finished grid to find their numbers.
struct NumberedGrid {
  const DescribedPuzzle& puzzle;
  const std::vector<unsigned char>& numbers;
  bool copied;
  int highest;
  std::unordered_map<std::string_view, unsigned char> number_by_label;  // usual rule only
};

// The number at the clue's first square: no value when the clue names none (or one outside the
// grid); 0 when that square carries no number.
std::optional<int> number_at_first_square(const NumberedGrid& g, const DescribedClue& clue) {
  const DescribedPuzzle& p = g.puzzle;
  if (clue.first_row < 0 || clue.first_col < 0 || clue.first_row >= p.height || clue.first_col >= p.width) {
    return std::nullopt;
  }
  const unsigned char n = g.numbers[static_cast<std::size_t>(clue.first_row) * p.width + clue.first_col];
  return n == CELL_BLOCK ? 0 : n;
}

// The number a clue goes to, or 0 when it finds none.
int slot_of(const NumberedGrid& g, const DescribedClue& clue) {
  if (g.copied) {
    if (const std::optional<int> n = first_whole_number(clue.label)) return *n;
    return number_at_first_square(g, clue).value_or(0);
  }
  if (const std::optional<int> n = number_at_first_square(g, clue)) return *n;
  if (!g.puzzle.diagramless && !clue.label.empty()) {
    const auto found = g.number_by_label.find(clue.label);
    if (found != g.number_by_label.end() && found->second != 0) return found->second;
  }
  return first_whole_number(clue.label).value_or(0);
}

Placement place_clues(const NumberedGrid& g, const std::vector<DescribedClue>& clues) {
  Placement placed;
  placed.slot.assign(static_cast<std::size_t>(g.highest) + 1, nullptr);
  for (const DescribedClue& clue : clues) {
    const int n = slot_of(g, clue);
    if (n < 1 || n > g.highest || placed.slot[n] != nullptr) {
      ++placed.left_out;
      continue;
    }
    placed.slot[n] = &clue;
  }
  return placed;
}

// Appends "<n><direction>. <text>", the enumeration in brackets unless the text already ends with
// it, and the entry's NUL.
void put_entry(std::string& out, int number, char direction, const DescribedClue& clue) {
  out += std::to_string(number);
  out += direction;
  out += ". ";
  out += clue.text;
  if (!clue.enumeration.empty()) {
    const std::string bracketed = "(" + clue.enumeration + ")";
    if (!std::string_view(clue.text).ends_with(bracketed)) {
      out += ' ';
      out += bracketed;
    }
  }
  out += '\0';
}

// One section: an entry for every number up to the last placed clue, empty where there is none.
void put_section(std::string& out, const Placement& placed, char direction) {
  std::size_t last = placed.slot.size();
  while (last > 1 && placed.slot[last - 1] == nullptr) --last;
  for (std::size_t n = 1; n < last; ++n) {
    if (placed.slot[n] == nullptr) {
      out += '\0';
    } else {
      put_entry(out, static_cast<int>(n), direction, *placed.slot[n]);
    }
  }
}

}  // namespace

int write_described_puzzle(const DescribedPuzzle& p, std::string& out) {
  const bool size_ok = p.width >= 1 && p.width <= MAX_DESCRIBED_SIDE && p.height >= 1 &&
                       p.height <= MAX_DESCRIBED_SIDE;
  const std::size_t squares = size_ok ? static_cast<std::size_t>(p.width) * p.height : 0;
  if (!size_ok || p.block.size() != squares || p.letter.size() != squares || p.label.size() != squares) {
    report("Puzzle size out of range. Aborting");
    return -1;
  }

  std::vector<unsigned char> numbers(squares, 0);
  const bool copied = labels_are_numbers(p);
  for (std::size_t i = 0; i < squares; ++i) {
    if (p.block[i]) {
      numbers[i] = CELL_BLOCK;
    } else if (copied && !p.label[i].empty()) {
      numbers[i] = static_cast<unsigned char>(*whole_number(p.label[i]));
    }
  }
  if (!copied && number_grid(numbers, p.width, p.height) > MAX_CLUE_NUMBERS) {
    report("Too many clue numbers in the grid. Aborting");
    return -1;
  }

  NumberedGrid grid{p, numbers, copied, 0, {}};
  for (const unsigned char n : numbers) {
    if (n != CELL_BLOCK) grid.highest = std::max(grid.highest, static_cast<int>(n));
  }
  if (!copied && !p.diagramless) {
    for (std::size_t i = 0; i < squares; ++i) {
      if (!p.block[i] && !p.label[i].empty()) grid.number_by_label.emplace(p.label[i], numbers[i]);
    }
  }
  const Placement across = place_clues(grid, p.across);
  const Placement down = place_clues(grid, p.down);

  write_db_header(out, p.title);
  put_record_head(out, p.title, p.notes);
  put_be16(p.width, out);
  put_be16(p.height, out);
  out.append(reinterpret_cast<const char*>(numbers.data()), squares);
  for (std::size_t i = 0; i < squares; ++i) {
    // Under a block the solution grid holds 0, as for binary puzzle files.
    const unsigned char letter = p.letter[i];
    out += p.block[i] ? '\0' : (letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter) : ' ');
  }
  out.append(squares, ' ');
  put_byte(MARK_ACROSS, out);
  put_section(out, across, 'A');
  put_byte(MARK_DOWN, out);
  put_section(out, down, 'D');
  put_byte(MARK_END, out);

  if (p.barred) report("Bars between squares cannot be shown on the handheld.");
  const int left_out = across.left_out + down.left_out + std::max(p.dropped_clues, 0);
  if (left_out == 1) {
    report("1 clue could not be placed in the grid and was left out.");
  } else if (left_out > 1) {
    reportf("%d clues could not be placed in the grid and were left out.", left_out);
  }
  return 0;
}

std::string_view title_from_base_name(std::string_view base_name) {
  const std::size_t slash = base_name.rfind('/');
  return slash == std::string_view::npos ? base_name : base_name.substr(slash + 1);
}
