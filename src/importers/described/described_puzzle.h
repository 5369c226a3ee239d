// A puzzle as the modern formats (ipuz, JPZ, XD) and the Across Lite text format describe it, and
// the one function that turns such a description into the database. Each format's describer fills
// a DescribedPuzzle with what its file says, as raw as the syntax allows, through the helpers here
// (the grid's start and its size check, bars, the words' first squares, clues); every rule of the
// record (the title fallback, text cleaning, the notes, numbering with bars, which clue goes to
// which number, entry labels, enumerations, the warnings) lives here once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "formats/grid_numbering.h"
#include "importers/described/handheld_losses.h"
#include "text/messages.h"

// Grids of these formats are at most this many squares wide and high.
inline constexpr int MAX_DESCRIBED_SIDE = 100;

// What one square of the grid is.
enum class Square : unsigned char {
  WHITE,      // a square that takes a letter
  BLOCK,      // a black square
  NO_SQUARE,  // outside a shaped grid; the record shows it as a block
};

// Bars on a square's edges: a bar ends a word as the grid's edge does. A puzzle keeps BAR_LEFT and
// BAR_TOP, one byte per square; files also name the right and bottom edges (see put_bars).
inline constexpr unsigned char BAR_LEFT = BAR_ON_LEFT;
inline constexpr unsigned char BAR_TOP = BAR_ON_TOP;
inline constexpr unsigned char BAR_RIGHT = 4;
inline constexpr unsigned char BAR_BOTTOM = 8;

// How the texts of a file are written: HTML (tags and entities; ipuz, JPZ) or plain text (Across
// Lite text; XD, whose own clue markup its describer takes out).
enum class TextMarkup { HTML, PLAIN };

struct DescribedClue {
  // The clue's label as the file gives it ("12", "1-3", "4,5", "•"), UTF-8; empty when none.
  std::string label;
  // The first square of the clue's answer, 0-based, when the file names one; -1 otherwise. A
  // square outside the grid counts as none.
  int first_row = -1;
  int first_col = -1;
  // The clue text and its enumeration ("5", "2, 3") as the file gives them, UTF-8. A describer
  // whose clue text is a piece of the file as it stands may point `text_in_file` at it and leave
  // `text` empty: the file outlives the description, and a large file's clues are not copied.
  std::string text;
  std::string_view text_in_file;
  std::string enumeration;
};

// The clue's text, wherever its describer put it.
inline std::string_view clue_text(const DescribedClue& clue) {
  return clue.text.empty() ? clue.text_in_file : std::string_view(clue.text);
}

enum class Direction { ACROSS, DOWN };

struct DescribedPuzzle {
  int width = 0;
  int height = 0;
  // One entry per square, row-major (row r, column c at r * width + c):
  std::vector<Square> square;
  std::vector<unsigned char> letter;  // the solution letter 'A'..'Z', or ' ' where there is none
  std::vector<std::string> label;     // the label the file prints in the square (UTF-8), "" for none
  std::vector<unsigned char> bars;    // BAR_LEFT | BAR_TOP per square; empty when the file gives none
  // The file draws bars somewhere (even where they end no word): the handheld cannot show them.
  bool barred = false;
  // A diagramless grid's labels never number it: it is always numbered by the usual rule.
  bool diagramless = false;

  TextMarkup markup = TextMarkup::HTML;
  // The title, creator and instructions are HTML even where the clues are plain text (XD, whose
  // header values and notes may hold tags and entities).
  bool texts_are_html = false;
  // The texts as the file gives them. Where a file has several places for one of them (a JPZ
  // file's metadata and its applet settings; an XD file's repeated keys), each place in order of
  // preference: the first that is not empty once cleaned counts.
  std::vector<std::string> titles;
  std::vector<std::string> authors;
  std::vector<std::string> copyrights;
  // What the file tells the solver before solving (an ipuz intro, a JPZ's instructions, a notepad):
  // the first that is not empty once cleaned takes the notes line in the place of the creator.
  std::vector<std::string> instructions;
  // The input's file name up to its first dot, directory and all: the title of a puzzle without one.
  // Set by write_described_db; describers leave it.
  std::string base_name;

