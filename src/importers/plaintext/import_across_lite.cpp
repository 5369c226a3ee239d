#include "importers/plaintext/import_across_lite.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <optional>
#include <tuple>
#include <vector>

#include "text/charset.h"
#include "text/cp1252_decode.h"
#include "text/markup.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

constexpr std::string_view NOT_THIS_FORMAT = "This probably isn't an Across Lite text file: ";
constexpr std::string_view COPYRIGHT_SIGN = "\xC2\xA9";  // ©, UTF-8

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The lines of a text, each ended by LF, CR LF or CR (or the end of the text).
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // The next line without its line end; false after the last one.
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const char* start = text_.data() + pos_;
    const std::size_t left = text_.size() - pos_;
    const void* lf = std::memchr(start, '\n', left);
    const std::size_t until_lf = lf == nullptr ? left : static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    const void* cr = std::memchr(start, '\r', until_lf);
    if (cr != nullptr) {
      const std::size_t until_cr = static_cast<std::size_t>(static_cast<const char*>(cr) - start);
      line = text_.substr(pos_, until_cr);
      pos_ += until_cr + 1;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      return true;
    }
    line = text_.substr(pos_, until_lf);
    pos_ += lf == nullptr ? until_lf : until_lf + 1;  // never past the end: a section may start here
    return true;
  }

  std::size_t position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The sections a file may hold; OTHER for a tag of another name (<ACROSS PUZZLE> itself) and for
// a section whose tag came before, whose lines are skipped.
enum Section { TITLE, AUTHOR, COPYRIGHT, SIZE, GRID, REBUS, ACROSS, DOWN, NOTEPAD, OTHER, SECTION_COUNT };

constexpr std::array<std::string_view, OTHER> SECTION_NAMES = {"TITLE", "AUTHOR", "COPYRIGHT", "SIZE", "GRID",
                                                               "REBUS", "ACROSS", "DOWN",      "NOTEPAD"};

// The section a trimmed line opens when it is a tag: "<NAME>" with a name of ASCII letters, digits
// and spaces only, so that a clue such as "<i>Moby Dick</i>" stays a clue. Nothing for any other
// line.
std::optional<Section> tag_of(std::string_view line) {
  if (line.size() < 2 || line.front() != '<' || line.back() != '>') return std::nullopt;
  std::string_view name = line.substr(1, line.size() - 2);
  for (const char c : name) {
    if (!is_ascii_letter(c) && !is_digit(c) && c != ' ') return std::nullopt;
  }
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (std::size_t s = 0; s < SECTION_NAMES.size(); ++s) {
    if (equals_ignoring_case(name, SECTION_NAMES[s])) return static_cast<Section>(s);
  }
  return OTHER;
}

// One of the clue sections: where its lines are in the file, and how many there are. The texts
// are read again once the counts are known to fit the grid, so that nothing is kept per line before.
struct ClueSection {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t count = 0;
};

struct Sections {
  std::array<bool, SECTION_COUNT> seen{};
  std::optional<std::string_view> title, author, copyright, size;
  bool has_grid = false;
  std::vector<std::string_view> rows;  // the first MAX_DESCRIBED_SIDE + 1 grid rows
  std::size_t row_count = 0;
  // The short solution of each rebus marker (an ASCII character), the first line for it counting,
  // and whether its long answer is more than one character.
  std::array<std::optional<char>, 128> rebus{};
  std::array<bool, 128> rebus_several{};
  // Whether a marker's short solution starts with a character that is no letter.
  std::array<bool, 128> rebus_no_letter{};
  // The REBUS section's MARK flag: lower-case letters of the grid are circled squares.
  bool mark = false;
  // The NOTEPAD's lines, as the file writes them.
  std::vector<std::string_view> notepad;
  ClueSection across, down;
};

// "MARK;" (flags end in ';'): the one flag there is, under which lower-case letters are circled.
bool has_mark_flag(std::string_view line) {
  while (!line.empty()) {
    const std::size_t semicolon = line.find(';');
    if (equals_ignoring_case(trim_blanks(line.substr(0, semicolon)), "MARK")) return true;
    if (semicolon == std::string_view::npos) break;
    line.remove_prefix(semicolon + 1);
  }
  return false;
}

