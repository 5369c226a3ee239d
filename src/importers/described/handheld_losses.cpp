#include "importers/described/handheld_losses.h"

void note_losses(const HandheldLosses& losses, Messages& messages) {
  if (losses.circled == 1) {
    note(messages, "1 square is circled, which the handheld cannot show.");
  } else if (losses.circled > 1) {
    notef(messages, "%d squares are circled, which the handheld cannot show.", losses.circled);
  }
  if (losses.shaded == 1) {
    note(messages, "1 square is shaded, which the handheld cannot show.");
  } else if (losses.shaded > 1) {
    notef(messages, "%d squares are shaded, which the handheld cannot show.", losses.shaded);
  }
  if (losses.several_letters == 1) {
    note(messages, "1 square holds more than one letter; only the first was kept.");
  } else if (losses.several_letters > 1) {
    notef(messages, "%d squares hold more than one letter; only the first was kept.", losses.several_letters);
  }
  if (losses.diagramless) note(messages, "The puzzle is diagramless; the handheld shows its blocks.");
  if (losses.no_solution) note(messages, "The puzzle gives no solution.");
  if (losses.notepad_dropped) note(messages, "The puzzle's notepad is not kept.");
  if (losses.instructions_cut) {
    note(messages, "The puzzle's instructions were cut to the 79 characters of the notes line.");
  }
}