  std::vector<DescribedClue> across;
  std::vector<DescribedClue> down;
  // Clues the describer found but could not describe (a clue without text, one of another
  // direction); they count in the left-out warning.
  int left_out_clues = 0;
  // Squares whose answers give them different letters (an across and a down answer that disagree),
  // each counted once; the describer keeps the first letter. Warned of after the other warnings.
  int squares_with_two_letters = 0;
  // What the record cannot show, as the describer counts it in its file: circled and shaded
  // squares and squares of several letters. The layer adds the rest (diagramless, no solution,
  // instructions cut) and warns of them all after every other warning.
  HandheldLosses losses;
  // What add_clue remembers of the clues it has taken, to tell repeats by, for each direction: a
  // clue whose label is a plain number and whose first square is inside any grid (nearly every
  // clue) by one number, any other by its label and square as text.
  struct ClueKeys {
    std::unordered_set<std::uint64_t> numbered;
    std::unordered_set<std::string> others;
  };
  std::array<ClueKeys, 2> clue_keys;
};

// Makes `puzzle` a width x height grid of white squares without letters, labels or bars and
// returns true; false, leaving `puzzle` as it was, when a side is outside 1..MAX_DESCRIBED_SIDE.
// Every describer starts its grid here, so the sides are checked in this one place.
[[nodiscard]] bool start_grid(DescribedPuzzle& puzzle, std::int64_t width, std::int64_t height);

// The first squares (row-major) of the words of one direction, in number order: the words the usual
// rule finds in the grid as it stands, where blocks, squares outside the shape and bars end a word
// as the edge does. For a describer whose file gives its clues in that order without numbers.
std::vector<std::size_t> word_starts(const DescribedPuzzle& puzzle, Direction direction);

// Sets the refusal "Puzzle size out of range. Aborting" and returns false: for a grid start_grid
// refused, or a grid whose squares do not fit the size its file gives.
bool size_out_of_range(Messages& messages);

// Puts the bars `edges` (BAR_LEFT, BAR_TOP, BAR_RIGHT, BAR_BOTTOM) on the square at `square`
// (row-major, inside the grid): a bar on its right or bottom edge is the bar on the left or top
// edge of its neighbour, and none where there is no neighbour. Makes `bars` when the puzzle has
// none yet; leaves `barred` to the describer, which knows what its file draws.
void put_bars(DescribedPuzzle& puzzle, std::size_t square, unsigned char edges);

// Whether a square's solution as its file writes it (UTF-8, blanks around it taken off) is more
// than one character, its first being a letter (solution_letter): the record keeps only that
// letter. A letter followed by combining accents (U+0300..U+036F, U+1AB0..U+1AFF, U+1DC0..U+1DFF,
// U+20D0..U+20FF, U+FE20..U+FE2F) is one character.
bool holds_several_characters(std::string_view solution);

// Whether a square's solution as its file writes it (UTF-8, blanks around it taken off) is a
// character that gives no letter A to Z (a digit, a symbol, a letter of another script): not
// empty, and its first character is no letter by solution_letter.
bool holds_no_letter(std::string_view solution);

// Whether the background colour a file gives a square is white ("white", or the hex "fff" or
// "ffffff" with or without its '#', in any case, blanks around it taken off) or no colour at all
// ("none", "transparent"): a square on any other colour is shaded.
bool is_white_colour(std::string_view colour);

