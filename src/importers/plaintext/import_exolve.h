// Exolve crosswords: a plain-text block from a line "exolve-begin" to a line "exolve-end", kept in
// a .exolve file or in the puzzle's own web page (a script's template literal or a <textarea>).
#pragma once

#include <string_view>

#include "importers/described/described_puzzle.h"
#include "text/messages.h"

// Reads the first Exolve block of the .exolve file `in` into `puzzle` (see Describer) and returns
// true, or sets one refusal and returns false. Text outside the block is not looked at; a file of
// several blocks notes "The page holds N crosswords; the first was converted." before any other
// warning.
//
// In the block, a comment runs to the line's end from a '#' that stands at the line's start or
// after a blank and is followed by one, or from a '#' that ends the line; lines are trimmed and
// blank ones dropped. A line "exolve-<name>[: value]" opens the section <name> (any letter case);
// the lines up to the next one are its lines. A section given twice counts the last time, except
// the clue sections, "option" and "colour" / "color" lines, which add up.
//
// The grid ("width", "height", "grid": height rows of width squares): '.' a block, '?' a square
// whose letter is not given, '0' a square of a grid without a solution (when every white square
// not given as a start is '0'; elsewhere the digit), a letter its solution (reduced to A-Z as
// solution_letter does; any other character is a square without a letter A to Z), '&' makes the
// next character the square's own. Decorators after a square: '|' '_' '+' bars right, below, both;
// '@' circled; '*' diagramless; '!' given as a start; '~' takes no number (the next word start
// takes the number it would have had); "{...}" skipped. With the option "rebus-cells", a square's
// characters run to a blank or a decorator and the first is its letter.
//
// Clues: "across" and "down" lines, a label ("12", "12a", "d12", "[A]" after a cell prefix "#a9"
// or "#c3r12"; a linked clue "1, 5, 2d" goes under its first number), then the text up to its
// enumeration (the last "(...)" of digits, blanks and ",-.'’" starting with 1-9, "(?)", "(N words)"
// or "(N letters)", or the first one followed by "[...]"; with none, up to the first "[]"). What
// follows the end is the setter's annotation and is never kept; "(5)*" hides the enumeration; the
// "~{" "}~" highlight marks are taken out. "nodir" clues and "[A]" clues without a cell prefix are
// clues left out; a "*" clue (a deleted light) and lines that are no clue are dropped. Title
// "title"; author "setter"; copyright "© " and "copyright"; instructions "prelude", else
// "preamble". "colour" lines count the white squares they name as shaded (unless white, none or
// transparent), "alternatives" other accepted answers. Explanations, questions and ninas give
// answers away and are never kept.
//
// Refusals: "This probably isn't an Exolve crossword: <what>. Aborting", in this order: no
// "exolve-begin" line, or no "exolve-end" after it; no width, height or grid; a 3-D puzzle;
// reversed lights; a language whose script (its second word) is not Latin; then the size refusal
// ("Puzzle size out of range. Aborting": sides outside 1..MAX_DESCRIBED_SIDE, not whole numbers, or
// a grid of other rows or squares); shaped squares ("[...]"); diagramless squares in a grid without
// a solution; no across or down clue that can be placed. Any bytes are safe; nothing is read
// outside `in`; clue texts may point into `in`.
bool describe_exolve(std::string_view in, DescribedPuzzle& puzzle, Messages& messages);

// Reads the first Exolve block of the web page `page` as describe_exolve does, after decoding it as
// the page holds it: inside a <textarea> (or the page's text) its character references are decoded;
// inside a <script> (a template literal) a backslash before a backquote or a backslash is removed.
// Several blocks: the same note. Refusals as describe_exolve's; the description holds copies of
// its texts, none of them points into `page`.
bool describe_exolve_page(std::string_view page, DescribedPuzzle& puzzle, Messages& messages);

// The page's claim to be an Exolve page: it holds a line whose text, blanks around it taken off, is
// "exolve-begin" in any letter case. Linear in the page.
bool is_exolve_page(std::string_view page);