// "marker:extended:short": the marker (one character) gets the short solution's first character,
// upper-cased, when that is a letter A..Z, else a space; an extended answer of more than one
// character is noted. A line without a colon holds flags ("MARK;"); other lines are ignored.
void read_rebus_line(std::string_view line, bool utf8, Sections& s) {
  const std::size_t first = line.find(':');
  const std::size_t last = line.rfind(':');
  if (first == std::string_view::npos) {
    s.mark = s.mark || has_mark_flag(line);
    return;
  }
  if (first == last) return;
  const std::string_view marker = trim_blanks(line.substr(0, first));
  const std::string_view short_solution = trim_blanks(line.substr(last + 1));
  if (marker.size() != 1 || static_cast<unsigned char>(marker[0]) >= 0x80) return;
  std::optional<char>& entry = s.rebus[static_cast<unsigned char>(marker[0])];
  if (entry) return;
  const std::string_view extended = trim_blanks(line.substr(first + 1, last - first - 1));
  s.rebus_several[static_cast<unsigned char>(marker[0])] =
      utf8 ? holds_several_characters(extended) : extended.size() > 1;
  char letter = short_solution.empty() ? ' ' : short_solution[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  entry = letter >= 'A' && letter <= 'Z' ? letter : ' ';
  s.rebus_no_letter[static_cast<unsigned char>(marker[0])] = !short_solution.empty() && *entry == ' ';
  // The record keeps one letter of a square whose answer starts with one.
  if (*entry == ' ') s.rebus_several[static_cast<unsigned char>(marker[0])] = false;
}

Sections read_sections(std::string_view in, bool utf8) {
  Sections s;
  Section current = OTHER;
  ClueSection* clues = nullptr;
  Lines lines(in);
  std::string_view raw;
  std::size_t line_start = 0;
  while (lines.next(raw)) {
    const std::string_view line = trim_blanks(raw);
    const std::size_t this_start = line_start;
    line_start = lines.position();
    if (line.empty()) continue;
    if (const std::optional<Section> tag = tag_of(line)) {
      if (clues != nullptr) clues->end = this_start;
      clues = nullptr;
      current = s.seen[*tag] ? OTHER : *tag;
      s.seen[*tag] = true;
      if (current == ACROSS || current == DOWN) {
        clues = current == ACROSS ? &s.across : &s.down;
        clues->begin = clues->end = line_start;
      }
      if (current == GRID) s.has_grid = true;
      continue;
    }
    switch (current) {
      case TITLE:
        if (!s.title) s.title = line;
        break;
      case AUTHOR:
        if (!s.author) s.author = line;
        break;
      case COPYRIGHT:
        if (!s.copyright) s.copyright = line;
        break;
      case SIZE:
        if (!s.size) s.size = line;
        break;
      case GRID:
        ++s.row_count;
        if (s.rows.size() <= static_cast<std::size_t>(MAX_DESCRIBED_SIDE)) s.rows.push_back(line);
        break;
      case REBUS:
        read_rebus_line(line, utf8, s);
        break;
      case NOTEPAD:
        s.notepad.push_back(line);
        break;
      case ACROSS:
      case DOWN:
        ++clues->count;
        clues->end = line_start;
        break;
      default:
        break;
    }
  }
  if (clues != nullptr) clues->end = in.size();
  return s;
}

// "<columns>x<rows>" (x or X, blanks around each part), each a whole number; false when the line
// is not of that shape. Long numbers are held at a value past every side, never overflowing.
bool read_size(std::string_view line, int& columns, int& rows) {
  const std::size_t x = line.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const std::optional<int> c = read_digits(trim_blanks(line.substr(0, x)), 100000);
  const std::optional<int> r = read_digits(trim_blanks(line.substr(x + 1)), 100000);
  if (!c || !r) return false;
  columns = *c;
  rows = *r;
  return true;
}

// One character of a grid row: its bytes (a whole UTF-8 sequence in a UTF-8 file, else one byte).
std::size_t char_length(std::string_view row, std::size_t pos, bool utf8) {
  return utf8 ? decode_utf8_char(row.substr(pos)).length : 1;
}

std::size_t count_chars(std::string_view row, bool utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < row.size(); pos += char_length(row, pos, utf8)) ++n;
  return n;
}