// Adds `clue` to its direction's list, unless it repeats an earlier clue of that list (the same
// label and first square as given here): such a repeat could never be placed, so it is only
// counted in left_out_clues, and a file of a hundred thousand copies of one clue costs no memory.
void add_clue(DescribedPuzzle& puzzle, Direction direction, DescribedClue clue);
// The same, with the clue's text given apart: it is copied into the clue only when the clue is
// taken, so that a repeat costs no copy of its text.
void add_clue(DescribedPuzzle& puzzle, Direction direction, DescribedClue clue, std::string_view text);

// add_clue's test alone, for the clue of `label` and first square (first_row, first_col): false,
// counting the clue left out, when it repeats a clue taken before for `direction`; otherwise true,
// remembering it as taken.
[[nodiscard]] bool take_clue(DescribedPuzzle& puzzle, Direction direction, std::string_view label, int first_row,
                             int first_col);

// The same as add_clue, for a describer whose clue text costs work to make: the clue of `label`
// and first square is told from a repeat before anything of it is made, and only when it is taken
// is it added, `make_text(std::string& text)` writing its text.
template <typename MakeText>
void add_clue_making_text(DescribedPuzzle& puzzle, Direction direction, std::string_view label, int first_row,
                          int first_col, MakeText&& make_text) {
  if (!take_clue(puzzle, direction, label, first_row, first_col)) return;
  DescribedClue& clue = (direction == Direction::ACROSS ? puzzle.across : puzzle.down).emplace_back();
  clue.label = label;
  clue.first_row = first_row;
  clue.first_col = first_col;
  make_text(clue.text);
}

// Every modern format's describer: reads the file `in` (without a byte-order mark) into `puzzle`,
// which starts fresh, and returns true; or sets the one refusal in `messages` and returns false.
// Describers hold only their format's syntax and note no warnings. The description may point into
// `in` (DescribedClue::text_in_file), so `in` must outlive it.
using Describer = bool (*)(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// Converts the file `in` (its raw bytes) in a described format: skips a UTF-8 byte-order mark,
// describes it with `describe`, then writes as write_described_puzzle does. `base_name` is the
// input's file name up to its first dot. False, with the refusal set, on failure; `out` may hold a
// partial database then.
bool write_described_db(std::string_view in, std::string_view base_name, Describer describe, std::string& out,
                        Messages& messages);

// Appends the whole database for `puzzle` to `out` and returns true, noting the warnings of a
// successful conversion (bars; clues left out; squares with two letters; then what the handheld
// cannot show, handheld_losses.h). On failure sets the refusal and returns false:
// "Puzzle size out of range. Aborting" (a side outside 1..MAX_DESCRIBED_SIDE, or grids of the
// wrong size) or "Too many clue numbers in the grid. Aborting".
//
// Texts: cleaned into Windows-1252 by the puzzle's markup (text/markup.h). The title is the first
// title that is not empty once cleaned, else the base name without its directory part, cleaned as
// plain text. The notes are the first instructions that are not empty once cleaned, cut to the 79
// characters of the notes line (with a warning); without any, "author, copyright" (either alone
// when the other is empty). A puzzle with white squares none of which has a letter gives no
// solution, and says so.
//
// Numbers: when every label of a white square is a whole number 1..254 (digits only) and the
// puzzle is not diagramless, the labels are the numbers; otherwise the grid is numbered by the
// usual rule, in which bars end words as the edge does. Each clue goes to one number ("slot"):
//   copied labels: the first whole number in the clue's label, else the number at its first square;
//   usual rule:    the number at its first square, else the number of the square whose label
//                  equals the clue's label (not for diagramless), else the label's first whole number.
// A first square without a number, a slot below 1 or beyond the grid's highest number, and a
// second clue for a slot already taken leave the clue out.
// Entries read "<n>A. <text>" / "<n>D. <text>", with " (<enumeration>)" appended unless the text
// already ends with it; each section runs up to its last placed clue, gaps as empty entries.
// Each placed clue's text is released (left empty) once its entry is written: the texts of a large
// file are never held twice.
bool write_described_puzzle(DescribedPuzzle& puzzle, std::string& out, Messages& messages);
