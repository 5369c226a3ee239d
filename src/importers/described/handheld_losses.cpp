/*
 * Turns the record of what a puzzle lost on its way to the handheld into warning lines appended to
 * the caller's messages, in a fixed order that the tests compare word for word.
 */
#include "importers/described/handheld_losses.h"

namespace {

// One line for `count` squares, in the singular for one: "1 square is ..." / "3 squares are ...".
void note_squares(int count, const char* one, const char* several, Messages& messages) {
  // A count of zero or below matches neither branch, so a loss that did not occur adds no line.
  if (count == 1) {
    note(messages, one);
  } else if (count > 1) {
    // The plural text is a format whose single %d takes the count: 3 shaded squares give "3
    // squares are shaded, ...".
    notef(messages, several, count);
  }
}

}  // namespace

void note_losses(const HandheldLosses& losses, Messages& messages) {
  if (losses.title_cut) note(messages, "The title was cut to the 31 characters of the title field.");
  note_squares(losses.circled, "1 square is circled, which the handheld cannot show.",
               "%d squares are circled, which the handheld cannot show.", messages);
  note_squares(losses.shaded, "1 square is shaded, which the handheld cannot show.",
               "%d squares are shaded, which the handheld cannot show.", messages);
  note_squares(losses.several_letters, "1 square holds more than one letter; only the first was kept.",
               "%d squares hold more than one letter; only the first was kept.", messages);
  note_squares(losses.no_letter, "1 square holds no letter A to Z, which the handheld cannot show.",
               "%d squares hold no letter A to Z, which the handheld cannot show.", messages);
  note_squares(losses.given, "1 square is given as a start, which the handheld cannot show.",
               "%d squares are given as a start, which the handheld cannot show.", messages);
  if (losses.diagramless) note(messages, "The puzzle is diagramless; the handheld shows its blocks.");
  // Tested independently of the no-letter count above, so a caller wanting only this line must
  // zero that count first.
  if (losses.no_solution) note(messages, "The puzzle gives no solution.");
  if (losses.pictures) note(messages, "The puzzle's pictures are not kept.");
  if (losses.other_answers) note(messages, "The puzzle accepts other answers, which the handheld cannot show.");
  if (losses.notepad_dropped) note(messages, "The puzzle's notepad is not kept.");
  if (losses.instructions_cut) {
    // The 79 is fixed text, as is the title's 31; changing either limit means editing its message
    // too.
    note(messages, "The puzzle's instructions were cut to the 79 characters of the notes line.");
  }
}
