/*
 * Turns a flat crossword JSON object into a DescribedPuzzle. Parser events gather the members in
 * an XwordInfoEvents; finish then checks them, sizes the puzzle and copies the squares across.
 * Bars come after sizing, since their pairs are checked against the puzzle's width and height. The
 * first failed check sets one refusal and ends the work.
 */
#include "importers/json/import_xwordinfo.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "importers/json/json_library.h"
#include "importers/json/xwordinfo_events.h"
#include "text/charset.h"
#include "text/text_number.h"

namespace {

using namespace xwordinfo;

bool not_xwordinfo(Messages& messages, const std::string& what) {
  refuse(messages, "This probably isn't an XWord Info crossword: " + what + ". Aborting");
  return false;
}

// Puts the bars of a list of row, column pairs on the edge `edge` of their squares; pairs outside
// the grid name none.
void put_bar_list(DescribedPuzzle& puzzle, const std::vector<std::int64_t>& pairs, unsigned char edge) {
  // A last row without its column is dropped, and an empty list sets nothing.
  for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
    const std::int64_t row = pairs[k];
    const std::int64_t col = pairs[k + 1];
    // Checked before the index is formed: in a grid 3 wide, row 0, column 3 would otherwise give
    // index 3, the first square of the next row.
    if (row < 0 || col < 0 || row >= puzzle.height || col >= puzzle.width) continue;
    put_bars(puzzle, static_cast<std::size_t>(row * puzzle.width + col), edge);
    puzzle.barred = true;
  }
}

}  // namespace

bool describe_xwordinfo(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  XwordInfoEvents events(puzzle);
  // The parse is an argument, so it has filled `events` before the body of finish runs.
  return xwordinfo::finish(events, parse_json(in, events), puzzle, messages);
}

bool xwordinfo::finish(XwordInfoEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages) {
  if (parsed != JsonParsed::JSON) return not_xwordinfo(messages, json_failure(parsed));
  if (!events.top_is_object()) return not_xwordinfo(messages, "the JSON value is not an object");
  if (!events.grid.given) return not_xwordinfo(messages, "no grid");
  if (!events.has_clue_list()) return not_xwordinfo(messages, "no across or down clue list");

  if (!start_grid(puzzle, events.cols, events.rows)) return size_out_of_range(messages);
  const std::size_t squares = puzzle.square.size();
  if (events.grid.count != squares) return size_out_of_range(messages);

  // The labels and circles go to squares by position, so a list of any other length is ignored
  // whole rather than refused.
  const bool numbered = events.gridnums.count == squares;
  const bool circled = events.circles.count == squares;
  for (std::size_t i = 0; i < squares; ++i) {
    const GridSquare& square = events.grid.values[i];
    if (square.block) {
      puzzle.square[i] = Square::BLOCK;
      // Skips the label and circle too, so a circle on a block is not counted.
      continue;
    }
    puzzle.letter[i] = static_cast<unsigned char>(square.letter);
    puzzle.losses.several_letters += square.several_letters;
    puzzle.losses.no_letter += square.no_letter;
    if (numbered) puzzle.label[i] = std::move(events.gridnums.values[i]);
    if (circled && events.circles.values[i]) ++(events.shade_circles ? puzzle.losses.shaded : puzzle.losses.circled);
  }
  put_bar_list(puzzle, events.bbars, BAR_BOTTOM);
  put_bar_list(puzzle, events.rbars, BAR_RIGHT);
  puzzle.markup = TextMarkup::HTML;
  return true;
}
