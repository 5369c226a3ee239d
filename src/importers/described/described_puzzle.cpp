#include "importers/described/described_puzzle.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "pdb/crossword_record.h"
#include "text/charset.h"
#include "text/markup.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

// A label made of digits only, read as a number; no value for anything else. Long runs of digits
// are held at a value past every clue number.
std::optional<int> label_number(std::string_view label) { return read_digits(label, MAX_CLUE_NUMBERS + 1); }

// The first run of digits in a label ("12" 12, "1-3" 1, "4,5" 4, "F-7" 7); no value without one.
std::optional<int> first_label_number(std::string_view label) {
  const std::size_t start = label.find_first_of("0123456789");
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = label.find_first_not_of("0123456789", start);
  return label_number(label.substr(start, end == std::string_view::npos ? end : end - start));
}

bool is_white(const DescribedPuzzle& p, std::size_t i) { return p.square[i] == Square::WHITE; }

bool sides_in_range(std::int64_t width, std::int64_t height) {
  return width >= 1 && width <= MAX_DESCRIBED_SIDE && height >= 1 && height <= MAX_DESCRIBED_SIDE;
}

// Whether the labels number the grid: every label of a white square is a clue number.
bool labels_are_numbers(const DescribedPuzzle& p) {
  if (p.diagramless) return false;
  bool any = false;
  for (std::size_t i = 0; i < p.label.size(); ++i) {
    if (!is_white(p, i) || p.label[i].empty()) continue;
    const std::optional<int> n = label_number(p.label[i]);
    if (!n || *n < 1 || *n > MAX_CLUE_NUMBERS) return false;
    any = true;
  }
  return any;
}

// Appends `text` cleaned by the puzzle's markup to `out`.
void append_clean(const DescribedPuzzle& p, std::string_view text, std::string& out) {
  if (p.markup == TextMarkup::HTML) {
    append_clean_html_text(text, out);
  } else {
    append_clean_plain_text(text, out);
  }
}

std::string clean(const DescribedPuzzle& p, std::string_view text) {
  std::string cleaned;
  append_clean(p, text, cleaned);
  return cleaned;
}

// The first of the texts (title, creator, instructions) that is not empty once cleaned; "" when
// none is.
std::string first_cleaned(const DescribedPuzzle& p, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    std::string cleaned = p.texts_are_html ? clean_html_text(text) : clean(p, text);
    if (!cleaned.empty()) return cleaned;
  }
  return {};
}

std::string title_of(const DescribedPuzzle& p) {
  std::string title = first_cleaned(p, p.titles);
  if (!title.empty()) return title;
  std::string_view name = p.base_name;
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return clean_plain_text(name);  // a file name holds no markup
}

// The notes line: the instructions when the file gives any (cut to fit, noted in `losses`), else
// the creator.
std::string notes_of(const DescribedPuzzle& p, HandheldLosses& losses) {
  std::string instructions = first_cleaned(p, p.instructions);
  if (!instructions.empty()) {
    if (instructions.size() > NOTES_FIELD_SIZE - 1) {
      instructions.resize(NOTES_FIELD_SIZE - 1);
      losses.instructions_cut = true;
    }
    return instructions;
  }
  std::string notes = first_cleaned(p, p.authors);
  const std::string copyright = first_cleaned(p, p.copyrights);
  if (!notes.empty() && !copyright.empty()) notes += ", ";
  return notes + copyright;
}

struct Placement {
  // The clue placed at each number of one direction, index 0 unused; null where there is none.
  std::vector<DescribedClue*> slot;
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

// For each number 0..highest, whether a square carries it and whether one of those squares starts
// a word in `direction` (blocks, squares outside the shape and bars end words as the edge does).
struct NumberStarts {
  std::vector<bool> carried;
  std::vector<bool> starts;
};

NumberStarts number_starts(const NumberedGrid& g, Direction direction) {
  const DescribedPuzzle& p = g.puzzle;
  NumberStarts found{std::vector<bool>(static_cast<std::size_t>(g.highest) + 1, false),
                     std::vector<bool>(static_cast<std::size_t>(g.highest) + 1, false)};
  const auto starts_word = direction == Direction::ACROSS ? starts_across : starts_down;
  std::size_t i = 0;
  for (int row = 0; row < p.height; ++row) {
    for (int col = 0; col < p.width; ++col, ++i) {
      const unsigned char n = g.numbers[i];
      if (n == 0 || n == CELL_BLOCK) continue;
      found.carried[n] = true;
      if (starts_word(g.numbers, p.width, p.height, row, col, p.bars)) found.starts[n] = true;
    }
  }
  return found;
}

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
    if (const std::optional<int> n = first_label_number(clue.label)) return *n;
    return number_at_first_square(g, clue).value_or(0);
  }
  if (const std::optional<int> n = number_at_first_square(g, clue)) return *n;
  if (!g.puzzle.diagramless && !clue.label.empty()) {
    const auto found = g.number_by_label.find(clue.label);
    if (found != g.number_by_label.end() && found->second != 0) return found->second;
  }
  return first_label_number(clue.label).value_or(0);
}

