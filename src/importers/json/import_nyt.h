// The New York Times crossword JSON: the puzzle its web player loads, as downloaders and archives
// keep it (the daily, the Mini, the Midi, bonus puzzles).
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the New York Times crossword `in` (UTF-8 JSON) into `puzzle` (see Describer) and returns
// true, or sets one refusal in `messages` and returns false:
//   "This probably isn't a New York Times crossword: <what>. Aborting" when `in` is not UTF-8, not
//   JSON, nested deeper than MAX_JSON_DEPTH or not an object; when it holds no puzzle (an object
//   first in a "body" list, or a "gamePageData" object, whichever comes first), or a puzzle
//   without a "cells" or "clues" list; and, for an object with "puzzle_data" but no such puzzle
//   (an acrostic or another variety), "it has no grid of squares (an acrostic or another variety
//   puzzle)";
//   "Puzzle size out of range. Aborting" when "dimensions" does not give the sides as whole
//   numbers 1..MAX_DESCRIBED_SIDE ("width" and "height"; "columnCount" and "rowCount" in
//   gamePageData) or "cells" does not hold that many squares.
// The first member of each name counts. Squares, row by row: an object without members, or of
// "type" 0 or 4 (outside the grid), is a block. Any other object is a white square: its letter is
// the first character of "answer" when that is a letter (reduced as solution_letter does), else
// that of the first entry of "moreAnswers"."valid" that starts with one, else none (counted in
// losses.no_letter); the text the letter comes from counts in several_letters when it is more than
// one character; an "answer" letter beside a "valid" list that is not empty counts in
// other_answers. "type" 2 counts circled, 3 shaded. "label" is the square's label. A cells
// element that is not an object is a block.
// Clues: each "clues" object goes, in the order of "clueLists" (each list {"name", "clues":
// [indexes]}; a clue two lists name is read once, a clue no list names is not read) or, without
// "clueLists", in the file's order, to its "direction" or else its list's name ("Across" or
// "Down", any letter case; other directions are not read), under the square of its first "cells"
// index or, without one inside the grid, its "label". Its text is the first part of "text": its
// "formatted" cleaned of markup (comments and tags removed, <sup> written '^', <br> a space,
// references decoded) when that holds a text, except that "plain" replaces a formatted text with a
// character the handheld cannot show when "plain" holds a text without one and is not the
// placeholder "<<NO CLUE>>"; else "plain", as plain text. In gamePageData "text" is one string,
// cleaned as "formatted" is. A clues element that is not an object, named to be read, is a clue
// left out.
// Around the puzzle (at the top level; under gamePageData's "meta"): the title "title", else "New
// York Times, " and "publicationDate"; the author "constructors" joined by " and ", then " / " and
// "editor" (the editor alone without constructors); the copyright "© ", "copyright" and " The New
// York Times"; the instructions the first "notes" text (cleaned as "formatted") whose "platforms"
// has "web" true, else the first of any. "subcategory" 3 (at the top level or under "meta") is a
// diagramless grid. "overlays" holding anything is a picture shown before or after solving.
bool describe_nyt(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);
