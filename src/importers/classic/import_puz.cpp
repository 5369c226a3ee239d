#include "importers/classic/import_puz.h"

#include <algorithm>
#include <array>
#include <vector>

#include "formats/grid_numbering.h"
#include "formats/puz_format.h"
#include "importers/classic/puz_unlock.h"
#include "importers/described/handheld_losses.h"
#include "pdb/crossword_record.h"
#include "text/charset.h"
#include "text/text_clean.h"

static_assert(GRID_BLOCK == CELL_BLOCK && GRID_MAX_NUMBERS == MAX_CLUE_NUMBERS);

namespace {

constexpr unsigned MAX_SIDE = 30;
constexpr std::size_t DB_NAME_CHARS = 29;      // the database name takes less of the title than the title field
constexpr std::size_t NOTES_AUTHOR_CHARS = 32;
constexpr std::size_t GRID_OFFSET = PUZ_HEADER_SIZE;  // the solution grid follows the header

// The NUL-terminated string at `pos`; it ends at the end of the data when no NUL follows.
std::string_view string_at(std::string_view in, std::size_t pos) {
  if (pos >= in.size()) return {};
  const std::size_t end = in.find('\0', pos);
  return in.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
}

// What a byte of the solution grid makes of its square: '.' and ':' are blocks (BLOCK_BYTE);
// A to Z is the letter, a to z the letter upper-cased; any other byte (0, a space, a digit, a
// symbol, a byte from 0x80) is a white square without a letter (0).
constexpr unsigned char BLOCK_BYTE = CELL_BLOCK;

unsigned char solution_square_letter(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b == '.' || b == ':') return BLOCK_BYTE;
  if (b >= 'A' && b <= 'Z') return b;
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 'a' + 'A');
  return 0;
}

// Whether a white square without a letter gives a character that is none: not 0, not a space.
bool gives_other_character(char byte) { return byte != '\0' && byte != ' '; }

// How many clue strings follow the copyright: the header's count, or the grid's number of words
// when a damaged header gives fewer.
std::size_t clue_string_count(std::string_view in, const std::vector<unsigned char>& numbers, int width, int height) {
  std::size_t words = 0;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      if (numbers[static_cast<std::size_t>(row) * width + col] == CELL_BLOCK) continue;
      words += starts_across(numbers, width, height, row, col);
      words += starts_down(numbers, width, height, row, col);
    }
  }
  return std::max<std::size_t>(puz_word_at(in, PUZ_CLUE_COUNT_OFFSET), words);
}

enum class Solution { GIVEN, NONE, SCRAMBLED };

// What the file says of its solution. A standard header (its checksum matches) says it in the
// solution state word: given, none given, or any other value for letters locked with a key. In
// older files byte 14 is the solution state, 1 or 2 when the solution is present.
Solution solution_of(std::string_view in) {
  if (puz_header_is_standard(in)) {
    const unsigned state = puz_word_at(in, PUZ_SOLUTION_STATE_OFFSET);
    if (state == PUZ_SOLUTION_GIVEN) return Solution::GIVEN;
    return state == PUZ_SOLUTION_NONE ? Solution::NONE : Solution::SCRAMBLED;
  }
  const unsigned state = puz_byte_at(in, PUZ_HEADER_CHECKSUM_OFFSET);
  return state == PUZ_OLD_STATE_PRESENT_1 || state == PUZ_OLD_STATE_PRESENT_2 ? Solution::GIVEN : Solution::SCRAMBLED;
}

// The lengths of the answers of an RTBL section, by key ("%2d:WORD;" entries, the key padded with
// spaces); -1 for a key it does not give. An entry that does not read so is passed over.
std::array<int, 256> rebus_lengths(std::string_view table) {
  std::array<int, 256> lengths;
  lengths.fill(-1);
  while (!table.empty()) {
    const std::size_t end = table.find(';');
    const std::string_view entry = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) continue;
    std::size_t i = 0;
    while (i < colon && entry[i] == ' ') ++i;
    if (i == colon) continue;
    unsigned key = 0;
    for (; i < colon && entry[i] >= '0' && entry[i] <= '9' && key < lengths.size(); ++i) key = key * 10 + (entry[i] - '0');
    if (i != colon || key >= lengths.size()) continue;
    lengths[key] = static_cast<int>(entry.size() - colon - 1);
  }
  return lengths;
}

