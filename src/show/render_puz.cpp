// The binary puzzle file, version 1.3, laid out as formats/puz_format.h describes: the puzzle
// type normal, the solution state given (0) or none (2), no lock, no extra sections.
//
// The text checksum covers the title, author, copyright and notes each with its NUL when it is
// not empty, and the clues without their NULs; the file checksum runs from the header checksum
// over the solution, the grid and the texts.
#include <array>
#include <cstdint>
#include <vector>

#include "formats/grid_numbering.h"
#include "formats/puz_format.h"
#include "show/clue_label.h"
#include "show/render.h"
#include "show/squares.h"

namespace {

constexpr int PUZ_MAX_SIDE = 255;
constexpr char NO_SOLUTION_LETTER = 'X';
constexpr std::string_view VERSION{"1.3\0", 4};

struct Checksum {
  std::uint16_t sum = 0;
  void add(std::string_view bytes) { sum = static_cast<std::uint16_t>(puz_checksum(bytes, sum)); }
};

// Whether the record's solution is one the file carries: some white square has a letter A..Z.
// The format has no blank square: one without such a letter gets 'X', and a record without any
// gets the state "no solution given" as well, so that readers show no solution.
bool has_puz_solution(const CrosswordDb& db) {
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    if (!is_block(db, i) && db.solution[i] >= 'A' && db.solution[i] <= 'Z') return true;
  }
  return false;
}

// A section's entries by number, for the numbers asked in increasing order.
class EntryCursor {
 public:
  EntryCursor(std::string_view section, char letter) : section_(section), letter_(letter) {}

  // The clue text of entry `number` (label taken off), empty when the section has no such entry.
  std::string_view clue(unsigned number) {
    while (pos_ < section_.size() && next_ < number) {
      const std::size_t nul = section_.find('\0', pos_);
      pos_ = nul == std::string_view::npos ? section_.size() : nul + 1;
      ++next_;
    }
    if (next_ != number || pos_ >= section_.size()) return {};
    const std::size_t nul = section_.find('\0', pos_);
    const std::size_t end = nul == std::string_view::npos ? section_.size() : nul;
    const std::string_view entry = section_.substr(pos_, end - pos_);
    return clue_without_label(entry, number, letter_);
  }

 private:
  std::string_view section_;
  char letter_;
  std::size_t pos_ = 0;
  unsigned next_ = 1;  // the number of the entry at pos_
};

// The grid as grid_numbering reads it: CELL_BLOCK for a black square, 0 for any other.
std::vector<unsigned char> block_grid(const CrosswordDb& db) {
  std::vector<unsigned char> grid(db.numbers.size(), 0);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (is_block(db, i)) grid[i] = CELL_BLOCK;
  }
  return grid;
}

// Calls clue(text) for each clue in the format's order: for each numbered square in reading
// order, its across clue if the square starts an across word, then its down clue if it starts a
// down word. Returns how many there are.
template <typename Clue>
std::size_t for_each_clue(const CrosswordDb& db, const std::vector<unsigned char>& blocks, Clue clue) {
  EntryCursor across(db.across_entries, 'A');
  EntryCursor down(db.down_entries, 'D');
  std::size_t count = 0;
  for (int row = 0; row < db.height; ++row) {
    for (int col = 0; col < db.width; ++col) {
      const std::size_t i = square_index(db, row, col);
      const unsigned number = number_at(db, i);
      if (number == 0) continue;
      if (starts_across(blocks, db.width, db.height, row, col)) {
        clue(across.clue(number));
        ++count;
      }
      if (starts_down(blocks, db.width, db.height, row, col)) {
        clue(down.clue(number));
        ++count;
      }
    }
  }
  return count;
}

void put_le16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A text string with its NUL, and what it adds to the text checksum: the clues count without
// their NULs, the other strings with theirs when they are not empty.
void add_string(Checksum& sum, std::string_view text, bool counts_nul) {
  sum.add(text);
  if (counts_nul && !text.empty()) sum.add(std::string_view("\0", 1));
}

// The squares of one grid: a white square's byte from `white(i)`, '.' for a block.
template <typename White>
void put_grid(const CrosswordDb& db, White white, ViewOut& out) {
  for (std::size_t i = 0; i < db.numbers.size(); ++i) put(out, is_block(db, i) ? '.' : white(i));
}

// Whether a word of the record starts where the grid's blocks alone would not start one: a square
// whose number has a clue in a direction the blocks give it no word in. Bars do that; the binary
// puzzle format has none, and its readers number the grid from the blocks.
bool has_bars(const CrosswordDb& db, const std::vector<unsigned char>& blocks) {
  // The squares of each number, by number; a record may give a number twice or out of order.
  std::vector<std::vector<std::size_t>> squares_of(256);
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    if (const unsigned n = number_at(db, i); n != 0) squares_of[n].push_back(i);
  }
  bool barred = false;
  const auto check = [&](std::string_view section, bool across) {
    for_each_entry(section, [&](const ClueEntry& entry) {
      if (entry.number >= squares_of.size()) return;
      for (const std::size_t i : squares_of[entry.number]) {
        const int row = static_cast<int>(i / static_cast<std::size_t>(db.width));
        const int col = static_cast<int>(i % static_cast<std::size_t>(db.width));
        const bool starts = across ? starts_across(blocks, db.width, db.height, row, col)
                                   : starts_down(blocks, db.width, db.height, row, col);
        if (!starts) barred = true;
      }
    });
  };
  check(db.across_entries, true);
  check(db.down_entries, false);
  return barred;
}