// Places each clue at its number. A clue whose number the grid's squares carry, none of them at the
// start of a word in the clue's direction, is left out: its entry would label no word.
Placement place_clues(const NumberedGrid& g, std::vector<DescribedClue>& clues, Direction direction) {
  Placement placed;
  placed.slot.assign(static_cast<std::size_t>(g.highest) + 1, nullptr);
  const NumberStarts starts = number_starts(g, direction);
  for (DescribedClue& clue : clues) {
    const int n = slot_of(g, clue);
    if (n < 1 || n > g.highest || placed.slot[n] != nullptr || (starts.carried[n] && !starts.starts[n])) {
      ++placed.left_out;
      continue;
    }
    placed.slot[n] = &clue;
  }
  return placed;
}

// Makes `entry` read "<n><direction>. <text>", the enumeration in brackets unless the text already
// ends with it. `entry` is one buffer for every clue, so that a long clue costs no fresh memory.
void build_entry(const DescribedPuzzle& p, int number, char direction, const DescribedClue& clue,
                 std::string& entry) {
  entry.clear();
  append_clue_label(entry, static_cast<unsigned>(number), direction);
  const std::size_t text_start = entry.size();
  append_clean(p, clue_text(clue), entry);
  if (clue.enumeration.empty()) return;
  const std::size_t text_end = entry.size();
  entry += " (";
  const std::size_t enumeration_start = entry.size();
  append_clean(p, clue.enumeration, entry);
  if (entry.size() == enumeration_start) {  // an enumeration that cleans to nothing adds nothing
    entry.resize(text_end);
    return;
  }
  entry += ')';
  // "(<enumeration>)" as it would be appended, against the end of the text.
  const std::string_view bracketed = std::string_view(entry).substr(text_end + 1);
  const std::string_view text = std::string_view(entry).substr(text_start, text_end - text_start);
  if (text.ends_with(bracketed)) entry.resize(text_end);
}

// One section: an entry for every number up to the last placed clue, empty where there is none.
// Each clue's text is released once its entry is written, so that a file's clue texts are held
// once, in the description or in the database, never in both.
void put_section(ClueStream& clues, const DescribedPuzzle& p, const Placement& placed, char direction,
                 std::string& entry) {
  std::size_t last = placed.slot.size();
  while (last > 1 && placed.slot[last - 1] == nullptr) --last;
  for (std::size_t n = 1; n < last; ++n) {
    if (placed.slot[n] == nullptr) {
      put_entry(clues, {});
    } else {
      build_entry(p, static_cast<int>(n), direction, *placed.slot[n], entry);
      put_entry(clues, entry);
      std::string().swap(placed.slot[n]->text);
    }
  }
}

}  // namespace

bool start_grid(DescribedPuzzle& puzzle, std::int64_t width, std::int64_t height) {
  if (!sides_in_range(width, height)) return false;
  const std::size_t squares = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  puzzle.width = static_cast<int>(width);
  puzzle.height = static_cast<int>(height);
  puzzle.square.assign(squares, Square::WHITE);
  puzzle.letter.assign(squares, ' ');
  puzzle.label.assign(squares, std::string());
  puzzle.bars.clear();
  return true;
}

std::vector<std::size_t> word_starts(const DescribedPuzzle& puzzle, Direction direction) {
  std::vector<unsigned char> cells(puzzle.square.size());
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = is_white(puzzle, i) ? 0 : CELL_BLOCK;
  const auto starts_word = direction == Direction::ACROSS ? starts_across : starts_down;
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  for (int row = 0; row < puzzle.height; ++row) {
    for (int col = 0; col < puzzle.width; ++col, ++i) {
      if (cells[i] != CELL_BLOCK && starts_word(cells, puzzle.width, puzzle.height, row, col, puzzle.bars)) {
        starts.push_back(i);
      }
    }
  }
  return starts;
}

