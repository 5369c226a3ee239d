#include "importers/classic/import_usatoday.h"

#include <optional>
#include <vector>

#include "pdb/crossword_record.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

constexpr std::string_view HEADING = "USA Today";
constexpr std::string_view NO_TITLE = "UNTITLED";

// The line that starts at `pos`, its LF included when it has one, and moves `pos` past it.
// Only called while `pos` is inside the data.
std::string_view next_line(std::string_view in, std::size_t& pos) {
  const std::size_t lf = in.find('\n', pos);
  const std::size_t end = lf == std::string_view::npos ? in.size() : lf + 1;
  const std::string_view line = in.substr(pos, end - pos);
  pos = end;
  return line;
}

// A line's text stops at its first NUL byte.
std::string_view text_of(std::string_view line) { return line.substr(0, line.find('\0')); }

// The next comma-separated field at or after `pos`: commas in front of it are skipped, and a run
// of commas counts as one separator. Moves `pos` to the comma after the field (or the end).
// Nothing when only commas are left.
std::optional<std::string_view> next_field(std::string_view text, std::size_t& pos) {
  const std::size_t start = text.find_first_not_of(',', pos);
  if (start == std::string_view::npos) {
    pos = text.size();
    return std::nullopt;
  }
  std::size_t end = text.find(',', start);
  if (end == std::string_view::npos) end = text.size();
  pos = end;
  return text.substr(start, end - start);
}

// The size line: the width, optional blanks, a comma, then the height. A number that is missing
// or that follows no comma stays 0.
void read_size(std::string_view text, std::int64_t& width, std::int64_t& height) {
  width = 0;
  height = 0;
  std::size_t pos = 0;
  const std::optional<std::int64_t> w = scan_long(text, pos);
  if (!w) return;
  width = *w;
  while (pos < text.size() && is_c_space(text[pos])) ++pos;
  if (pos >= text.size() || text[pos] != ',') return;
  ++pos;
  if (const std::optional<std::int64_t> h = scan_long(text, pos)) height = *h;
}

// One row of clue numbers: each field's integer, low 8 bits, from the first square on.
// Fields beyond the row are dropped; squares the row has no field for keep their old bytes.
void read_number_row(std::string_view text, std::vector<unsigned char>& row) {
  std::size_t pos = 0;
  std::size_t column = 0;
  while (column < row.size()) {
    const std::optional<std::string_view> field = next_field(text, pos);
    if (!field) break;
    row[column++] = low_byte(read_long(*field));
  }
}

// One row of solution letters. Spacing the commas first gives every cell, empty ones included, a
// field of its own. A cell gives its first character after trimming, a to z upper-cased, or a
// space when it is empty.
void read_letter_row(std::string_view text, std::vector<unsigned char>& row) {
  const std::string spaced = space_commas(text);
  std::size_t pos = 0;
  std::size_t column = 0;
  while (column < row.size()) {
    const std::optional<std::string_view> field = next_field(spaced, pos);
    if (!field) break;
    const std::string_view cell = trim_whitespace(*field);
    unsigned char c = cell.empty() ? ' ' : static_cast<unsigned char>(cell.front());
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    row[column++] = c;
  }
}

// Where the clue stream stands: before any section, in the across section, in the down section.
enum class ClueSection { NONE, ACROSS, DOWN };

struct ClueState {
  ClueSection section = ClueSection::NONE;
  int last_number = 0;
  std::string clue;  // the clue being cleaned, kept to save an allocation per line
};

