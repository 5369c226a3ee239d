#include "importers/import_puz.h"

#include <vector>

#include "pdb/crossword_record.h"
#include "importers/grid_numbering.h"
#include "text/charset.h"

namespace {

// Facts of the file layout the importer relies on.
constexpr std::size_t CHECKSUM_OFFSET = 14;   // header checksum, little-endian; its low byte was once the solution state
constexpr std::size_t VERSION_OFFSET = 24;    // four bytes: the version that wrote the file, "1.3\0", "2.0\0"
constexpr std::size_t LOCKED_CHECKSUM_OFFSET = 30;  // little-endian: checksum of a locked puzzle's real letters
constexpr std::size_t WIDTH_OFFSET = 44;
constexpr std::size_t HEIGHT_OFFSET = 45;
constexpr std::size_t SCRAMBLED_OFFSET = 50;  // little-endian word, not 0 when the solution is scrambled
constexpr std::size_t GRID_OFFSET = 52;
constexpr unsigned MAX_SIDE = 30;
constexpr std::size_t DB_NAME_CHARS = 29;      // the database name takes less of the title than the title field
constexpr std::size_t NOTES_AUTHOR_CHARS = 32;

// The byte at `i`, or 0 past the end of the file.
unsigned byte_or_zero(std::string_view in, std::size_t i) {
  return i < in.size() ? static_cast<unsigned char>(in[i]) : 0u;
}

unsigned le16_at(std::string_view in, std::size_t i) { return byte_or_zero(in, i) | (byte_or_zero(in, i + 1) << 8); }

// The NUL-terminated string at `pos`; it ends at the end of the data when no NUL follows.
std::string_view string_at(std::string_view in, std::size_t pos) {
  if (pos >= in.size()) return {};
  const std::size_t end = in.find('\0', pos);
  return in.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
}

// The checksum that the header keeps at CHECKSUM_OFFSET: over width, height, clue count and the
// scrambled word (bytes 44 to 51).
unsigned header_checksum(std::string_view in) {
  unsigned c = 0;
  for (std::size_t i = WIDTH_OFFSET; i < GRID_OFFSET; ++i) c = checksum_step(c, byte_or_zero(in, i));
  return c;
}

// A puzzle locked with a key: the header is standard (its checksum matches) and the lock word is
// not 0. Only these can be opened; older files say no more than that they are scrambled.
bool is_locked(std::string_view in) {
  return le16_at(in, CHECKSUM_OFFSET) == header_checksum(in) && le16_at(in, SCRAMBLED_OFFSET) != 0;
}

// Files with a valid header checksum say whether they are scrambled in the word at byte 50. In
// older files byte 14 is the solution state, 1 or 2 when the solution is present.
bool is_scrambled(std::string_view in) {
  if (le16_at(in, CHECKSUM_OFFSET) == header_checksum(in)) return le16_at(in, SCRAMBLED_OFFSET) != 0;
  const unsigned state = byte_or_zero(in, CHECKSUM_OFFSET);
  return state != 1 && state != 2;
}

// Files written by version 2.0 and later keep their texts in UTF-8; older ones keep them in
// Windows-1252, which the handheld shows as it is. The version string is a major number, a dot
// and a minor one; the major number is the one to three digits at VERSION_OFFSET, and only with
// the dot right after them does it count. Anything else there (zeros, letters, a lone digit) is
// read as an old file, whose bytes are then copied as they always were.
bool keeps_utf8_text(std::string_view in) {
  unsigned major = 0;
  std::size_t i = VERSION_OFFSET;
  for (; i < VERSION_OFFSET + 3 && byte_or_zero(in, i) >= '0' && byte_or_zero(in, i) <= '9'; ++i) {
    major = major * 10 + (byte_or_zero(in, i) - '0');
  }
  return i > VERSION_OFFSET && byte_or_zero(in, i) == '.' && major >= 2;
}

// Appends "<number><direction>. <clue>" and its NUL: the number in plain decimal, no padding.
void put_clue(std::string& out, unsigned number, char direction, std::string_view clue) {
  char label[8];
  std::size_t len = 0;
  char digits[4];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0 && n < sizeof digits);
  while (n > 0) label[len++] = digits[--n];
  label[len++] = direction;
  label[len++] = '.';
  label[len++] = ' ';
  out.append(label, len);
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

int import_puz(std::string_view in, std::string& out, Messages& messages) {
  return import_puz(in, out, messages, UnlockRequest{});
}

int import_puz(std::string_view in, std::string& out, Messages& messages, const UnlockRequest& unlock) {
  const unsigned width = byte_or_zero(in, WIDTH_OFFSET);
  const unsigned height = byte_or_zero(in, HEIGHT_OFFSET);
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

  const bool scrambled = is_scrambled(in);
  // A locked puzzle is opened only when the user asks for it: locking is sometimes deliberate.
  const bool to_open = asks_to_unlock(unlock) && is_locked(in);
  const std::string_view grid = in.substr(GRID_OFFSET, squares);
  std::string letters;  // the solution letters column by column, unscrambled once a key fits
  bool opened = false;
  if (to_open) {
    letters = column_letters(grid, width, height);
    const UnlockOutcome outcome = unlock_letters(letters, le16_at(in, LOCKED_CHECKSUM_OFFSET), unlock, messages);
    if (outcome == UnlockOutcome::REFUSED) return -1;
    opened = outcome == UnlockOutcome::OPENED;
  }
  if (scrambled && !opened) {
    note(messages, "Puzzle is scrambled, no solutions available.");
    if (to_open) note(messages, "No key unlocks it.");
  }

  std::vector<unsigned char> numbers(squares, 0);
  std::vector<unsigned char> solution(squares, 0);
  for (std::size_t i = 0; i < squares; ++i) {
    const unsigned b = byte_or_zero(in, GRID_OFFSET + i);
    if (b >= 'A' && b <= 'Z') {
      solution[i] = scrambled ? ' ' : static_cast<unsigned char>(b);
    } else {
      numbers[i] = CELL_BLOCK;
    }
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
  write_crossword_db(out, parts, [&](ClueStream& clues) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    std::string down;
    mark_across(clues);
    std::size_t cursor = first_clue;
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
  return 0;
}
