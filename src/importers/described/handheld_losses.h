// What a puzzle carries that the record cannot hold: circles, shading, squares of several letters,
// a diagramless grid, a missing solution, a notepad or instructions too long for the notes line.
// Each importer counts what its file has; note_losses tells the user once per kind, in one order,
// after every other warning of the conversion.
#pragma once

#include "text/messages.h"

struct HandheldLosses {
  int circled = 0;                // squares drawn with a circle
  int shaded = 0;                 // squares drawn on a coloured or grey ground
  int several_letters = 0;        // squares whose answer is more than one letter (rebus squares)
  bool diagramless = false;       // the grid is meant to be solved without its blocks
  bool no_solution = false;       // the file gives no solution, so the record's is blank
  bool notepad_dropped = false;   // a binary puzzle's notepad, which its notes field has no room for
  bool instructions_cut = false;  // instructions longer than the notes line, cut to fit it
};

// Adds one warning per kind of loss in `losses`, in the order of the struct's members; nothing
// for a puzzle that loses nothing.
void note_losses(const HandheldLosses& losses, Messages& messages);