// Counts what the extra sections in `tail` (the bytes after the notepad) mark on the white squares
// (`numbers` not CELL_BLOCK): circled squares (GEXT) and squares whose answer has several letters
// (GRBS with its RTBL), those of `grid` (the solution bytes) that start with a letter only. A
// section whose length is not the grid's is passed over, as is GRBS without RTBL.
void count_marked_squares(std::string_view tail, const std::vector<unsigned char>& numbers, std::string_view grid,
                          HandheldLosses& losses) {
  std::string_view rebus_squares;
  std::string_view rebus_table;
  bool has_table = false;
  for (const PuzSection& section : puz_sections(tail)) {
    if (section.name == PUZ_SECTION_GEXT && section.data.size() == numbers.size()) {
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != CELL_BLOCK && (static_cast<unsigned char>(section.data[i]) & PUZ_GEXT_CIRCLED) != 0) ++losses.circled;
      }
    } else if (section.name == PUZ_SECTION_GRBS && section.data.size() == numbers.size()) {
      rebus_squares = section.data;
    } else if (section.name == PUZ_SECTION_RTBL) {
      rebus_table = section.data;
      has_table = true;
    }
  }
  if (rebus_squares.empty() || !has_table) return;
  const std::array<int, 256> lengths = rebus_lengths(rebus_table);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const unsigned n = static_cast<unsigned char>(rebus_squares[i]);
    if (numbers[i] != CELL_BLOCK && n > 0 && lengths[n - 1] > 1 && solution_square_letter(grid[i]) != 0) {
      ++losses.several_letters;
    }
  }
}

// Files written by version 2.0 and later keep their texts in UTF-8; older ones keep them in
// Windows-1252, which the handheld shows as it is. The version string is a major number, a dot
// and a minor one; the major number is the one to three digits at PUZ_VERSION_OFFSET, and only with
// the dot right after them does it count. Anything else there (zeros, letters, a lone digit) is
// read as an old file, whose bytes are then copied as they always were.
bool keeps_utf8_text(std::string_view in) {
  unsigned major = 0;
  std::size_t i = PUZ_VERSION_OFFSET;
  for (; i < PUZ_VERSION_OFFSET + 3 && puz_byte_at(in, i) >= '0' && puz_byte_at(in, i) <= '9'; ++i) {
    major = major * 10 + (puz_byte_at(in, i) - '0');
  }
  return i > PUZ_VERSION_OFFSET && puz_byte_at(in, i) == '.' && major >= 2;
}

// Appends "<number><direction>. <clue>" and its NUL.
void put_clue(std::string& out, unsigned number, char direction, std::string_view clue) {
  append_clue_label(out, number, direction);
  out.append(clue);
  out += '\0';
}

// Takes the string at `cursor` and moves the cursor to the one after it.
std::string_view take_string(std::string_view in, std::size_t& cursor) {
  const std::string_view s = string_at(in, cursor);
  cursor = cursor + s.size() + 1 > in.size() ? in.size() : cursor + s.size() + 1;
  return s;
}

}  // namespace

std::size_t next_string(std::string_view data, std::size_t pos) {
  if (pos >= data.size()) return data.size();
  const std::size_t end = data.find('\0', pos);
  return end == std::string_view::npos ? data.size() : end + 1;
}

