// What a puzzle carries that the record cannot hold: a title too long for its field, circles,
// shading, squares of several letters or of no letter, squares given as a start, a diagramless
// grid, a missing solution, pictures, other accepted answers, a notepad or instructions too long
// for the notes line.
// Each importer counts what its file has; note_losses tells the user once per kind, in one order,
// after every other warning of the conversion.
#pragma once

#include "text/messages.h"

struct HandheldLosses {
  bool title_cut = false;         // a title longer than the record's title field, cut to fit it
  int circled = 0;                // squares drawn with a circle
  int shaded = 0;                 // squares drawn on a coloured or grey ground
  int several_letters = 0;        // squares whose answer is more than one letter (rebus squares)
  int no_letter = 0;              // squares whose answer is a character that is no letter A to Z
  int given = 0;                  // squares the file fills in for the solver at the start
  bool diagramless = false;       // the grid is meant to be solved without its blocks
  bool no_solution = false;       // the file gives no solution, so the record's is blank
  bool pictures = false;          // pictures in the grid or the clues, or shown before or after
  bool other_answers = false;     // answers the file accepts besides the one the record keeps
  bool notepad_dropped = false;   // a binary puzzle's notepad, which its notes field has no room for
  bool instructions_cut = false;  // instructions longer than the notes line, cut to fit it
};

// Adds one warning per kind of loss in `losses`, in the order of the struct's members; nothing
// for a puzzle that loses nothing.
void note_losses(const HandheldLosses& losses, Messages& messages);
