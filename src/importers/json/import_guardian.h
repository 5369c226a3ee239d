// The Guardian's crosswords: the puzzle's JSON object, in a file of its own or carried in the
// puzzle's web page as a browser saves it.
#pragma once

#include <string_view>
#include <vector>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the Guardian crossword JSON file `in` into `puzzle` (see Describer) and returns true, or
// sets one refusal in `messages` and returns false. The crossword is the top-level object when it
// has an "entries" array with at least one element, else its "data" member when that has one.
// Refusals: "This probably isn't a Guardian crossword: <what>. Aborting" (not UTF-8, not JSON,
// nested deeper than MAX_JSON_DEPTH, no entries); "Puzzle size out of range. Aborting" when the
// crossword's dimensions are not whole numbers 1..MAX_DESCRIBED_SIDE.
//
// The grid: an entry counts when its position has whole numbers x and y from 0, its length is a
// whole number from 1, its direction is "across" or "down", and its squares lie inside the grid;
// the squares of counted entries are white, all others blocks. Other entries count as clues left
// out. For each counted entry in file order, the characters of its solution go on its squares as
// solution letters; a square keeps the first letter it gets, and a later, different one is counted
// in squares_with_two_letters. The first counted entry that starts on a square with a whole
// number as its "number" gives the square that number as its label. Each counted entry's clue goes to its first square; an
// entry without a clue text counts as a clue left out. Title "name", author the creator's "name",
// instructions "instructions". The first member of each name counts.
bool describe_guardian(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// Reads a saved Guardian crossword page `in` into `puzzle` as describe_guardian does, the
// crossword being the first of the page's crossword attributes (see crossword_attributes) whose
// value, its character references decoded, is JSON that holds one (itself or its "data" member).
// A page holding more crosswords (those with the same "id" counting once) notes "The page holds N
// crosswords; the first was converted."
// Refusal: "This probably isn't a Guardian crossword page: <what>. Aborting", where <what> is "no
// crossword data found" for a page without such attributes, else why the first of them holds no
// crossword (not UTF-8, not JSON, ..., no entries); or the size refusal.
bool describe_guardian_page(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// The values of the attributes named data-crossword-data and props (any letter case) in the tags of `page`,
// in page order: the text between their quotes (" or '), as written. A value whose closing quote
// never comes is none. Comments hold no tags, nor do the texts of script, style, textarea and
// title elements. Linear in the page; the views point into it.
std::vector<std::string_view> crossword_attributes(std::string_view page);
