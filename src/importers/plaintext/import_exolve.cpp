#include "importers/plaintext/import_exolve.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/charset.h"
#include "text/markup.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

constexpr std::string_view BEGIN_LINE = "exolve-begin";
constexpr std::string_view END_LINE = "exolve-end";
constexpr std::string_view SECTION_PREFIX = "exolve-";

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

bool refuse_exolve(Messages& messages, std::string_view what) {
  refuse(messages, "This probably isn't an Exolve crossword: " + std::string(what) + ". Aborting");
  return false;
}

// --- Lines ------------------------------------------------------------------------------------

// The line at `pos` of `text` without its line end; moves `pos` past it.
std::string_view next_line(std::string_view text, std::size_t& pos) {
  const std::size_t lf = text.find('\n', pos);
  const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
  std::string_view line = text.substr(pos, end - pos);
  pos = lf == std::string_view::npos ? text.size() : lf + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A line without its comment, trimmed. A comment starts at a '#' that stands at the line's start
// or after a blank and is followed by a blank, or at a '#' that ends the line; a '#' inside a word
// ("another# that") or before one ("#a15", "#FF00FF") is text.
std::string_view clean_line(std::string_view line) {
  for (std::size_t i = line.find('#'); i != std::string_view::npos; i = line.find('#', i + 1)) {
    if ((i == 0 || is_blank(line[i - 1])) && i + 1 < line.size() && is_blank(line[i + 1])) {
      line = line.substr(0, i);
      break;
    }
  }
  line = trim_whitespace(line);
  if (!line.empty() && line.back() == '#') line = trim_whitespace(line.substr(0, line.size() - 1));
  return line;
}

// Where the first block of `text` stands: its lines after "exolve-begin" up to the start of the
// "exolve-end" line, and how many whole blocks the text holds.
struct BlockSpan {
  std::size_t begin_line = std::string_view::npos;  // where the first "exolve-begin" line starts
  std::size_t start = std::string_view::npos;       // after that line
  std::size_t end = std::string_view::npos;         // where its "exolve-end" line starts
  int blocks = 0;
};

BlockSpan find_blocks(std::string_view text) {
  BlockSpan span;
  bool inside = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t line_start = pos;
    // The lines that open and close a block are these words alone, as the page's claim reads them.
    const std::string_view line = trim_whitespace(next_line(text, pos));
    if (!inside && equals_ignoring_case(line, BEGIN_LINE)) {
      inside = true;
      if (span.begin_line == std::string_view::npos) {
        span.begin_line = line_start;
        span.start = pos;
      }
    } else if (inside && equals_ignoring_case(line, END_LINE)) {
      inside = false;
      if (span.blocks++ == 0) span.end = line_start;
    }
  }
  return span;
}

// --- Sections ---------------------------------------------------------------------------------

// A section of one or several lines: the value after its colon and the lines that follow it.
struct Section {
  bool given = false;
  std::string_view value;
  std::vector<std::string_view> lines;
};

// A clue line and the list it came from.
enum class ClueList { NONE, ACROSS, DOWN, NODIR };  // NONE: not in a clue section
struct ClueLine {
  ClueList list;
  std::string_view line;
};

struct Block {
  Section width, height, grid, title, setter, copyright, language, three_d, reversals, alternatives;
  Section prelude, preamble;
  std::vector<std::string_view> options;  // the values of every "option" line
  std::vector<std::string_view> colours;  // the values of every "colour" / "color" line
  std::vector<ClueLine> clues;
};

// The section a name opens, or null for one whose lines carry nothing the database holds.
Section* section_named(Block& block, std::string_view name) {
  const std::pair<std::string_view, Section Block::*> named[] = {
      {"width", &Block::width},         {"height", &Block::height},     {"grid", &Block::grid},
      {"title", &Block::title},         {"setter", &Block::setter},     {"copyright", &Block::copyright},
      {"language", &Block::language},   {"3d", &Block::three_d},        {"reversals", &Block::reversals},
      {"alternatives", &Block::alternatives}, {"prelude", &Block::prelude}, {"preamble", &Block::preamble},
  };
  for (const auto& [section_name, member] : named) {
    if (equals_ignoring_case(name, section_name)) return &(block.*member);
  }
  return nullptr;
}

