// The XD example converted with kestrel, then shown with kestrel-show: the grid, the numbers and
// the clues shown are those the file says. The expected view is worked out by hand from the file.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The rebus square holds HEART and shows its H; the lower-case c is a marked square holding C.
// Texts are Windows-1252, which kestrel-show prints as their characters; markup and answers are gone, and
// the backslash in 5 Down is a space.
const std::string HEARTBEAT_SHOWN =
    "Title: Café Heartbeat\n"
    "Notes: Kestrel examples, © 2025 Kestrel\n"
    "Size:  5 columns x 3 rows\n"
    "Solution: given\n"
    "\n"
    "+---+---+---+---+---+\n"
    "|1  |2  |3  |4  |5  |\n"
    "| H | B | E | A | T |\n"
    "+---+---+---+---+---+\n"
    "|###|6  |   |   |   |\n"
    "|###| R | A | C | E |\n"
    "+---+---+---+---+---+\n"
    "|###|7  |   |   |   |\n"
    "|###| A | R | E | A |\n"
    "+---+---+---+---+---+\n"
    "\n"
    "Across\n"
    "   1  1A. What races when the crème brûlée arrives\n"
    "   6  6A. Contest of speed\n"
    "   7  7A. Length × width, for a rectangle\n"
    "\n"
    "Down\n"
    "   2  2D. Support garment\n"
    "   3  3D. It hears the waiter’s “Bon appétit!”\n"
    "   4  4D. Top card\n"
    "   5  5D. Afternoon drink with scones\n";

TEST(RoundTripXd, ShowsWhatTheExampleSays) {
  ScratchDir dir;
  write_file(dir / "heartbeat.xd", read_file(std::string(EXAMPLES) + "/heartbeat.xd"));
  const RunResult converted = run_kestrel({"heartbeat.xd", "converted.pdb"}, dir.path());
  ASSERT_EQ(0, converted.status) << converted.err;
  EXPECT_EQ("", converted.out);
  EXPECT_EQ("1 square holds more than one letter; only the first was kept.\n", converted.err);  // HEART

  const RunResult shown = run_kestrel_show({"converted.pdb", "--svg", "grid.svg"}, dir.path());
  EXPECT_EQ(0, shown.status);
  EXPECT_EQ("", shown.err);
  EXPECT_EQ(HEARTBEAT_SHOWN, shown.out);

  // The picture has one black square for each one the text shows (each shows as two "###|").
  const std::string svg = read_file(dir / "grid.svg");
  EXPECT_EQ(count(HEARTBEAT_SHOWN, "###|") / 2, count(svg, "fill=\"#000\"/>"));
}

}  // namespace