bool size_out_of_range(Messages& messages) {
  refuse(messages, "Puzzle size out of range. Aborting");
  return false;
}

void put_bars(DescribedPuzzle& puzzle, std::size_t square, unsigned char edges) {
  if (edges == 0) return;
  if (puzzle.bars.empty()) puzzle.bars.assign(puzzle.square.size(), 0);
  const auto width = static_cast<std::size_t>(puzzle.width);
  puzzle.bars[square] |= edges & (BAR_LEFT | BAR_TOP);
  if ((edges & BAR_RIGHT) && square % width + 1 < width) puzzle.bars[square + 1] |= BAR_LEFT;
  if ((edges & BAR_BOTTOM) && square + width < puzzle.bars.size()) puzzle.bars[square + width] |= BAR_TOP;
}

namespace {

bool is_combining_mark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
         (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE20 && cp <= 0xFE2F);
}

}  // namespace

bool holds_several_characters(std::string_view solution) {
  solution = trim_whitespace(solution);
  if (solution.empty() || solution_letter(solution) == ' ') return false;
  std::size_t at = decode_utf8_char(solution).length;
  while (at < solution.size()) {
    const Utf8Char next = decode_utf8_char(solution.substr(at));
    if (!next.valid || !is_combining_mark(next.code_point)) return true;
    at += next.length;
  }
  return false;
}

bool holds_no_letter(std::string_view solution) {
  solution = trim_whitespace(solution);
  return !solution.empty() && solution_letter(solution) == ' ';
}

bool is_white_colour(std::string_view colour) {
  colour = trim_whitespace(colour);
  if (equals_ignoring_case(colour, "white") || equals_ignoring_case(colour, "none") ||
      equals_ignoring_case(colour, "transparent")) {
    return true;
  }
  if (colour.starts_with('#')) colour.remove_prefix(1);
  return equals_ignoring_case(colour, "fff") || equals_ignoring_case(colour, "ffffff");
}

namespace {

// A clue's label and first square as one number, when its label is a number of at most nine
// digits written without a leading zero (or none at all) and its square is -1 (none) or within
// 0..MAX_DESCRIBED_SIDE each way: two such clues have one number exactly when their labels and
// squares are the same. Nothing for any other clue.
std::optional<std::uint64_t> numbered_clue_key(std::string_view label, int first_row, int first_col) {
  if (label.size() > 9 || (label.size() > 1 && label[0] == '0')) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : label) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // 0 for no label, the number + 1 for a label: 30 bits.
  const std::uint64_t labelled = label.empty() ? 0 : number + 1;
  constexpr int SIDE = MAX_DESCRIBED_SIDE;
  if (first_col < -1 || first_col > SIDE || first_row < -1 || first_row > SIDE) return std::nullopt;
  const auto col = static_cast<std::uint64_t>(first_col + 1);  // 0..SIDE + 1: 8 bits each
  const auto row = static_cast<std::uint64_t>(first_row + 1);
  return labelled << 16 | col << 8 | row;
}

}  // namespace

// Remembers the clue of `label` and first square among those taken for its direction; false,
// counting it left out, when it repeats one taken before.
bool take_clue(DescribedPuzzle& puzzle, Direction direction, std::string_view label, int first_row, int first_col) {
  // A list remembers this many different clues to tell repeats by (a grid has at most 254 numbers).
  constexpr std::size_t MAX_REMEMBERED_CLUES = 4096;
  DescribedPuzzle::ClueKeys& seen = puzzle.clue_keys[direction == Direction::DOWN];
  const bool room = seen.numbered.size() + seen.others.size() < MAX_REMEMBERED_CLUES;
  if (const std::optional<std::uint64_t> key = numbered_clue_key(label, first_row, first_col)) {
    if (seen.numbered.contains(*key)) {
      ++puzzle.left_out_clues;
      return false;
    }
    if (room) seen.numbered.insert(*key);
    return true;
  }
  std::string key(label);
  for (const int n : {first_col, first_row}) key.append(reinterpret_cast<const char*>(&n), sizeof n);
  if (seen.others.contains(key)) {
    ++puzzle.left_out_clues;
    return false;
  }
  if (room) seen.others.insert(std::move(key));
  return true;
}

void add_clue(DescribedPuzzle& puzzle, Direction direction, DescribedClue clue) {
  if (!take_clue(puzzle, direction, clue.label, clue.first_row, clue.first_col)) return;
  (direction == Direction::ACROSS ? puzzle.across : puzzle.down).push_back(std::move(clue));
}