Block read_sections(std::string_view text) {
  Block block;
  Section* section = nullptr;
  ClueList clue_list = ClueList::NONE;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view line = clean_line(next_line(text, pos));
    if (line.empty()) continue;
    if (!starts_with_ignoring_case(line, SECTION_PREFIX)) {
      if (clue_list != ClueList::NONE) {
        block.clues.push_back({clue_list, line});
      } else if (section != nullptr) {
        section->lines.push_back(line);
      }
      continue;
    }
    const std::string_view rest = line.substr(SECTION_PREFIX.size());
    const std::size_t colon = rest.find(':');
    const std::string_view name = trim_whitespace(rest.substr(0, colon));
    const std::string_view value = colon == std::string_view::npos ? std::string_view() : trim_whitespace(rest.substr(colon + 1));
    section = nullptr;
    clue_list = ClueList::NONE;
    if (equals_ignoring_case(name, "across")) {
      clue_list = ClueList::ACROSS;
    } else if (equals_ignoring_case(name, "down")) {
      clue_list = ClueList::DOWN;
    } else if (equals_ignoring_case(name, "nodir")) {
      clue_list = ClueList::NODIR;
    } else if (equals_ignoring_case(name, "option")) {
      block.options.push_back(value);
    } else if (equals_ignoring_case(name, "colour") || equals_ignoring_case(name, "color")) {
      block.colours.push_back(value);
    } else if ((section = section_named(block, name)) != nullptr) {
      *section = Section{true, value, {}};  // given again: the last counts
    }
  }
  return block;
}

// The words of the value, split at blanks.
std::vector<std::string_view> words(std::string_view value) {
  std::vector<std::string_view> found;
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && is_blank(value[i])) ++i;
    const std::size_t start = i;
    while (i < value.size() && !is_blank(value[i])) ++i;
    if (i > start) found.push_back(value.substr(start, i - start));
  }
  return found;
}

// The section's value and its lines, one per line.
std::string section_text(const Section& section) {
  std::string text(section.value);
  for (const std::string_view line : section.lines) {
    if (!text.empty()) text += '\n';
    text.append(line);
  }
  return text;
}

// --- Grid -------------------------------------------------------------------------------------

constexpr unsigned char DECOR_CIRCLE = 1;
constexpr unsigned char DECOR_DIAGRAMLESS = 2;
constexpr unsigned char DECOR_GIVEN = 4;
constexpr unsigned char DECOR_NO_NUMBER = 8;

struct Cell {
  std::string_view first;  // its first character (UTF-8), escaped or not
  bool escaped = false;    // written after '&': the character itself, never a grid mark
  bool several = false;    // a rebus square of more than one character
  bool shaped = false;     // "[...]": a square of another shape
  unsigned char bars = 0;  // BAR_RIGHT, BAR_BOTTOM
  unsigned char decor = 0;
};

bool is_decorator(char c) {
  return c == '|' || c == '_' || c == '+' || c == '@' || c == '*' || c == '!' || c == '~' || c == '{';
}

std::size_t char_length(std::string_view text, std::size_t pos) {
  return std::max<std::size_t>(1, decode_utf8_char(text.substr(pos)).length);
}