// One clue line: direction, number, then the clue text, which is the rest of the line (commas
// included). The first across line starts the across section and the first down line after it
// the down section, even when it carries no clue. Before any section, a down line starts the down
// section (after an empty across section), and a clue of neither direction starts the across
// section and goes there. A clue whose number is 0 or below, a heading or a blank line writes no
// entry. Numbers skipped since the section's last clue get empty entries. False, after the
// refusal, when the empty entries would grow the database too far.
bool read_clue_line(std::string_view text, ClueState& state, ClueStream& clues, Messages& messages) {
  std::size_t pos = 0;
  const std::string_view direction = trim_whitespace(next_field(text, pos).value_or(std::string_view{}));
  const char d = direction.empty() ? '\0' : direction.front();
  const bool down = d == 'd' || d == 'D';
  if (state.section == ClueSection::NONE && (d == 'a' || d == 'A')) {
    mark_across(clues);
    state.section = ClueSection::ACROSS;
  } else if (state.section != ClueSection::DOWN && down) {
    mark_down(clues);
    state.section = ClueSection::DOWN;
    state.last_number = 0;
  }

  const std::string_view number_field = next_field(text, pos).value_or(std::string_view{});
  const int number = low_word(read_long(number_field));
  if (number <= 0) return true;
  if (state.section == ClueSection::NONE) {
    mark_across(clues);
    state.section = ClueSection::ACROSS;
  }

  const std::size_t text_start = text.find_first_not_of(',', pos);
  const std::string_view raw_clue = text_start == std::string_view::npos ? std::string_view{} : text.substr(text_start);
  strip_markup(raw_clue, state.clue);
  to_printable(state.clue);
  const std::string_view cleaned = trim_whitespace(state.clue);

  if (number > state.last_number + 1 &&
      !put_empty_entries(clues, static_cast<std::size_t>(number - state.last_number - 1), messages.refusal)) {
    return false;
  }
  const char letter = state.section == ClueSection::ACROSS ? 'A' : 'D';
  // The label is the number right-aligned in two columns ("%2d"), the letter, a full stop and a
  // space; the number is 1 to 32767 here.
  char label[8];
  char* end = label + sizeof label;
  char* p = end;
  *--p = ' ';
  *--p = '.';
  *--p = letter;
  int rest = number;
  do {
    *--p = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  if (number < 10) *--p = ' ';
  clues.out.append(p, static_cast<std::size_t>(end - p));
  put_entry(clues, cleaned);
  state.last_number = number;
  return true;
}

}  // namespace

int import_usatoday(std::string_view in, std::string& out, Messages& messages) {
  std::size_t pos = 0;
  const std::string_view first_line = pos < in.size() ? next_line(in, pos) : std::string_view{};
  const std::string_view heading = text_of(first_line);
  if (heading.substr(0, HEADING.size()) != HEADING) {
    refuse(messages, "Doesn't appear to be a USA Today Puzzle");
    return -1;
  }

  const std::optional<std::string> quoted = extract_quoted(heading, TITLE_FIELD_SIZE);
  const std::string title = quoted ? *quoted : std::string(NO_TITLE);
  messages.output.append(title);
  messages.output += '\n';

  if (pos >= in.size()) {
    refuse(messages, "File ends inside the grid. Aborting");
    return -1;
  }
  std::int64_t width = 0;
  std::int64_t height = 0;
  read_size(text_of(next_line(in, pos)), width, height);
  if (width < 0 || width > USATODAY_MAX_WIDTH || height < 0 || height > USATODAY_MAX_HEIGHT) {
    refuse(messages, "Puzzle size out of range. Aborting");
    return -1;
  }

  // One row buffer serves the number rows and the letter rows: a short row keeps what the row
  // before it left in the squares it does not reach, so the first letter row starts from the last
  // number row.
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  std::vector<unsigned char> grids[2];
  std::vector<unsigned char> row(w, 0);
  for (int pass = 0; pass < 2; ++pass) {
    grids[pass].reserve(w * h);
    for (std::size_t r = 0; r < h; ++r) {
      if (pos >= in.size()) {
        refuse(messages, "File ends inside the grid. Aborting");
        return -1;
      }
      const std::string_view text = text_of(next_line(in, pos));
      if (pass == 0) {
        read_number_row(text, row);
      } else {
        read_letter_row(text, row);
      }
      grids[pass].insert(grids[pass].end(), row.begin(), row.end());
    }
  }

  // The notes are line 1 exactly as read, NULs and line feed included, cut after 79 bytes.
  const RecordParts parts{title, title, first_line, static_cast<int>(width), static_cast<int>(height), grids[0], grids[1]};
  const bool written = write_crossword_db(out, parts, [&](ClueStream& clues) {
    ClueState state;
    while (pos < in.size()) {
      if (!read_clue_line(text_of(next_line(in, pos)), state, clues, messages)) return false;
    }
    return true;
  });
  return written ? 0 : -1;
}