// How a refusal shows a character that is no square: the character and its code point, or the
// code point alone for a control; a byte that is no Windows-1252 character as the byte.
std::string shown_char(std::string_view c, bool utf8) {
  char32_t code = 0;
  if (utf8) {
    code = decode_utf8_char(c).code_point;
  } else {
    code = cp1252_char(static_cast<unsigned char>(c[0]));
    if (code == 0 && static_cast<unsigned char>(c[0]) >= 0x80) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "byte 0x%02X", static_cast<unsigned char>(c[0]));
      return hex;
    }
    if (code == 0) code = static_cast<unsigned char>(c[0]);
  }
  char point[16];
  std::snprintf(point, sizeof point, "U+%04X", static_cast<unsigned>(code));
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return point;
  std::string shown = "\"";
  if (utf8) {
    shown += c;
  } else {
    append_utf8(code, shown);
  }
  return shown + "\" (" + point + ")";
}

// The letter a square written `c` holds when it is no block: A..Z themselves, a lower-case letter
// (a circled square) its capital, a digit or one of @ # $ % & + ? the letter of its rebus line, and
// failing that the letter older programs show for it. Nothing for a character that is no square.
std::optional<char> square_letter(char c, const Sections& s) {
  if (c >= 'A' && c <= 'Z') return c;
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return std::nullopt;
  const bool lower = c >= 'a' && c <= 'z';
  static constexpr std::string_view SYMBOLS = "0123456789@#$%&+?";
  static constexpr std::string_view FALLBACK = "ZOTTFFSSENAHDPAPQ";
  const std::size_t symbol = SYMBOLS.find(c);
  if (!lower && symbol == std::string_view::npos) return std::nullopt;
  if (s.rebus[byte]) return *s.rebus[byte];
  if (lower) return static_cast<char>(c - 'a' + 'A');
  return FALLBACK[symbol];
}

// The text of a line as the description holds it, UTF-8: the line itself in a UTF-8 file, else its
// bytes read as Windows-1252 characters.
std::string as_utf8(std::string_view line, bool utf8) { return utf8 ? std::string(line) : cp1252_decode(line); }

// The clue lines of `section`, each to the next square of `starts` (the first squares of one
// direction's words, in number order).
void describe_clues(std::string_view in, const ClueSection& section, const std::vector<std::size_t>& starts, int width,
                    bool utf8, Direction direction, DescribedPuzzle& puzzle) {
  (direction == Direction::ACROSS ? puzzle.across : puzzle.down).reserve(starts.size());
  Lines lines(in.substr(section.begin, section.end - section.begin));
  std::string_view raw;
  std::size_t k = 0;
  while (k < starts.size() && lines.next(raw)) {
    const std::string_view line = trim_blanks(raw);
    if (line.empty()) continue;
    DescribedClue clue;
    clue.first_row = static_cast<int>(starts[k] / static_cast<std::size_t>(width));
    clue.first_col = static_cast<int>(starts[k] % static_cast<std::size_t>(width));
    if (utf8) {
      clue.text_in_file = line;
    } else {
      clue.text = cp1252_decode(line);
    }
    add_clue(puzzle, direction, std::move(clue));
    ++k;
  }
}

}  // namespace