// Whether the record's numbers, read row by row, are 1, 2, 3 ... with none left out or repeated.
bool numbered_in_reading_order(const CrosswordDb& db) {
  unsigned next = 1;
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    const unsigned n = number_at(db, i);
    if (n == 0) continue;
    if (n != next) return false;
    ++next;
  }
  return true;
}

}  // namespace

std::string puz_refusal(const CrosswordDb& db) {
  if (db.width > PUZ_MAX_SIDE || db.height > PUZ_MAX_SIDE) {
    return "grid of " + std::to_string(db.width) + " x " + std::to_string(db.height) +
           " squares is wider or higher than the 255 of a binary puzzle";
  }
  // A reader numbers the grid itself from its blocks, so the record's words and numbers must be
  // those the blocks give. Bars end words where the blocks do not: a record numbered in reading
  // order, one number after another, with a clue where the blocks start no word was numbered with
  // bars; any other numbering is another numbering altogether.
  const std::vector<unsigned char> blocks = block_grid(db);
  std::vector<unsigned char> numbers = blocks;
  const int needed = number_grid(numbers, db.width, db.height);
  const std::string_view usual(reinterpret_cast<const char*>(numbers.data()), numbers.size());
  const bool barred = has_bars(db, blocks);
  constexpr const char* BARS = "the grid has bars, which a binary puzzle cannot hold";
  if (needed > MAX_CLUE_NUMBERS || usual != db.numbers) {
    if (barred && numbered_in_reading_order(db)) return BARS;
    return "clue numbers are not the usual numbering of the grid, which a binary puzzle cannot change";
  }
  return barred ? BARS : std::string();
}

void render_puz(const CrosswordDb& db, ViewOut& out) {
  const std::vector<unsigned char> blocks = block_grid(db);
  const bool solution_given = has_puz_solution(db);
  const auto solution_letter = [&](std::size_t i) {
    const char letter = db.solution[i];
    return solution_given && letter >= 'A' && letter <= 'Z' ? letter : NO_SOLUTION_LETTER;
  };
  const auto player_square = [](std::size_t) { return '-'; };

  // The checksums come first: the header that holds them goes before what they sum.
  std::string header_tail;  // PUZ_WIDTH_OFFSET to the end of the header
  header_tail += static_cast<char>(db.width);
  header_tail += static_cast<char>(db.height);
  const std::size_t clue_count = for_each_clue(db, blocks, [](std::string_view) {});
  put_le16(header_tail, static_cast<unsigned>(clue_count));
  put_le16(header_tail, PUZ_TYPE_NORMAL);
  put_le16(header_tail, solution_given ? PUZ_SOLUTION_GIVEN : PUZ_SOLUTION_NONE);
  Checksum header_sum;
  header_sum.add(header_tail);

  Checksum solution_sum;
  Checksum grid_sum;
  Checksum text_sum;
  Checksum global = header_sum;
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    const char square[] = {is_block(db, i) ? '.' : solution_letter(i)};
    solution_sum.add({square, 1});
    global.add({square, 1});
  }
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    const char square[] = {is_block(db, i) ? '.' : '-'};
    grid_sum.add({square, 1});
    global.add({square, 1});
  }
  const auto add_text = [&](std::string_view text, bool counts_nul) {
    add_string(text_sum, text, counts_nul);
    add_string(global, text, counts_nul);
  };
  add_text(db.title, true);
  add_text({}, true);  // author
  add_text({}, true);  // copyright
  for_each_clue(db, blocks, [&](std::string_view clue) { add_text(clue, false); });
  add_text(db.notes, true);

  std::string header(PUZ_HEADER_SIZE, '\0');  // the reserved bytes and the lock's checksum stay 0
  header[PUZ_FILE_CHECKSUM_OFFSET] = static_cast<char>(global.sum & 0xFF);
  header[PUZ_FILE_CHECKSUM_OFFSET + 1] = static_cast<char>(global.sum >> 8);
  header.replace(PUZ_MAGIC_OFFSET, PUZ_MAGIC.size(), PUZ_MAGIC);
  header[PUZ_HEADER_CHECKSUM_OFFSET] = static_cast<char>(header_sum.sum & 0xFF);
  header[PUZ_HEADER_CHECKSUM_OFFSET + 1] = static_cast<char>(header_sum.sum >> 8);
  const std::array<char, 8> masked = puz_masked_checksums({header_sum.sum, solution_sum.sum, grid_sum.sum, text_sum.sum});
  header.replace(PUZ_MASKED_CHECKSUMS_OFFSET, masked.size(), masked.data(), masked.size());
  header.replace(PUZ_VERSION_OFFSET, VERSION.size(), VERSION);
  header.replace(PUZ_WIDTH_OFFSET, header_tail.size(), header_tail);
  put(out, header);

  put_grid(db, solution_letter, out);
  put_grid(db, player_square, out);
  const auto put_string = [&](std::string_view text) {
    put(out, text);
    put(out, '\0');
  };
  put_string(db.title);
  put_string({});  // author
  put_string({});  // copyright
  for_each_clue(db, blocks, put_string);
  put_string(db.notes);
}