// The squares of one grid row, at most `limit` of them (the count goes on past it).
std::vector<Cell> read_row(std::string_view row, bool rebus, std::size_t limit, std::size_t& count) {
  std::vector<Cell> cells;
  count = 0;
  std::size_t pos = 0;
  while (pos < row.size()) {
    if (is_blank(row[pos])) {
      ++pos;
      continue;
    }
    Cell cell;
    if (row[pos] == '[') {
      cell.shaped = true;
      const std::size_t close = row.find(']', pos);
      pos = close == std::string_view::npos ? row.size() : close + 1;
    } else {
      // One character, or with rebus cells every character up to a blank or a decorator.
      bool first = true;
      do {
        bool escaped = false;
        if (row[pos] == '&' && pos + 1 < row.size()) {
          escaped = true;
          ++pos;
        }
        const std::size_t length = char_length(row, pos);
        if (first) {
          cell.first = row.substr(pos, length);
          cell.escaped = escaped;
        } else {
          cell.several = true;
        }
        pos += length;
        first = false;
      } while (rebus && pos < row.size() && !is_blank(row[pos]) && !is_decorator(row[pos]));
    }
    while (pos < row.size() && is_decorator(row[pos])) {
      switch (row[pos]) {
        case '|': cell.bars |= BAR_RIGHT; break;
        case '_': cell.bars |= BAR_BOTTOM; break;
        case '+': cell.bars |= BAR_RIGHT | BAR_BOTTOM; break;
        case '@': cell.decor |= DECOR_CIRCLE; break;
        case '*': cell.decor |= DECOR_DIAGRAMLESS; break;
        case '!': cell.decor |= DECOR_GIVEN; break;
        case '~': cell.decor |= DECOR_NO_NUMBER; break;
        case '{': {  // a drawing on the square
          const std::size_t close = row.find('}', pos);
          pos = close == std::string_view::npos ? row.size() : close;
          break;
        }
      }
      ++pos;
    }
    if (cells.size() < limit) cells.push_back(cell);
    ++count;
  }
  return cells;
}

enum class Mark { BLOCK, UNKNOWN, ZERO, TEXT };

Mark mark_of(const Cell& cell) {
  if (cell.escaped || cell.several || cell.first.size() != 1) return Mark::TEXT;
  switch (cell.first[0]) {
    case '.': return Mark::BLOCK;
    case '?': return Mark::UNKNOWN;
    case '0': return Mark::ZERO;
    default: return Mark::TEXT;
  }
}

// The grid's numbering as the puzzle numbers it: the usual rule with bars, where a '~' square
// takes no number and uses none up.
struct Numbering {
  std::vector<int> number;               // per square, 0 for none
  std::vector<unsigned char> starts;     // per square: 1 an across word starts there, 2 a down word
  std::vector<std::size_t> square_of;    // per number, the square that carries it (index 0 unused)
  bool skips = false;                    // some word start takes no number
};

Numbering number_squares(const DescribedPuzzle& puzzle, const std::vector<unsigned char>& decor) {
  Numbering n;
  n.number.assign(puzzle.square.size(), 0);
  n.starts.assign(puzzle.square.size(), 0);
  for (const std::size_t s : word_starts(puzzle, Direction::ACROSS)) n.starts[s] |= 1;
  for (const std::size_t s : word_starts(puzzle, Direction::DOWN)) n.starts[s] |= 2;
  n.square_of.push_back(0);
  for (std::size_t i = 0; i < n.starts.size(); ++i) {
    if (n.starts[i] == 0) continue;
    if (decor[i] & DECOR_NO_NUMBER) {
      n.skips = true;
      continue;
    }
    n.number[i] = static_cast<int>(n.square_of.size());
    n.square_of.push_back(i);
  }
  return n;
}