bool describe_across_lite(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  const bool utf8 = is_valid_utf8(in);
  const Sections s = read_sections(in, utf8);
  const std::string refusal_start(NOT_THIS_FORMAT);

  int width = 0;
  int height = 0;
  if (!s.size) {
    refuse(messages, refusal_start + "no <SIZE> line giving columns x rows. Aborting");
    return false;
  }
  if (!read_size(*s.size, width, height)) {
    refuse(messages, refusal_start + "the <SIZE> line is not columns x rows, such as 15x15. Aborting");
    return false;
  }
  if (!start_grid(puzzle, width, height)) return size_out_of_range(messages);
  if (!s.has_grid) {
    refuse(messages, refusal_start + "no <GRID>. Aborting");
    return false;
  }
  if (s.row_count != static_cast<std::size_t>(height)) {
    refusef(messages, "%sthe grid has %zu rows but the size gives %d. Aborting", refusal_start.c_str(), s.row_count,
            height);
    return false;
  }
  for (std::size_t r = 0; r < s.rows.size(); ++r) {
    const std::size_t squares = count_chars(s.rows[r], utf8);
    if (squares != static_cast<std::size_t>(width)) {
      refusef(messages, "%sgrid row %zu has %zu squares but the size gives %d. Aborting", refusal_start.c_str(), r + 1,
              squares, width);
      return false;
    }
  }

  bool all_x = true;
  for (std::size_t r = 0; r < s.rows.size(); ++r) {
    const std::string_view row = s.rows[r];
    std::size_t col = 0;
    for (std::size_t pos = 0; pos < row.size(); ++col) {
      const std::size_t length = char_length(row, pos, utf8);
      const char c = row[pos];
      const std::size_t square = r * static_cast<std::size_t>(width) + col;
      if (c == '.' || c == ':') {
        puzzle.square[square] = Square::BLOCK;
        if (c == ':') puzzle.diagramless = true;
      } else if (const std::optional<char> letter = length == 1 ? square_letter(c, s) : std::nullopt) {
        puzzle.letter[square] = static_cast<unsigned char>(*letter);
        all_x = all_x && c == 'X';
        // A rebus marker holds its long answer, of which the record keeps one letter (none when
        // it starts with no letter); under MARK, a lower-case letter is a circled square, a
        // lower-case marker too.
        const auto byte = static_cast<unsigned char>(c);
        if (s.rebus[byte] && s.rebus_several[byte]) ++puzzle.losses.several_letters;
        if (s.rebus[byte] && s.rebus_no_letter[byte]) ++puzzle.losses.no_letter;
        if (s.mark && c >= 'a' && c <= 'z') ++puzzle.losses.circled;
      } else {
        refusef(messages, "%sgrid row %zu, column %zu holds %s, which is no square. Aborting", refusal_start.c_str(),
                r + 1, col + 1, shown_char(row.substr(pos, length), utf8).c_str());
        return false;
      }
      pos += length;
    }
  }
  // A grid of nothing but X (and blocks) is a puzzle published without its solution.
  if (all_x) std::fill(puzzle.letter.begin(), puzzle.letter.end(), ' ');

  // The file's clues go to the grid's words in number order.
  const std::vector<std::size_t> across_starts = word_starts(puzzle, Direction::ACROSS);
  const std::vector<std::size_t> down_starts = word_starts(puzzle, Direction::DOWN);
  for (const auto& [direction, starts, section] :
       {std::tuple{"across", &across_starts, &s.across}, std::tuple{"down", &down_starts, &s.down}}) {
    if (starts->size() != section->count) {
      refusef(messages, "The grid has %zu %s words but the file gives %zu %s clues. Aborting", starts->size(),
              direction, section->count, direction);
      return false;
    }
  }
  describe_clues(in, s.across, across_starts, width, utf8, Direction::ACROSS, puzzle);
  describe_clues(in, s.down, down_starts, width, utf8, Direction::DOWN, puzzle);

  // The texts are plain text: a '<' or an '&' is the character itself.
  puzzle.markup = TextMarkup::PLAIN;
  if (s.title) puzzle.titles.push_back(as_utf8(*s.title, utf8));
  if (s.author) puzzle.authors.push_back(as_utf8(*s.author, utf8));
  if (s.copyright) {
    std::string copyright = as_utf8(*s.copyright, utf8);
    // The copyright line is shown with "© " in front, unless its cleaned text starts with © (0xA9
    // in Windows-1252) already: an invisible mark or a control character before it does not count.
    if (!clean_plain_text(copyright).starts_with('\xA9')) copyright.insert(0, std::string(COPYRIGHT_SIGN) + " ");
    puzzle.copyrights.push_back(std::move(copyright));
  }
  // The notepad, which tells the solver what the puzzle asks: its lines read as one text.
  if (!s.notepad.empty()) {
    std::string notepad;
    for (const std::string_view line : s.notepad) {
      notepad += as_utf8(line, utf8);
      notepad += '\n';
    }
    puzzle.instructions.push_back(std::move(notepad));
  }
  return true;
}
