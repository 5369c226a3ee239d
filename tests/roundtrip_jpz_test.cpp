// JPZ files converted with kestrel, then shown with kestrel-show: the grid, the numbers and the
// clues shown are those the file says. The expected views are worked out by hand from the inputs.
#include <gtest/gtest.h>

#include <string>

#include "importers/xml/zip_member.h"
#include "jpz_builder.h"
#include "test_support.h"

namespace {

struct RoundTrip {
  const char* what;
  const char* file_name;
  std::string input;
  const char* kestrel_err;
  std::string shown;
};

// The tiny puzzle with letters for labels, so that the usual rule numbers the grid; one clue names
// no word and finds its square by its label. A bar on one square is warned of.
std::string lettered_tiny() {
  jpz_builder::JpzParts p;
  std::string cells = jpz_builder::TINY_CELLS;
  cells.replace(cells.find("number=\"1\""), 10, "number=\"a\"");
  cells.replace(cells.find("number=\"2\""), 10, "number=\"b\" top-bar=\"true\"");
  cells.replace(cells.find("number=\"3\""), 10, "number=\"c\"");
  p.grid = "<grid width=\"3\" height=\"3\">" + cells + "</grid>";
  p.clues = jpz_builder::clue_list("Across", R"(<clue word="1" number="a">Pet</clue><clue number="c">Crate</clue>)") +
            jpz_builder::clue_list("Down", R"(<clue word="3">Taxi</clue><clue word="4" number="b">Poison</clue>)");
  return jpz_builder::jpz_text(p);
}

TEST(RoundTripJpz, ShowsWhatTheFileSays) {
  const RoundTrip cases[] = {
      // The example: zipped, its texts with accents, curly quotes, markup and an entity.
      {"JPZ example", "ballroom.jpz", read_file(std::string(EXAMPLES) + "/ballroom.jpz"),
       "1 square is circled, which the handheld cannot show.\n",
       "Title: Ballroom Caf\xC3\xA9\n"
       "Notes: Kestrel examples, \xC2\xA9 2026 The Kestrel authors\n"
       "Size:  4 columns x 4 rows\n"
       "Solution: given\n"
       "\n"
       "+---+---+---+---+\n"
       "|1  |2  |3  |4  |\n"
       "| B | A | L | L |\n"
       "+---+---+---+---+\n"
       "|5  |   |   |   |\n"
       "| A | R | E | A |\n"
       "+---+---+---+---+\n"
       "|6  |   |   |   |\n"
       "| L | E | A | D |\n"
       "+---+---+---+---+\n"
       "|7  |   |   |   |\n"
       "| L | A | D | Y |\n"
       "+---+---+---+---+\n"
       "\n"
       "Across\n"
       "   1  1A. Cinderella\xE2\x80\x99s night out (4)\n"
       "   5  5A. Floor space of a salle (4)\n"
       "   6  6A. Go first in the tango (4)\n"
       "   7  7A. \xE2\x80\x9CMy Fair ___\xE2\x80\x9D & others (4)\n"
       "\n"
       "Down\n"
       "   1  1D. Round thing at a f\xC3\xAAte (4)\n"
       "   2  2D. Region (4)\n"
       "   3  3D. Metal in old pipes (Pb) (4)\n"
       "   4  4D. Gentlewoman (4)\n"},
      {"labels that are no numbers", "lettered.jpz", lettered_tiny(),
       "Bars between squares cannot be shown on the handheld.\n",
       "Title: Tiny Cat\n"
       "Notes: A. Setter, (c) Kestrel\n"
       "Size:  3 columns x 3 rows\n"
       "Solution: given\n"
       "\n"
       "+---+---+---+\n"
       "|1  |   |2  |\n"
       "| C | A | T |\n"
       "+---+---+---+\n"
       "|   |###|   |\n"
       "| A |###| O |\n"
       "+---+---+---+\n"
       "|3  |   |   |\n"
       "| B | O | X |\n"
       "+---+---+---+\n"
       "\n"
       "Across\n"
       "   1  1A. Pet\n"
       "   3  3A. Crate\n"
       "\n"
       "Down\n"
       "   1  1D. Taxi\n"
       "   2  2D. Poison\n"},
  };
  for (const RoundTrip& t : cases) {
    SCOPED_TRACE(t.what);
    ScratchDir dir;
    write_file(dir / t.file_name, t.input);
    const RunResult converted = run_kestrel({t.file_name, "converted.pdb"}, dir.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.out, "");
    EXPECT_EQ(converted.err, t.kestrel_err);
    const RunResult shown = run_kestrel_show({"converted.pdb"}, dir.path());
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out, t.shown);
  }
}

// The zipped example holds the XML kept beside it, so the two never drift apart.
TEST(RoundTripJpz, ExampleArchiveHoldsItsSource) {
  std::string member;
  ASSERT_EQ(read_only_zip_member(read_file(std::string(EXAMPLES) + "/ballroom.jpz"), 1 << 20, member),
            ZipMemberResult::OK);
  EXPECT_EQ(member, read_file(std::string(EXAMPLES) + "/ballroom.xml"));
}

}  // namespace