// The square a location names: chessboard "c5" (column c, row 5 counted from the bottom), or
// "c1r3" / "r3c1"; at `pos` of `text`, which it moves past the location. Nothing, and `pos`
// unchanged, when there is no location there or it lies outside the grid; the location must end
// at the end of the text or at a blank.
std::optional<std::size_t> read_location(std::string_view text, std::size_t& pos, const DescribedPuzzle& puzzle) {
  const auto number_at = [&](std::size_t& i) -> std::optional<std::int64_t> {
    if (i >= text.size() || !is_digit(text[i])) return std::nullopt;
    std::int64_t value = 0;
    while (i < text.size() && is_digit(text[i])) {
      value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 1000000);
      ++i;
    }
    return value;
  };
  const auto ends = [&](std::size_t i) { return i == text.size() || is_blank(text[i]); };
  std::optional<std::int64_t> column, row;
  std::size_t i = pos;
  for (const char first : {'c', 'r'}) {
    std::size_t j = pos;
    if (j >= text.size() || text[j] != first) continue;
    ++j;
    const std::optional<std::int64_t> a = number_at(j);
    if (!a || j >= text.size() || text[j] != (first == 'c' ? 'r' : 'c')) continue;
    ++j;
    const std::optional<std::int64_t> b = number_at(j);
    if (!b || !ends(j)) continue;
    column = first == 'c' ? a : b;
    row = first == 'c' ? b : a;
    i = j;
    break;
  }
  if (!column && i < text.size() && text[i] >= 'a' && text[i] <= 'z') {
    std::size_t j = i + 1;
    const std::optional<std::int64_t> r = number_at(j);
    if (r && ends(j)) {
      column = text[i] - 'a' + 1;
      row = r;
      i = j;
    }
  }
  if (!column || *column < 1 || *column > puzzle.width || *row < 1 || *row > puzzle.height) return std::nullopt;
  pos = i;
  return static_cast<std::size_t>(puzzle.height - *row) * puzzle.width + static_cast<std::size_t>(*column - 1);
}

// The squares of the light "12a", "12D", "A12" or "D12" of the numbered grid; none for a word that
// is no light.
std::vector<std::size_t> light_squares(std::string_view word, const DescribedPuzzle& puzzle, const Numbering& n) {
  std::optional<char> direction;
  std::string_view digits;
  if (word.size() >= 2 && (word[0] == 'A' || word[0] == 'D')) {
    direction = word[0];
    digits = word.substr(1);
  } else if (word.size() >= 2) {
    const char last = word.back();
    if (last == 'a' || last == 'A' || last == 'd' || last == 'D') direction = static_cast<char>(last & ~0x20);
    digits = word.substr(0, word.size() - 1);
  }
  const std::optional<int> number = read_digits(digits, 100000);
  if (!direction || !number || *number < 1 || static_cast<std::size_t>(*number) >= n.square_of.size()) return {};
  const bool across = *direction == 'A';
  std::size_t square = n.square_of[*number];
  if (!(n.starts[square] & (across ? 1 : 2))) return {};
  const auto width = static_cast<std::size_t>(puzzle.width);
  std::vector<std::size_t> squares{square};
  while (true) {
    const bool at_edge = across ? square % width + 1 == width : square + width >= puzzle.square.size();
    if (at_edge) break;
    const std::size_t next = across ? square + 1 : square + width;
    if (puzzle.square[next] != Square::WHITE) break;
    if (!puzzle.bars.empty() && (puzzle.bars[next] & (across ? BAR_LEFT : BAR_TOP))) break;
    squares.push_back(next);
    square = next;
  }
  return squares;
}

// The white squares the colour lines name, counted once each, unless their colour is white, none
// or transparent. The colour is the word that names no square, wherever it stands.
int shaded_squares(const std::vector<std::string_view>& colours, const DescribedPuzzle& puzzle, const Numbering& n) {
  std::vector<bool> shaded(puzzle.square.size(), false);
  for (const std::string_view value : colours) {
    std::vector<std::size_t> named;
    std::optional<std::string_view> colour;
    for (const std::string_view word : words(value)) {
      std::size_t pos = 0;
      if (const std::optional<std::size_t> square = read_location(word, pos, puzzle); square && pos == word.size()) {
        named.push_back(*square);
        continue;
      }
      const std::vector<std::size_t> light = light_squares(word, puzzle, n);
      if (!light.empty()) {
        named.insert(named.end(), light.begin(), light.end());
      } else if (!colour) {
        colour = word;
      }
    }
    if (colour && (is_white_colour(*colour) || equals_ignoring_case(*colour, "none") ||
                   equals_ignoring_case(*colour, "transparent"))) {
      continue;
    }
    for (const std::size_t square : named) shaded[square] = true;
  }
  int count = 0;
  for (std::size_t i = 0; i < shaded.size(); ++i) count += shaded[i] && puzzle.square[i] == Square::WHITE;
  return count;
}

