// PuzzleMe's crosswords: the puzzle JSON its web player loads, as tools save it, and the player's
// saved pages, which hide that JSON in an encoded `rawc` string (importers/json/puzzleme_decode.h).
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the PuzzleMe JSON `in` into `puzzle` (see Describer) and returns true. `in` is one of:
//   the puzzle object itself, which has a member "box" or "placedWords" (of any value);
//   {"data": {"attributes": {"amuse_data": <the puzzle object>}}};
//   a saved "params" object with a string "rawc", decoded by decode_rawc, whose result is read as
//   the puzzle object and must have both "box" and "placedWords".
// Otherwise sets one refusal in `messages` and returns false, in this order:
//   "This probably isn't a PuzzleMe crossword: <what>. Aborting" when `in` is not UTF-8, not JSON,
//   nested deeper than MAX_JSON_DEPTH, not an object, of none of the shapes above, has no "box" or
//   no "placedWords" list;
//   "This probably isn't a PuzzleMe crossword: its puzzle data could not be decoded. Aborting" when
//   no scheme decodes "rawc" (or the key search spends its budget);
//   the same refusal saying "its puzzle type is not CROSSWORD" for another "puzzleType", "it is a
//   Rows Garden" (a section "Rows" or "Blooms" in "clueSections" or a word's "clueSection"), "it is
//   a Marching Bands puzzle" (no "clueNums" and an across clue starting "Row <n>:");
//   "Puzzle size out of range. Aborting" when "box" is not a list of columns of one length, each
//   1..MAX_DESCRIBED_SIDE;
//   the same refusal saying "no placed word is across or down" when no word's "acrossNotDown" is
//   true or false.
// The first member of each name counts. The grid: "box" column by column ([x][y]); a square is a
// block when its value is null, "", "\u0000", ".", "#" or "-", when its "cellInfos" entry says
// "isVoid", or when no placed word crosses it and "preRevealIdxs" does not give it; a value that is
// not a string is a white square without a letter; a string's first character is the letter
// (counted in no_letter when that gives no A to Z, else in several_letters when it has more). Labels
// "clueNums" [x][y] (0 or null for none). "cellInfos" entries also give circles ("isCircled"),
// shading (a "bgColor" that is not white) and bars ("rightWall", "bottomWall", "leftWall",
// "topWall"); "backgroundShapeBoxes" [[x, y], ...] are circled too, each square counted once.
// Each placed word whose "clueNum" is not 0 is a clue ("clue" {"clue": text}) at its first square
// "x", "y", across when "acrossNotDown" is true; its squares are "boxesForWord" [{x, y}, ...] when
// that list is not empty, else "nBoxes" squares from its first. With "wordLengthsEnabled" true,
// "wordLens" is its enumeration. "preRevealIdxs" [x][y] true on white squares: given; pictures when
// "imagesInGrid" or a clue's "media" is not empty. Title "title"; author "author"; copyright
// "copyright"; the instructions "description", else "help".
bool describe_puzzleme(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// Whether the page `page` claims to be a saved PuzzleMe page: it has a <script> element with the
// id "params" and the first of these holds a JSON object with a string "rawc"; or it has a line
// `window.rawc = '...'` or `window.puzzleEnv.rawc = '...'` (the quotes single or double, closed
// on that line).
bool is_puzzleme_page(std::string_view page);

// Reads the saved PuzzleMe page `page` into `puzzle`: the "rawc" of the page's claim (the params
// script's first, else the first rawc line's) decoded and read as describe_puzzleme reads a
// decoded "rawc". Refuses as describe_puzzleme does, and with "This probably isn't a PuzzleMe
// crossword: the page holds no PuzzleMe puzzle data. Aborting" when the page makes no claim.
bool describe_puzzleme_page(std::string_view page, DescribedPuzzle& puzzle, Messages& messages);