int import_puz(std::string_view file, std::string& out, Messages& messages, const ImportOptions& options) {
  // A preamble is read as if it were not there.
  const std::size_t header_start = puz_header_start(file, is_puz_extension(options.extension));
  const std::string_view in = header_start == std::string_view::npos ? file : file.substr(header_start);
  const UnlockRequest& unlock = options.unlock;
  const unsigned width = puz_byte_at(in, PUZ_WIDTH_OFFSET);
  const unsigned height = puz_byte_at(in, PUZ_HEIGHT_OFFSET);
  if (width > MAX_SIDE || height > MAX_SIDE) {
    refuse(messages, "This probably isn't a NYT file. Aborting");
    return -1;
  }
  const std::size_t squares = std::size_t{width} * height;
  if (in.size() < GRID_OFFSET + 2 * squares) {
    refuse(messages, "File ends inside the grid. Aborting");
    return -1;
  }

  // The strings behind the solution and player grids: title, author, a third one, then the clues.
  const std::size_t title_pos = GRID_OFFSET + 2 * squares;
  const std::string_view title_bytes = string_at(in, title_pos);
  const std::size_t author_pos = next_string(in, title_pos);
  const std::string_view author_bytes = string_at(in, author_pos);
  const std::size_t first_clue = next_string(in, next_string(in, author_pos));

  // UTF-8 texts are converted whole, then cut to their fields like the bytes of old files.
  const bool utf8 = keeps_utf8_text(in);
  std::string converted;
  const auto text = [&](std::string_view s) -> std::string_view {
    if (!utf8) return s;
    converted.clear();
    append_cp1252(s, converted);
    return converted;
  };
  const std::string title_text = utf8 ? to_cp1252(title_bytes) : std::string();
  const std::string author_text = utf8 ? to_cp1252(author_bytes) : std::string();
  const std::string_view title = utf8 ? std::string_view(title_text) : title_bytes;
  const std::string_view author = utf8 ? std::string_view(author_text) : author_bytes;

  const Solution given = solution_of(in);
  const bool scrambled = given == Solution::SCRAMBLED;
  // A locked puzzle is opened only when the user asks for it: locking is sometimes deliberate.
  // Only a standard header says how to check a key.
  const bool to_open = asks_to_unlock(unlock) && scrambled && puz_header_is_standard(in);
  const std::string_view grid = in.substr(GRID_OFFSET, squares);
  std::string letters;  // the solution letters column by column, unscrambled once a key fits
  bool opened = false;
  if (to_open) {
    letters = column_letters(grid, width, height);
    const UnlockOutcome outcome = unlock_letters(letters, puz_word_at(in, PUZ_LOCKED_CHECKSUM_OFFSET), unlock, messages);
    if (outcome == UnlockOutcome::REFUSED) return -1;
    opened = outcome == UnlockOutcome::OPENED;
  }
  if (scrambled && !opened) {
    note(messages, "Puzzle is scrambled, no solutions available.");
    if (to_open) {
      note(messages, "No key unlocks it.");
    } else if (asks_to_unlock(unlock) && !puz_header_is_standard(in)) {
      note(messages, "The puzzle's lock cannot be opened: its header is not the standard one.");
    } else if (!asks_to_unlock(unlock) && puz_header_is_standard(in)) {
      note(messages, unlock.advice);
    }
  }

  std::vector<unsigned char> numbers(squares, 0);
  std::vector<unsigned char> solution(squares, 0);
  HandheldLosses losses;
  bool white_squares = false;
  bool any_letter = false;
  for (std::size_t i = 0; i < squares; ++i) {
    const unsigned char letter = solution_square_letter(grid[i]);
    if (letter == BLOCK_BYTE) {
      numbers[i] = CELL_BLOCK;
      continue;
    }
    white_squares = true;
    any_letter = any_letter || letter != 0;
    solution[i] = given == Solution::GIVEN && letter != 0 ? letter : ' ';
    if (letter == 0 && gives_other_character(grid[i])) ++losses.no_letter;
  }
  if (opened) put_column_letters(letters, grid, width, height, solution);
  if (number_grid(numbers, static_cast<int>(width), static_cast<int>(height)) > MAX_CLUE_NUMBERS) {
    refuse(messages, "Too many clue numbers in the grid. Aborting");
    return -1;
  }

  const std::string_view short_title = title.substr(0, TITLE_FIELD_SIZE - 1);
  std::string notes(short_title);
  notes += author.substr(0, NOTES_AUTHOR_CHARS);
  const RecordParts parts{title.substr(0, DB_NAME_CHARS), short_title, notes, static_cast<int>(width),
                          static_cast<int>(height), numbers, solution};

  // The clue strings come by number, the across clue of a number before its down clue. Each
  // section gets one entry per number: the clue, or a NUL where the number's square begins no word
  // in that direction. One walk over the strings fills both sections; the down section waits in
  // its own buffer until the across section is complete.
  std::size_t cursor = first_clue;
  const std::size_t clue_strings = clue_string_count(in, numbers, static_cast<int>(width), static_cast<int>(height));
  write_crossword_db(out, parts, [&](ClueStream& clues) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    std::string down;
    mark_across(clues);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const unsigned n = numbers[static_cast<std::size_t>(row) * width + col];
        if (n == 0 || n == CELL_BLOCK) continue;
        if (starts_across(numbers, w, h, row, col)) {
          put_clue(clues.out, n, 'A', text(take_string(in, cursor)));
        } else {
          put_entry(clues, {});
        }
        if (starts_down(numbers, w, h, row, col)) {
          put_clue(down, n, 'D', text(take_string(in, cursor)));
        } else {
          down += '\0';
        }
      }
    }
    mark_down(clues);
    clues.out += down;
    return true;
  });

  // What the handheld cannot show, told after the other warnings: a title longer than its field,
  // the notepad that follows the clue strings, and what the extra sections after the notepad's NUL
  // mark on the squares. A grid without one letter gives no solution at all.
  losses.title_cut = title.size() > TITLE_FIELD_SIZE - 1;
  losses.no_solution = given == Solution::NONE || (white_squares && !any_letter);
  if (!any_letter) losses.no_letter = 0;
  losses.diagramless = puz_word_at(in, PUZ_TYPE_OFFSET) == PUZ_TYPE_DIAGRAMLESS;
  std::size_t notepad_pos = first_clue;
  for (std::size_t k = 0; k < clue_strings && notepad_pos < in.size(); ++k) notepad_pos = next_string(in, notepad_pos);
  const std::string_view notepad = string_at(in, notepad_pos);
  losses.notepad_dropped = !trim_whitespace(notepad).empty();
  if (notepad_pos + notepad.size() < in.size()) {
    count_marked_squares(in.substr(notepad_pos + notepad.size() + 1), numbers, grid, losses);
  }
  note_losses(losses, messages);
  return 0;
}
