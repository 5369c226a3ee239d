// The binary puzzle file, version 1.3. Its layout: a 52-byte header, the solution grid, the
// player's grid (width x height bytes each, row-major), then NUL-terminated strings: title,
// author, copyright, the clues in the format's order, the notes. Every number is little-endian.
//
// Header:  0x00 global checksum      0x02 "ACROSS&DOWN\0"      0x0E header checksum
//          0x10 eight masked checksum bytes ("ICHEATED")       0x18 version "1.3\0"
//          0x1C reserved word          0x1E scrambled-solution checksum (0)
//          0x20 twelve reserved bytes  0x2C width  0x2D height  0x2E clue count
//          0x30 puzzle type (1, normal)            0x32 solution state (0, or 2: none given)
//
// Every checksum is the same running sum over bytes: rotate the 16-bit sum right by one bit, then
// add the byte. The header checksum covers bytes 0x2C..0x33; the text checksum covers the title,
// author, copyright and notes each with its NUL when it is not empty, and the clues without their
// NULs; the global checksum runs from the header checksum over the solution, the grid and the
// texts. The masked bytes hide the low and high bytes of the header, solution, grid and text
// checksums under "ICHEATED".
#include <array>
#include <cstdint>
#include <vector>

#include "importers/grid_numbering.h"
#include "show/clue_label.h"
#include "show/render.h"
#include "show/squares.h"

namespace {

constexpr int PUZ_MAX_SIDE = 255;
constexpr std::size_t PUZ_HEADER_SIZE = 52;
constexpr unsigned PUZZLE_TYPE_NORMAL = 1;
constexpr unsigned NO_SOLUTION_GIVEN = 2;
constexpr char NO_SOLUTION_LETTER = 'X';

struct Checksum {
  std::uint16_t sum = 0;
  void add(std::string_view bytes) {
    for (const char ch : bytes) {
      const unsigned rotated = ((sum >> 1) | (unsigned{sum} << 15)) & 0xFFFFu;
      sum = static_cast<std::uint16_t>(rotated + static_cast<unsigned char>(ch));
    }
  }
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

}  // namespace

std::string puz_refusal(const CrosswordDb& db) {
  if (db.width > PUZ_MAX_SIDE || db.height > PUZ_MAX_SIDE) {
    return "grid of " + std::to_string(db.width) + " x " + std::to_string(db.height) +
           " squares is wider or higher than the 255 of a binary puzzle";
  }
  // A reader numbers the grid itself from its blocks, so the record's numbers must be those.
  std::vector<unsigned char> numbers = block_grid(db);
  const int needed = number_grid(numbers, db.width, db.height);
  const std::string_view usual(reinterpret_cast<const char*>(numbers.data()), numbers.size());
  if (needed > MAX_CLUE_NUMBERS || usual != db.numbers) {
    return "clue numbers are not the usual numbering of the grid, which a binary puzzle cannot change";
  }
  return {};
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
  std::string header_tail;  // bytes 0x2C..0x33
  header_tail += static_cast<char>(db.width);
  header_tail += static_cast<char>(db.height);
  const std::size_t clue_count = for_each_clue(db, blocks, [](std::string_view) {});
  put_le16(header_tail, static_cast<unsigned>(clue_count));
  put_le16(header_tail, PUZZLE_TYPE_NORMAL);
  put_le16(header_tail, solution_given ? 0 : NO_SOLUTION_GIVEN);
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

  std::string header;
  header.reserve(PUZ_HEADER_SIZE);
  put_le16(header, global.sum);
  header.append("ACROSS&DOWN\0", 12);
  put_le16(header, header_sum.sum);
  const std::array<std::uint16_t, 4> sums = {header_sum.sum, solution_sum.sum, grid_sum.sum, text_sum.sum};
  const char mask[] = "ICHEATED";
  for (std::size_t i = 0; i < 4; ++i) header += static_cast<char>(mask[i] ^ (sums[i] & 0xFF));
  for (std::size_t i = 0; i < 4; ++i) header += static_cast<char>(mask[4 + i] ^ (sums[i] >> 8));
  header.append("1.3\0", 4);
  header.append(2, '\0');  // reserved
  header.append(2, '\0');  // scrambled-solution checksum: not scrambled
  header.append(12, '\0');  // reserved
  header += header_tail;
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
