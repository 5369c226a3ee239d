// ipuz files converted with kestrel, then shown with kestrel-show: the grid, the numbers and the
// clues shown are those the file says, its text through the handheld's character set and back.
// The expected views are worked out by hand from the files.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

struct RoundTrip {
  const char* what;
  const char* file_name;
  std::string input;
  std::string shown;
  std::string warnings = {};  // what the conversion says on standard error
};

const std::string SQUARE_GRID =
    "+---+---+---+---+\n"
    "|1  |2  |3  |4  |\n"
    "| B | A | L | M |\n"
    "+---+---+---+---+\n"
    "|5  |   |   |   |\n"
    "| A | R | E | A |\n"
    "+---+---+---+---+\n"
    "|6  |   |   |   |\n"
    "| L | E | N | T |\n"
    "+---+---+---+---+\n"
    "|7  |   |   |   |\n"
    "| M | A | T | E |\n"
    "+---+---+---+---+\n";

// A diagramless puzzle: its blocks are in the solution grid only, and the labels of its puzzle
// grid (top row and left column) say nothing; the grid is numbered by the usual rule.
const std::string DIAGRAMLESS = R"({"version": "http://ipuz.org/v1",
 "kind": ["http://ipuz.org/crossword/diagramless#1"],
 "dimensions": {"width": 3, "height": 3},
 "puzzle": [["1", "2", "3"], ["4", 0, 0], ["5", 0, 0]],
 "solution": [["C", "A", "B"], ["#", "#", "E"], ["#", "O", "D"]],
 "clues": {"Across": [[1, "Taxi"], [3, "Too much, briefly"]], "Down": [[2, "Place to sleep"]]}})";

TEST(RoundTripIpuz, ShowsWhatTheFileSays) {
  const RoundTrip cases[] = {
      // Its intro takes the notes line; its one circle is said to be lost.
      {"the ipuz example", "balm.ipuz", read_file(std::string(EXAMPLES) + "/balm.ipuz"),
       "Title: Kestrel’s Balm\n"
       "Notes: A word square: each answer reads the same across and down.\n"
       "Size:  4 columns x 4 rows\n"
       "Solution: given\n"
       "\n" +
           SQUARE_GRID +
           "\n"
           "Across\n"
           "   1  1A. Soothing salve (baume, in French) (4)\n"
           "   5  5A. Région, or zone\n"
           "   6  6A. Forty days before Easter — no café treats\n"
           "   7  7A. Check’s partner, in chess\n"
           "\n"
           "Down\n"
           "   1  1D. “Is there no ___ in Gilead?”\n"
           "   2  2D. Surface measure, in m² & acres\n"
           "   3  3D. Loaned, as a crêpe pan\n"
           "   4  4D. Yerba ___ (South American infusion)\n",
       "1 square is circled, which the handheld cannot show.\n"},
      {"a diagramless puzzle without a title", "dgl.ipuz", DIAGRAMLESS,
       "Title: dgl\n"
       "Notes: \n"
       "Size:  3 columns x 3 rows\n"
       "Solution: given\n"
       "\n"
       "+---+---+---+\n"
       "|1  |   |2  |\n"
       "| C | A | B |\n"
       "+---+---+---+\n"
       "|###|###|   |\n"
       "|###|###| E |\n"
       "+---+---+---+\n"
       "|###|3  |   |\n"
       "|###| O | D |\n"
       "+---+---+---+\n"
       "\n"
       "Across\n"
       "   1  1A. Taxi\n"
       "   3  3A. Too much, briefly\n"
       "\n"
       "Down\n"
       "   2  2D. Place to sleep\n",
       "The puzzle is diagramless; the handheld shows its blocks.\n"},
  };
  for (const RoundTrip& t : cases) {
    SCOPED_TRACE(t.what);
    ScratchDir dir;
    write_file(dir / t.file_name, t.input);
    const RunResult converted = run_kestrel({t.file_name, "converted.pdb"}, dir.path());
    ASSERT_EQ(0, converted.status) << converted.err;
    EXPECT_EQ("", converted.out);
    EXPECT_EQ(t.warnings, converted.err);

    const RunResult shown = run_kestrel_show({"converted.pdb"}, dir.path());
    EXPECT_EQ(0, shown.status);
    EXPECT_EQ("", shown.err);
    EXPECT_EQ(t.shown, shown.out);
  }
}

}  // namespace