void add_clue(DescribedPuzzle& puzzle, Direction direction, DescribedClue clue, std::string_view text) {
  if (!take_clue(puzzle, direction, clue.label, clue.first_row, clue.first_col)) return;
  clue.text = text;
  (direction == Direction::ACROSS ? puzzle.across : puzzle.down).push_back(std::move(clue));
}

bool write_described_db(std::string_view in, std::string_view base_name, Describer describe, std::string& out,
                        Messages& messages) {
  if (in.starts_with(BYTE_ORDER_MARK)) in.remove_prefix(BYTE_ORDER_MARK.size());
  DescribedPuzzle puzzle;
  if (!describe(in, puzzle, messages)) return false;
  puzzle.base_name = base_name;
  return write_described_puzzle(puzzle, out, messages);
}

bool write_described_puzzle(DescribedPuzzle& p, std::string& out, Messages& messages) {
  const bool size_ok = sides_in_range(p.width, p.height);
  const std::size_t squares = size_ok ? static_cast<std::size_t>(p.width) * p.height : 0;
  if (!size_ok || p.square.size() != squares || p.letter.size() != squares || p.label.size() != squares ||
      (!p.bars.empty() && p.bars.size() != squares)) {
    return size_out_of_range(messages);
  }

  std::vector<unsigned char> numbers(squares, 0);
  const bool copied = labels_are_numbers(p);
  for (std::size_t i = 0; i < squares; ++i) {
    if (!is_white(p, i)) {
      numbers[i] = CELL_BLOCK;
    } else if (copied && !p.label[i].empty()) {
      numbers[i] = static_cast<unsigned char>(*label_number(p.label[i]));
    }
  }
  if (!copied && number_grid(numbers, p.width, p.height, p.bars) > MAX_CLUE_NUMBERS) {
    refuse(messages, "Too many clue numbers in the grid. Aborting");
    return false;
  }

  NumberedGrid grid{p, numbers, copied, 0, {}};
  for (const unsigned char n : numbers) {
    if (n != CELL_BLOCK) grid.highest = std::max(grid.highest, static_cast<int>(n));
  }
  if (!copied && !p.diagramless) {
    for (std::size_t i = 0; i < squares; ++i) {
      if (is_white(p, i) && !p.label[i].empty()) grid.number_by_label.emplace(p.label[i], numbers[i]);
    }
  }
  const Placement across = place_clues(grid, p.across, Direction::ACROSS);
  const Placement down = place_clues(grid, p.down, Direction::DOWN);

  // Under a block the solution grid holds 0, as for binary puzzle files.
  std::vector<unsigned char> solution(squares);
  bool white_squares = false;
  bool letters = false;
  for (std::size_t i = 0; i < squares; ++i) {
    const unsigned char letter = p.letter[i];
    solution[i] = !is_white(p, i) ? 0 : letter >= 'A' && letter <= 'Z' ? letter : ' ';
    white_squares = white_squares || is_white(p, i);
    letters = letters || solution[i] > ' ';
  }
  HandheldLosses losses = p.losses;
  losses.diagramless = losses.diagramless || p.diagramless;
  losses.no_solution = losses.no_solution || (white_squares && !letters);
  if (!letters) losses.no_letter = 0;  // a grid without one letter gives no solution at all
  const std::string title = title_of(p);
  losses.title_cut = title.size() > TITLE_FIELD_SIZE - 1;
  const std::string notes = notes_of(p, losses);
  const RecordParts parts{title, title, notes, p.width, p.height, numbers, solution};
  std::string entry;
  write_crossword_db(out, parts, [&](ClueStream& clues) {
    mark_across(clues);
    put_section(clues, p, across, 'A', entry);
    mark_down(clues);
    put_section(clues, p, down, 'D', entry);
    return true;
  });

  if (p.barred) note(messages, "Bars between squares cannot be shown on the handheld.");
  const int left_out = across.left_out + down.left_out + std::max(p.left_out_clues, 0);
  if (left_out == 1) {
    note(messages, "1 clue could not be placed in the grid and was left out.");
  } else if (left_out > 1) {
    notef(messages, "%d clues could not be placed in the grid and were left out.", left_out);
  }
  if (p.squares_with_two_letters == 1) {
    note(messages, "1 square has different letters in its across and down answers; the first was kept.");
  } else if (p.squares_with_two_letters > 1) {
    notef(messages, "%d squares have different letters in their across and down answers; the first was kept.",
          p.squares_with_two_letters);
  }
  note_losses(losses, messages);
  return true;
}
