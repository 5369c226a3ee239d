#include "show/render.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_view_literals;

// CAT / ON# numbered 1 2 0 / 3 0 #, with a gap in each section.
CrosswordDb tiny() {
  CrosswordDb db;
  db.title = "Tiny";
  db.notes = "Tiny notes";
  db.width = 3;
  db.height = 2;
  db.numbers = "\x01\x02\x00\x03\x00\xFF"sv;
  db.solution = "CATON\0"sv;
  db.fill = "      "sv;
  db.across = {{1, "1A. Feline"}, {3, "3A. Upon"}};
  db.down = {{1, "1D. Firm"}, {2, "2D. Article"}};
  return db;
}

TEST(RenderText, ShowsHeadGridAndCluesByNumber) {
  std::string out;
  render_text(tiny(), out);
  EXPECT_EQ(
      "Title: Tiny\n"
      "Notes: Tiny notes\n"
      "Size:  3 columns x 2 rows\n"
      "Solution: given\n"
      "\n"
      "+---+---+---+\n"
      "|1  |2  |   |\n"
      "| C | A | T |\n"
      "+---+---+---+\n"
      "|3  |   |###|\n"
      "| O | N |###|\n"
      "+---+---+---+\n"
      "\n"
      "Across\n"
      "   1  1A. Feline\n"
      "   3  3A. Upon\n"
      "\n"
      "Down\n"
      "   1  1D. Firm\n"
      "   2  2D. Article\n",
      out);
}

// What the record holds is shown as it is: three-digit numbers, blank solution squares, letters
// that are not A to Z, unprintable bytes in texts and squares, a grid without squares.
TEST(RenderText, ShowsUnusualContentAsItIs) {
  CrosswordDb db;
  db.title = "Caf\xE9\tA\\B"sv;
  db.notes = "line\n"sv;
  db.width = 4;
  db.height = 1;
  db.numbers = "\xFE\x00\x07\x00"sv;
  db.solution = " \x01#q"sv;
  db.fill = "    "sv;
  db.down = {{254, "254 Over\nthe line"}};
  std::string out;
  render_text(db, out);
  EXPECT_EQ(
      "Title: Caf\\xe9\\tA\\\\B\n"
      "Notes: line\\n\n"
      "Size:  4 columns x 1 row\n"
      "Solution: given\n"
      "\n"
      "+---+---+---+---+\n"
      "|254|   |7  |   |\n"
      "|   | ? | # | q |\n"
      "+---+---+---+---+\n"
      "\n"
      "Across\n"
      "   (none)\n"
      "\n"
      "Down\n"
      " 254  254 Over\\nthe line\n",
      out);

  CrosswordDb empty;
  out.clear();
  render_text(empty, out);
  EXPECT_EQ(
      "Title: \nNotes: \nSize:  0 columns x 0 rows\nSolution: none\n\n(the grid has no squares)\n\n"
      "Across\n   (none)\n\nDown\n   (none)\n",
      out);
}

TEST(RenderText, SaysWhenThereIsNoSolution) {
  CrosswordDb db = tiny();
  db.solution = "     \0"sv;  // a scrambled puzzle: spaces in the letter squares
  std::string out;
  render_text(db, out);
  EXPECT_NE(std::string::npos, out.find("Solution: none\n"));
  EXPECT_NE(std::string::npos, out.find("|1  |2  |   |\n|   |   |   |\n"));
}

TEST(RenderSvg, DrawsSquaresNumbersAndLetters) {
  std::string out;
  render_svg(tiny(), out);
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"98\" height=\"66\" viewBox=\"0 0 98 66\">\n"
      "<title>Tiny</title>\n"
      "<rect width=\"98\" height=\"66\" fill=\"#fff\"/>\n"
      "<g stroke=\"#000\" stroke-width=\"2\">\n"
      "<rect x=\"1\" y=\"1\" width=\"32\" height=\"32\" fill=\"#fff\"/>\n"
      "<rect x=\"33\" y=\"1\" width=\"32\" height=\"32\" fill=\"#fff\"/>\n"
      "<rect x=\"65\" y=\"1\" width=\"32\" height=\"32\" fill=\"#fff\"/>\n"
      "<rect x=\"1\" y=\"33\" width=\"32\" height=\"32\" fill=\"#fff\"/>\n"
      "<rect x=\"33\" y=\"33\" width=\"32\" height=\"32\" fill=\"#fff\"/>\n"
      "<rect x=\"65\" y=\"33\" width=\"32\" height=\"32\" fill=\"#000\"/>\n"
      "</g>\n"
      "<g font-family=\"sans-serif\" font-size=\"10\">\n"
      "<text x=\"4\" y=\"12\">1</text>\n"
      "<text x=\"36\" y=\"12\">2</text>\n"
      "<text x=\"4\" y=\"44\">3</text>\n"
      "</g>\n"
      "<g font-family=\"sans-serif\" font-size=\"20\" text-anchor=\"middle\">\n"
      "<text x=\"17\" y=\"29\">C</text>\n"
      "<text x=\"49\" y=\"29\">A</text>\n"
      "<text x=\"81\" y=\"29\">T</text>\n"
      "<text x=\"17\" y=\"61\">O</text>\n"
      "<text x=\"49\" y=\"61\">N</text>\n"
      "</g>\n"
      "</svg>\n",
      out);
}

TEST(RenderSvg, EscapesTextAndLeavesOutMissingLetters) {
  CrosswordDb db;
  db.title = "<b>Tom & \"Jerry\"</b>\x01"sv;
  db.width = 3;
  db.height = 1;
  db.numbers = "\x01\x00\x00"sv;
  db.solution = "< &"sv;
  db.fill = "   "sv;
  std::string out;
  render_svg(db, out);
  EXPECT_NE(std::string::npos, out.find("<title>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;\\x01</title>\n"));
  EXPECT_NE(std::string::npos, out.find(">&lt;</text>\n<text x=\"81\" y=\"29\">&amp;</text>\n</g>"));
  EXPECT_EQ(std::string::npos, out.find("x=\"49\" y=\"29\""));  // the blank square has no letter
}

}  // namespace