// --- Clues ------------------------------------------------------------------------------------

// One part of a clue's label at `pos`: a number with an optional direction before ("d5") or after
// ("5a", "3dn", "5down"), or a label in brackets ("[A]"). Its end, or nothing.
struct LabelPart {
  std::size_t end;
  bool bracketed;
  std::string_view number;
};

std::optional<LabelPart> read_label_part(std::string_view line, std::size_t pos) {
  if (pos >= line.size()) return std::nullopt;
  if (line[pos] == '[') {
    const std::size_t close = line.find(']', pos);
    if (close == std::string_view::npos) return std::nullopt;
    return LabelPart{close + 1, true, {}};
  }
  std::size_t i = pos;
  if ((lower(line[i]) == 'a' || lower(line[i]) == 'd') && i + 1 < line.size() && is_digit(line[i + 1])) ++i;
  const std::size_t digits = i;
  while (i < line.size() && is_digit(line[i])) ++i;
  if (i == digits) return std::nullopt;
  const std::string_view number = line.substr(digits, i - digits);
  for (const std::string_view suffix : {"across", "down", "ac", "dn", "a", "d", "b", "u"}) {
    const std::size_t after = i + suffix.size();
    if (starts_with_ignoring_case(line.substr(i), suffix) && (after == line.size() || !is_ascii_letter(line[after]))) {
      i = after;
      break;
    }
  }
  return LabelPart{i, false, number};
}

// What joins the parts of a linked clue's label: ',', '&', "&amp;", '/' or "and"; its end, or npos.
std::size_t after_link(std::string_view line, std::size_t pos) {
  for (const std::string_view link : {"&amp;", ",", "&", "/"}) {
    if (line.substr(pos).starts_with(link)) return pos + link.size();
  }
  if (starts_with_ignoring_case(line.substr(pos), "and") && pos + 3 < line.size() && is_blank(line[pos + 3])) {
    return pos + 3;
  }
  return std::string_view::npos;
}

std::size_t skip_blanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && is_blank(line[pos])) ++pos;
  return pos;
}

// Whether the text inside a parenthesis is an enumeration: "?", "N words" / "N letters", or a digit
// 1-9 followed by digits, blanks and ",-.'’".
bool is_enumeration(std::string_view inner) {
  if (inner == "?") return true;
  if (inner.empty() || inner[0] < '1' || inner[0] > '9') return false;
  std::size_t i = 0;
  while (i < inner.size() && is_digit(inner[i])) ++i;
  const std::size_t blanks = skip_blanks(inner, i);
  if (blanks > i) {
    const std::string_view unit = inner.substr(blanks);
    if (unit == "words" || unit == "word" || unit == "letters" || unit == "letter") return true;
  }
  constexpr std::string_view RIGHT_QUOTE = "\xE2\x80\x99";
  for (; i < inner.size(); ++i) {
    const char c = inner[i];
    if (is_digit(c) || c == ' ' || c == ',' || c == '-' || c == '.' || c == '\'') continue;
    if (inner.substr(i).starts_with(RIGHT_QUOTE)) {
      i += RIGHT_QUOTE.size() - 1;
      continue;
    }
    return false;
  }
  return true;
}

// The clue's text without its annotation: up to its enumeration (included, unless "*" hides it),
// else up to the first "[]".
std::string_view without_annotation(std::string_view text) {
  std::size_t open = std::string_view::npos;
  std::size_t close = std::string_view::npos;
  for (std::size_t i = text.find('('); i != std::string_view::npos;) {
    const std::size_t next = text.find_first_of("()", i + 1);
    if (next == std::string_view::npos) break;
    if (text[next] == ')' && is_enumeration(text.substr(i + 1, next - i - 1))) {
      open = i;
      close = next;
      std::size_t after = next + 1;
      if (after < text.size() && text[after] == '*') ++after;
      after = skip_blanks(text, after);
      if (after < text.size() && text[after] == '[') break;  // the answer follows: this is the end
    }
    i = text[next] == '(' ? next : text.find('(', next + 1);
  }
  if (open == std::string_view::npos) {
    const std::size_t end_mark = text.find("[]");
    return trim_whitespace(text.substr(0, end_mark));
  }
  if (close + 1 < text.size() && text[close + 1] == '*') return trim_whitespace(text.substr(0, open));
  return text.substr(0, close + 1);
}

