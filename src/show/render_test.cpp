#include "show/render.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>

#include "show/clue_label.h"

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
  db.across_entries = "1A. Feline\0\0" "3A. Upon\0"sv;
  db.down_entries = "1D. Firm\0" "2D. Article\0\0"sv;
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
// that are not A to Z, texts decoded from Windows-1252 with escapes for bytes that stand for no
// character, a grid without squares.
TEST(RenderText, ShowsUnusualContentAsItIs) {
  CrosswordDb db;
  db.title = "Caf\xE9\tA\\B \xA9"sv;
  db.notes = "line\n"sv;
  db.width = 5;
  db.height = 1;
  db.numbers = "\xFE\x00\x07\x00\x00"sv;
  db.solution = " \x01#q\xC9"sv;
  db.fill = "     "sv;
  const std::string down = std::string(253, '\0') + "254 Over\nthe line\x92s \x81" + '\0';
  db.down_entries = down;
  std::string out;
  render_text(db, out);
  EXPECT_EQ(
      "Title: Caf\u00E9\\tA\\\\B \u00A9\n"
      "Notes: line\\n\n"
      "Size:  5 columns x 1 row\n"
      "Solution: given\n"
      "\n"
      "+---+---+---+---+---+\n"
      "|254|   |7  |   |   |\n"
      "|   | ? | # | q | \u00C9 |\n"
      "+---+---+---+---+---+\n"
      "\n"
      "Across\n"
      "   (none)\n"
      "\n"
      "Down\n"
      " 254  254 Over\\nthe line\u2019s \\x81\n",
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
  db.title = "<b>Tom & \"Jerry\"</b>\x01\xA9"sv;
  db.width = 3;
  db.height = 1;
  db.numbers = "\x01\x00\x00"sv;
  db.solution = "< &"sv;
  db.fill = "   "sv;
  std::string out;
  render_svg(db, out);
  EXPECT_NE(std::string::npos, out.find("<title>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;\\x01\u00A9</title>\n"));
  EXPECT_NE(std::string::npos, out.find(">&lt;</text>\n<text x=\"81\" y=\"29\">&amp;</text>\n</g>"));
  EXPECT_EQ(std::string::npos, out.find("x=\"49\" y=\"29\""));  // the blank square has no letter
}

TEST(RenderJson, WritesOneObjectOnOneLine) {
  std::string out;
  render_json(tiny(), out);
  EXPECT_EQ(
      "{\"title\":\"Tiny\",\"notes\":\"Tiny notes\",\"width\":3,\"height\":2,\"grid\":[\"CAT\",\"ON#\"],"
      "\"numbers\":[[1,2,0],[3,0,0]],"
      "\"across\":[{\"number\":1,\"text\":\"1A. Feline\"},{\"number\":3,\"text\":\"3A. Upon\"}],"
      "\"down\":[{\"number\":1,\"text\":\"1D. Firm\"},{\"number\":2,\"text\":\"2D. Article\"}],"
      "\"solution_given\":true}\n",
      out);
}

// Texts come out as UTF-8 with JSON escapes, and read back as the characters the Windows-1252 bytes
// stand for; a byte that stands for none becomes the code point of its own number. Squares: '#'
// only for a block, '?' for a letter that could be taken for one or is no character.
TEST(RenderJson, DecodesAndEscapesTexts) {
  CrosswordDb db;
  db.title = "\"Caf\xE9\" \\ \xA9\x80"sv;
  db.notes = "It\x92s\tfine\n\x01\x7F\x81"sv;
  db.width = 6;
  db.height = 1;
  db.numbers = "\xFE\x00\xFF\x00\x00\x00"sv;
  db.solution = "A#Z\x01\xC9 "sv;
  db.fill = "      "sv;
  db.across_entries = "\x93Say \x91when\x92\x94 \x97 no\0"sv;
  std::string out;
  render_json(db, out);
  ASSERT_EQ('\n', out.back());
  EXPECT_EQ(out.size() - 1, out.find('\n'));  // one line
  // Controls as JSON escapes, the rest as UTF-8 (DEL, U+0081 and the quote mark included).
  EXPECT_NE(std::string::npos, out.find("\"notes\":\"It\xE2\x80\x99s\\tfine\\n\\u0001\x7F\xC2\x81\""));

  rapidjson::Document doc;
  doc.Parse(out.data(), out.size());
  ASSERT_FALSE(doc.HasParseError());
  EXPECT_STREQ("\"Caf\u00E9\" \\ \u00A9\u20AC", doc["title"].GetString());
  EXPECT_STREQ("It\u2019s\tfine\n\u0001\u007F\u0081", doc["notes"].GetString());
  EXPECT_STREQ("A?#?\u00C9 ", doc["grid"][0].GetString());
  EXPECT_STREQ("\u201CSay \u2018when\u2019\u201D \u2014 no", doc["across"][0]["text"].GetString());
  EXPECT_EQ(254, doc["numbers"][0][0].GetInt());
  EXPECT_EQ(0, doc["numbers"][0][2].GetInt());
  EXPECT_TRUE(doc["down"].GetArray().Empty());
  EXPECT_TRUE(doc["solution_given"].GetBool());
}

TEST(RenderJson, AnEmptyRecordHasEmptyLists) {
  std::string out;
  render_json(CrosswordDb{}, out);
  EXPECT_EQ(
      "{\"title\":\"\",\"notes\":\"\",\"width\":0,\"height\":0,\"grid\":[],\"numbers\":[],\"across\":[],"
      "\"down\":[],\"solution_given\":false}\n",
      out);
}

TEST(RenderIpuz, WritesTheRecordAsAnIpuzDocument) {
  std::string out;
  render_ipuz(tiny(), out);
  EXPECT_EQ(
      "{\"version\":\"http://ipuz.org/v2\",\"kind\":[\"http://ipuz.org/crossword#1\"],\"title\":\"Tiny\","
      "\"notes\":\"Tiny notes\",\"block\":\"#\",\"empty\":0,\"dimensions\":{\"width\":3,\"height\":2},"
      "\"puzzle\":[[1,2,0],[3,0,\"#\"]],\"solution\":[[\"C\",\"A\",\"T\"],[\"O\",\"N\",\"#\"]],"
      "\"clues\":{\"Across\":[[1,\"Feline\"],[3,\"Upon\"]],\"Down\":[[1,\"Firm\"],[2,\"Article\"]]}}\n",
      out);
}

// Only A..Z count as solution letters: a record with none has no "solution"; one with some gives
// 0 for every other white square. Texts of every byte read back as strict UTF-8 JSON, their
// markup characters as HTML entities.
TEST(RenderIpuz, KeepsOnlyLettersAToZAndDecodesEveryText) {
  CrosswordDb db;
  db.title = "Caf\xE9 \x01\x81\"\\"sv;
  db.width = 6;
  db.height = 1;
  db.numbers = "\x01\x00\xFF\x00\x00\x00"sv;
  db.fill = "      "sv;
  db.across_entries = "\x93Say\x94 <i>&amp;\0"sv;
  for (const auto& [solution, want] : {std::pair{"q1#?\xC9 "sv, ""}, std::pair{"qB#?\xC9\0"sv, "[[0,\"B\",\"#\",0,0,0]]"}}) {
    db.solution = solution;
    std::string out;
    render_ipuz(db, out);
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(out.data(), out.size());
    ASSERT_FALSE(doc.HasParseError()) << out;
    EXPECT_STREQ("Caf\u00E9 \u0001\u0081\"\\", doc["title"].GetString());
    EXPECT_STREQ("\u201CSay\u201D &lt;i&gt;&amp;amp;", doc["clues"]["Across"][0][1].GetString());
    if (*want == '\0') {
      EXPECT_FALSE(doc.HasMember("solution")) << out;
    } else {
      EXPECT_NE(std::string::npos, out.find(std::string("\"solution\":") + want)) << out;
    }
  }
}

TEST(LabelRule, TakesOffOnlyALabelThatNamesTheEntry) {
  struct Case {
    std::string_view entry;
    unsigned number;
    char letter;
    std::string_view want;
  };
  const Case cases[] = {
      {"1A. Pet", 1, 'A', "Pet"},
      {" 1A. Pet", 1, 'A', "Pet"},
      {"12D.\tTwo  words", 12, 'D', "Two  words"},
      {"1A.", 1, 'A', ""},
      {"2A. Pet", 1, 'A', "2A. Pet"},     // another number
      {"1D. Pet", 1, 'A', "1D. Pet"},     // another section
      {"1a. Pet", 1, 'A', "1a. Pet"},
      {"1A Pet", 1, 'A', "1A Pet"},
      {"1 Organ that keeps time (5)", 1, 'A', "Organ that keeps time (5)"},  // CWE, Times
      {"10\t Composer (13)", 10, 'D', "Composer (13)"},
      {"1 ", 1, 'A', ""},
      {"1A. 1 Organ", 1, 'A', "1 Organ"},  // one label only
      {"12 Angry men", 1, 'A', "12 Angry men"},
      {"1-Across", 1, 'A', "1-Across"},
      {"Pet", 1, 'A', "Pet"},
      {"1", 1, 'A', "1"},
      {"99999999999999999999A. x", 1, 'A', "99999999999999999999A. x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.want, clue_without_label(c.entry, c.number, c.letter)) << c.entry;
  }
}

// A view written in chunks gives the bytes it gives in memory; a chunk that cannot be written
// fails the view.
TEST(ViewOut, ChunksGiveTheSameBytes) {
  const int side = 300;  // every view several chunks long
  const std::string numbers(side * side, '\x01');
  const std::string letters(side * side, 'K');
  CrosswordDb db;
  db.width = side;
  db.height = side;
  db.numbers = numbers;
  db.solution = letters;
  db.fill = letters;
  using Render = void (*)(const CrosswordDb&, ViewOut&);
  for (const Render render : {Render{render_svg}, Render{render_text}, Render{render_json}, Render{render_ipuz}}) {
    ViewOut whole;
    render(db, whole);
    std::string chunked;
    std::size_t largest = 0;
    ViewOut view;
    view.write = [&](std::string_view chunk) {
      chunked += chunk;
      largest = std::max(largest, chunk.size());
      return true;
    };
    render(db, view);
    EXPECT_TRUE(finish_view(view));
    EXPECT_EQ(whole.pending, chunked);
    EXPECT_GT(chunked.size(), 2 * VIEW_CHUNK_BYTES);
    EXPECT_LT(largest, VIEW_CHUNK_BYTES + 4096);

    int calls = 0;
    ViewOut failing;
    failing.write = [&](std::string_view) { return ++calls > 1 ? false : true; };
    render(db, failing);
    EXPECT_FALSE(finish_view(failing));
  }
}

}  // namespace
