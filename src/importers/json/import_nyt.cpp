/*
 * Turns what the JSON parser reports into a DescribedPuzzle, or into one refusal. describe_nyt has
 * parse_json fill an NytEvents, and nyt::finish then checks that record and copies it out. The
 * checks run from the general to the particular, so the first that fails gives the message.
 * Squares come before clues, because a clue is placed by the width and the square count set when
 * the grid is started. Clues follow their lists, or the file's order without lists, and the texts
 * around the puzzle come last.
 */
#include "importers/json/import_nyt.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "importers/json/json_library.h"
#include "importers/json/nyt_events.h"
#include "text/markup.h"

namespace {

using namespace nyt;

bool not_nyt(Messages& messages, const std::string& what) {
  refuse(messages, "This probably isn't a New York Times crossword: " + what + ". Aborting");
  return false;
}

// The author and copyright of the notes line, and the title, from the texts around the puzzle.
void describe_meta(const Meta& meta, DescribedPuzzle& puzzle) {
  puzzle.titles.push_back(meta.title);
  if (!meta.publication_date.empty()) puzzle.titles.push_back("New York Times, " + meta.publication_date);
  std::string author;
  for (const std::string& name : meta.constructors) {
    // The cleaned name only tells whether there is a text; the name as read is joined, so "Ann",
    // "" and "Bo" give "Ann and Bo".
    if (clean_plain_text(name).empty()) continue;
    if (!author.empty()) author += " and ";
    author += name;
  }
  if (!clean_plain_text(meta.editor).empty()) author += (author.empty() ? "" : " / ") + meta.editor;
  puzzle.authors.push_back(std::move(author));
  puzzle.copyrights.push_back(meta.copyright ? "\u00A9 " + *meta.copyright + " The New York Times"
                                             : "\u00A9 The New York Times");
  // The note for the web player first: the others are the same note for print and the apps.
  for (const Meta::Note& note : meta.notes) {
    if (note.web) puzzle.instructions.push_back(note.text);
  }
  for (const Meta::Note& note : meta.notes) {
    if (!note.web) puzzle.instructions.push_back(note.text);
  }
}

// Puts a clue in its place: under the number of its first square, or of its label.
void describe_clue(NytEvents& events, const Clue& clue, Way way, DescribedPuzzle& puzzle) {
  if (!clue.object) {
    ++puzzle.left_out_clues;
    return;
  }
  if (clue.way != Way::NONE) way = clue.way;
  // Any other direction drops the clue without counting it in left_out_clues.
  if (way != Way::ACROSS && way != Way::DOWN) return;
  int first_row = -1;
  int first_col = -1;
  std::string_view label;
  const std::int64_t squares = static_cast<std::int64_t>(puzzle.square.size());
  // Both bounds are checked in 64 bits, before the casts to int could cut a huge index down to a
  // valid one.
  if (clue.first_cell >= 0 && clue.first_cell < squares) {
    first_row = static_cast<int>(clue.first_cell / puzzle.width);
    first_col = static_cast<int>(clue.first_cell % puzzle.width);
  } else {
    label = events.label_of(clue);
  }
  // A repeat is told before its text is made.
  add_clue_making_text(puzzle, way == Way::ACROSS ? Direction::ACROSS : Direction::DOWN, label, first_row, first_col,
                       [&](std::string& text) { events.append_clue_text(clue, text); });
}

}  // namespace

bool describe_nyt(std::string_view in, DescribedPuzzle& puzzle, Messages& messages) {
  NytEvents events;
  return nyt::finish(events, parse_json(in, events), puzzle, messages);
}

bool nyt::finish(NytEvents& events, JsonParsed parsed, DescribedPuzzle& puzzle, Messages& messages) {
  if (parsed != JsonParsed::JSON) return not_nyt(messages, json_failure(parsed));
  if (!events.top_is_object) return not_nyt(messages, "the JSON value is not an object");
  if (events.shape == Shape::NONE || !events.has_cells) {
    if (events.puzzle_data) {
      return not_nyt(messages, "it has no grid of squares (an acrostic or another variety puzzle)");
    }
    if (events.shape == Shape::NONE) return not_nyt(messages, "no puzzle in body or gamePageData");
    return not_nyt(messages, "the puzzle has no cells");
  }
  if (!events.has_clues) return not_nyt(messages, "the puzzle has no clues");

  if (!start_grid(puzzle, events.width, events.height)) return size_out_of_range(messages);
  const std::size_t squares = puzzle.square.size();
  // The loop below takes one cell for each square, so the count must match exactly: 10 cells for a
  // 3 x 3 grid are refused.
  if (events.cell_count != squares) return size_out_of_range(messages);

  for (std::size_t i = 0; i < squares; ++i) {
    Cell& cell = events.cells[i];
    puzzle.square[i] = cell.square;
    // A block's answer, label and type are passed over, so they add to no loss.
    if (cell.square != Square::WHITE) continue;
    puzzle.letter[i] = static_cast<unsigned char>(cell.letter);
    // The label is moved out, so the same events cannot be finished twice.
    puzzle.label[i] = std::move(cell.label);
    HandheldLosses& losses = puzzle.losses;
    losses.several_letters += cell.several_letters;
    losses.no_letter += cell.letter == ' ';
    losses.circled += cell.type == 2;
    losses.shaded += cell.type == 3;
    losses.other_answers = losses.other_answers || cell.other_answers;
  }

  if (events.has_clue_lists) {
    // Marks clues by index: the first list to name a clue decides its place, and its way if it has
    // none itself. With three clues and the lists [2, 0] and [1, 0, 7], clues 2, 0 and 1 are read;
    // the second 0 is marked already and 7 is past the end.
    std::vector<bool> read(events.clues.size());
    for (const ClueList& list : events.clue_lists) {
      for (const std::uint32_t k : list.clues) {
        if (k >= events.clues.size() || read[k]) continue;
        read[k] = true;
        describe_clue(events, events.clues[k], list.way, puzzle);
      }
    }
  } else {
    for (const Clue& clue : events.clues) describe_clue(events, clue, Way::NONE, puzzle);
  }

  const Meta& meta = events.shape == Shape::PAGE ? events.page_meta : events.top_meta;
  describe_meta(meta, puzzle);
  puzzle.diagramless = events.top_meta.diagramless || events.page_meta.diagramless;
  puzzle.losses.pictures = events.pictures;
  puzzle.markup = TextMarkup::PLAIN;
  return true;
}