// The text without the in-clue highlight marks "~{" (and a "{class}" right after it) and "}~".
std::string without_highlights(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i).starts_with("~{")) {
      i += 2;
      if (i < text.size() && text[i] == '{') {
        const std::size_t close = text.find('}', i);
        if (close != std::string_view::npos) i = close + 1;
      }
    } else if (text.substr(i).starts_with("}~")) {
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// A clue line into the puzzle. Lines that are no clue ("Hint: ...", "--- heading", filler text)
// and deleted lights ("*") are dropped; clues without a direction and bracketed labels without a
// first square are counted as left out.
void read_clue(const ClueLine& clue, bool copy_text, DescribedPuzzle& puzzle) {
  const std::string_view line = clue.line;
  if (starts_with_ignoring_case(line, "hint:") || line.starts_with("---")) return;
  std::size_t pos = 0;
  std::optional<std::size_t> first_square;
  while (pos < line.size() && line[pos] == '#') {
    std::size_t at = pos + 1;
    const std::optional<std::size_t> square = read_location(line, at, puzzle);
    if (at == pos + 1) break;  // no location: "#" starts no cell prefix
    if (!first_square) first_square = square;
    pos = skip_blanks(line, at);
  }
  const std::optional<LabelPart> first = read_label_part(line, pos);
  if (!first) return;
  std::size_t end = first->end;
  while (true) {
    const std::size_t link = after_link(line, skip_blanks(line, end));
    if (link == std::string_view::npos) break;
    const std::optional<LabelPart> part = read_label_part(line, skip_blanks(line, link));
    if (!part) break;
    end = part->end;
  }
  std::size_t text_start = skip_blanks(line, end);
  if (text_start < line.size() && line[text_start] == '.' &&
      (text_start + 1 == line.size() || line[text_start + 1] != '.')) {
    ++text_start;
  }
  const std::string_view text = without_annotation(trim_whitespace(line.substr(text_start)));
  if (text == "*") return;
  if (clue.list == ClueList::NODIR || (first->bracketed && !first_square)) {
    ++puzzle.left_out_clues;
    return;
  }
  DescribedClue described;
  if (first->bracketed) {
    described.first_row = static_cast<int>(*first_square / puzzle.width);
    described.first_col = static_cast<int>(*first_square % puzzle.width);
  } else {
    described.label = std::string(first->number);
  }
  if (text.find("~{") != std::string_view::npos || text.find("}~") != std::string_view::npos) {
    described.text = without_highlights(text);
  } else if (copy_text) {
    described.text = std::string(text);
  } else {
    described.text_in_file = text;
  }
  add_clue(puzzle, clue.list == ClueList::ACROSS ? Direction::ACROSS : Direction::DOWN, std::move(described));
}

// Whether a clue will find its place: its number, or the number of its first square, starts a word
// of its direction.
bool can_be_placed(const DescribedClue& clue, Direction direction, const Numbering& n, int width) {
  const unsigned char bit = direction == Direction::ACROSS ? 1 : 2;
  if (clue.first_row >= 0) {
    const std::size_t square = static_cast<std::size_t>(clue.first_row) * width + clue.first_col;
    return n.number[square] != 0 && (n.starts[square] & bit);
  }
  const std::optional<int> number = read_digits(clue.label, 100000);
  return number && *number >= 1 && static_cast<std::size_t>(*number) < n.square_of.size() &&
         (n.starts[n.square_of[*number]] & bit);
}

// --- The block --------------------------------------------------------------------------------

std::int64_t side_of(const Section& section) {
  return read_exact_integer(trim_whitespace(section.value)).value_or(0);  // not a number: out of range
}

bool describe_block(std::string_view text, bool copy_texts, DescribedPuzzle& puzzle, Messages& messages) {
  puzzle.markup = TextMarkup::HTML;
  const Block block = read_sections(text);
  if (!block.width.given) return refuse_exolve(messages, "no width");
  if (!block.height.given) return refuse_exolve(messages, "no height");
  if (!block.grid.given) return refuse_exolve(messages, "no grid");
  if (block.three_d.given) return refuse_exolve(messages, "a 3-D puzzle");
  if (block.reversals.given) return refuse_exolve(messages, "reversed lights");
  if (block.language.given) {
    const std::vector<std::string_view> language = words(block.language.value);
    if (language.size() >= 2 && !equals_ignoring_case(language[1], "latin")) {
      return refuse_exolve(messages, "a script other than Latin");
    }
  }

  if (!start_grid(puzzle, side_of(block.width), side_of(block.height))) return size_out_of_range(messages);
  bool rebus = false;
  for (const std::string_view option : block.options) {
    for (const std::string_view word : words(option)) rebus = rebus || word == "rebus-cells";
  }
  const auto width = static_cast<std::size_t>(puzzle.width);
  if (block.grid.lines.size() != static_cast<std::size_t>(puzzle.height)) return size_out_of_range(messages);
  std::vector<Cell> cells;
  cells.reserve(puzzle.square.size());
  for (const std::string_view row : block.grid.lines) {
    std::size_t count = 0;
    std::vector<Cell> row_cells = read_row(row, rebus, width, count);
    if (count != width) return size_out_of_range(messages);
    cells.insert(cells.end(), row_cells.begin(), row_cells.end());
  }
  bool shaped = false;
  bool zeros = false;
  bool solved = false;
  bool diagramless = false;
  for (const Cell& cell : cells) {
    shaped = shaped || cell.shaped;
    diagramless = diagramless || (cell.decor & DECOR_DIAGRAMLESS);
    const Mark mark = mark_of(cell);
    if (mark == Mark::ZERO && !(cell.decor & DECOR_GIVEN)) {
      zeros = true;
    } else if (mark != Mark::BLOCK && !(cell.decor & DECOR_GIVEN)) {
      solved = true;
    }
  }
  if (shaped) return refuse_exolve(messages, "shaped squares");
  const bool unsolved = zeros && !solved;
  if (unsolved && diagramless) return refuse_exolve(messages, "diagramless squares in a grid without a solution");

  std::vector<unsigned char> decor(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = cells[i];
    const Mark mark = mark_of(cell);
    decor[i] = cell.decor;
    if (cell.decor & DECOR_DIAGRAMLESS) puzzle.diagramless = true;
    if (mark == Mark::BLOCK) {
      puzzle.square[i] = Square::BLOCK;
      continue;
    }
    if (mark == Mark::TEXT) {
      puzzle.letter[i] = static_cast<unsigned char>(solution_letter(cell.first));
      if (puzzle.letter[i] == ' ') ++puzzle.losses.no_letter;
    } else if (mark == Mark::ZERO && !unsolved) {
      ++puzzle.losses.no_letter;  // the digit 0
    }
    if (cell.several) ++puzzle.losses.several_letters;
    if (cell.decor & DECOR_CIRCLE) ++puzzle.losses.circled;
    if (cell.decor & DECOR_GIVEN) ++puzzle.losses.given;
    if (cell.bars != 0) {
      puzzle.barred = true;
      put_bars(puzzle, i, cell.bars);
    }
  }
  if (unsolved) puzzle.losses.no_solution = true;

  const Numbering numbering = number_squares(puzzle, decor);
  // A grid with squares that take no number gives every square its number as its label; the
  // record then carries those numbers as they stand.
  if (numbering.skips && numbering.square_of.size() - 1 <= static_cast<std::size_t>(GRID_MAX_NUMBERS)) {
    for (std::size_t i = 0; i < numbering.number.size(); ++i) {
      if (numbering.number[i] != 0) puzzle.label[i] = std::to_string(numbering.number[i]);
    }
  }
  puzzle.losses.shaded = shaded_squares(block.colours, puzzle, numbering);
  if (block.alternatives.given) puzzle.losses.other_answers = true;

  for (const ClueLine& clue : block.clues) read_clue(clue, copy_texts, puzzle);
  const auto placed = [&](const std::vector<DescribedClue>& clues, Direction direction) {
    return std::any_of(clues.begin(), clues.end(),
                       [&](const DescribedClue& c) { return can_be_placed(c, direction, numbering, puzzle.width); });
  };
  if (!placed(puzzle.across, Direction::ACROSS) && !placed(puzzle.down, Direction::DOWN)) {
    return refuse_exolve(messages, "no across or down clue that can be placed");
  }

  if (block.title.given) puzzle.titles.emplace_back(block.title.value);
  if (block.setter.given) puzzle.authors.emplace_back(block.setter.value);
  if (block.copyright.given && !block.copyright.value.empty()) {
    constexpr std::string_view COPYRIGHT_SIGN = "\xC2\xA9";
    const bool signed_already = block.copyright.value.starts_with(COPYRIGHT_SIGN) ||
                                starts_with_ignoring_case(block.copyright.value, "&copy;");
    puzzle.copyrights.push_back((signed_already ? "" : std::string(COPYRIGHT_SIGN) + " ") +
                                std::string(block.copyright.value));
  }
  if (block.prelude.given) puzzle.instructions.push_back(section_text(block.prelude));
  if (block.preamble.given) puzzle.instructions.push_back(section_text(block.preamble));
  return true;
}

void note_blocks(int blocks, Messages& messages) {
  if (blocks > 1) {
    note(messages, "The page holds " + std::to_string(blocks) + " crosswords; the first was converted.");
  }
}

// The first block of `text`, refused when there is none.
std::optional<BlockSpan> first_block(std::string_view text, Messages& messages) {
  const BlockSpan span = find_blocks(text);
  if (span.begin_line == std::string_view::npos) {
    refuse_exolve(messages, "no exolve-begin line");
    return std::nullopt;
  }
  if (span.end == std::string_view::npos) {
    refuse_exolve(messages, "no exolve-end after exolve-begin");
    return std::nullopt;
  }
  return span;
}

// Whether `tag` ("<script", "<textarea") is open at the end of `before`, a page's text in lower case.
bool is_open(std::string_view before, std::string_view tag) {
  const std::size_t open = before.rfind(tag);
  if (open == std::string_view::npos) return false;
  const std::string closing = "</" + std::string(tag.substr(1));
  const std::size_t close = before.rfind(closing);
  return close == std::string_view::npos || close < open;
}

// A template literal's text as the script sees it: "\`" is '`', "\\" is '\'.
std::string unescape_template(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '`' || text[i + 1] == '\\')) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

bool describe_exolve(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  const std::optional<BlockSpan> span = first_block(in, messages);
  if (!span) return false;
  if (!describe_block(in.substr(span->start, span->end - span->start), false, puzzle, messages)) return false;
  note_blocks(span->blocks, messages);
  return true;
}

bool describe_exolve_page(std::string_view page, DescribedPuzzle& puzzle, Messages& messages) {
  const std::optional<BlockSpan> span = first_block(page, messages);
  if (!span) return false;
  std::string before(page.substr(0, span->begin_line));
  std::transform(before.begin(), before.end(), before.begin(), lower);
  const std::string_view raw = page.substr(span->start, span->end - span->start);
  std::string block;
  if (!is_open(before, "<textarea") && is_open(before, "<script")) {
    block = unescape_template(raw);
  } else {
    append_decoded_references(raw, block);
  }
  if (!describe_block(block, true, puzzle, messages)) return false;
  note_blocks(span->blocks, messages);
  return true;
}

bool is_exolve_page(std::string_view page) {
  std::size_t pos = 0;
  while (pos < page.size()) {
    if (equals_ignoring_case(trim_whitespace(next_line(page, pos)), BEGIN_LINE)) return true;
  }
  return false;
}
