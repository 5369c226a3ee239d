#include "importers/classic/import_cwe.h"

#include <cstddef>
#include <vector>

#include "text/text_input.h"
#include "pdb/crossword_record.h"
#include "formats/grid_numbering.h"
#include "text/text_clean.h"
#include "text/text_number.h"

namespace {

// Facts of the file layout the importer relies on.
constexpr std::size_t HEADER_SIZE = 16;  // width, height, then 14 bytes that say nothing we need
constexpr std::size_t WIDTH_OFFSET = 0;
constexpr std::size_t HEIGHT_OFFSET = 1;
constexpr unsigned MAX_SIDE = 50;
constexpr std::string_view NOTES_SUFFIX = "   Imported from CWE format";
constexpr std::string_view ACROSS_HEADING = "ACROSS";
constexpr std::string_view DOWN_HEADING = "DOWN";

// Where the clue lines have got to: before the first heading, under "ACROSS", under "DOWN".
enum class ClueState { PREAMBLE, ACROSS, DOWN };

// Writes the entries for the clue lines in `text` (read as text: CRs are dropped line by line;
// the text already ends where a Ctrl-Z stood). A heading starts its section; a DOWN heading before
// any ACROSS heading starts an empty across section first, and a heading whose section has begun
// already only changes where the lines go. False, after the refusal, when the empty entries would
// grow the database too far.
bool put_clue_lines(std::string_view text, ClueStream& clues, Messages& messages) {
  ClueState state = ClueState::PREAMBLE;
  int last = 0;  // the number of the last clue written in the current section
  std::size_t pos = 0;
  std::string scratch;  // a line that held CRs, without them
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string_view line = drop_carriage_returns(text.substr(pos, next - pos), scratch);
    pos = next;
    // A clue line is a NUL-terminated text: a NUL ends it for every test below.
    line = chop_line_end(line.substr(0, line.find('\0')));

    if (line.starts_with(ACROSS_HEADING)) {
      mark_across(clues);
      state = ClueState::ACROSS;
      continue;
    }
    if (line.starts_with(DOWN_HEADING)) {
      mark_down(clues);
      state = ClueState::DOWN;
      last = 0;
      continue;
    }
    if (state == ClueState::PREAMBLE) continue;
    const int number = low_word(read_long(line));
    if (number == 0) continue;  // not a clue line: blank, "(continued)", a stray word

    // One empty entry for each number between the last clue and this one. Numbers are signed, so
    // a clue numbered at or below the last one gets none.
    const std::size_t gaps = number > last + 1 ? static_cast<std::size_t>(number - last - 1) : 0;
    if (!put_empty_entries(clues, gaps, messages.refusal)) return false;
    put_entry(clues, line);
    last = number;
  }
  return true;
}

}  // namespace

int import_cwe(std::string_view in, std::string& out, std::string_view base_name, Messages& messages) {
  if (in.size() < HEADER_SIZE) {
    refuse(messages, "File ends inside the grid. Aborting");
    return -1;
  }
  const unsigned width = static_cast<unsigned char>(in[WIDTH_OFFSET]);
  const unsigned height = static_cast<unsigned char>(in[HEIGHT_OFFSET]);
  if (width > MAX_SIDE || height > MAX_SIDE) {
    refuse(messages, "This probably isn't a CWE file. Aborting");
    return -1;
  }
  const std::size_t squares = std::size_t{width} * height;
  if (in.size() - HEADER_SIZE < squares) {
    refuse(messages, "File ends inside the grid. Aborting");
    return -1;
  }

  // The grid bytes are taken as stored: an upper-case letter is a letter square, anything else
  // (lower case, digits, blanks, control and high bytes alike) a black square.
  std::vector<unsigned char> numbers(squares, 0);
  std::vector<unsigned char> solution(squares, 0);
  for (std::size_t i = 0; i < squares; ++i) {
    const auto b = static_cast<unsigned char>(in[HEADER_SIZE + i]);
    if (b >= 'A' && b <= 'Z') {
      solution[i] = b;
    } else {
      numbers[i] = CELL_BLOCK;
    }
  }
  if (number_grid(numbers, static_cast<int>(width), static_cast<int>(height)) > MAX_CLUE_NUMBERS) {
    refuse(messages, "Too many clue numbers in the grid. Aborting");
    return -1;
  }

  // The file carries no title: the input's name stands in for one.
  const std::string_view title = base_name.substr(0, base_name.find('\0'));
  std::string notes(title);
  notes += NOTES_SUFFIX;
  const RecordParts parts{title, title, notes, static_cast<int>(width), static_cast<int>(height), numbers, solution};
  // The clue part is text: read the way a text file is read, it ends at a Ctrl-Z and loses its CRs.
  std::string_view clue_text = in.substr(HEADER_SIZE + squares);
  clue_text = clue_text.substr(0, clue_text.find(TEXT_END_BYTE));
  const bool written = write_crossword_db(out, parts, [&](ClueStream& clues) { return put_clue_lines(clue_text, clues, messages); });
  return written ? 0 : -1;
}
