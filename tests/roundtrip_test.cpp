// Converted with kestrel, then shown with kestrel-show: the grid, the numbers and the clues shown
// are those the input file says. One row per input; the expected view is worked out by hand from
// the input.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "puz_builder.h"
#include "test_support.h"

namespace {

struct RoundTrip {
  const char* what;
  const char* file_name;    // the input's name in the scratch directory
  std::string (*input)();   // its bytes
  const char* kestrel_out;  // what kestrel prints while converting
  const char* kestrel_err;
  std::string shown;  // kestrel-show's standard output
};

std::string example(const char* name) { return read_file(std::string(EXAMPLES) + "/" + name); }

std::string scrambled_puz() {
  PuzContents puzzle = three_by_three_puz();
  puzzle.state = 0;
  return make_puz(puzzle);
}

// The Times Two example: 13 x 13, clue numbers along the top row and down the left column of a
// lattice with a block at every odd row and odd column; the page gives no solution.
std::string times_two_shown() {
  std::string rule = "+";
  std::string empty = "|";
  std::string lattice = "|";
  for (int col = 0; col < 13; ++col) {
    rule += "---+";
    empty += "   |";
    lattice += col % 2 == 0 ? "   |" : "###|";
  }
  rule += "\n";
  empty += "\n";
  lattice += "\n";
  std::string grid = rule + "|1  |   |2  |   |3  |   |4  |   |5  |   |6  |   |7  |\n" + empty + rule;
  for (const char* number : {"8  ", "9  ", "10 ", "11 ", "12 ", "13 "}) {
    grid += lattice + lattice + rule;
    grid += std::string("|") + number + empty.substr(4) + empty + rule;
  }
  return "Title: Times Two 4,107\n"
         "Notes: Times Two 4,107   Imported from the London Times\n"
         "Size:  13 columns x 13 rows\n"
         "Solution: none\n"
         "\n" +
         grid +
         "\n"
         "Across\n"
         "   1  1 Tidy garden shed, oddly, becomes a fine rooftop terrace (13)\n"
         "   8  8 Quietly bored, the umpire changed a rule in the end (13)\n"
         "   9  9 One painting clouds by the river at dawn (13)\n"
         "  10  10 Composer in the attic rearranged a minor tune (13)\n"
         "  11  11 Listening post of a kind, seen at harbour entrance (13)\n"
         "  12  12 Rest stop for weary travellers, not far\\nfrom the coast (13)\n"
         "  13  13 Letters sent at last after a long delay (13)\n"
         "\n"
         "Down\n"
         "   1  1 Early riser finds a warm loaf in the oven (13)\n"
         "   2  2 Map showing every road out of town (13)\n"
         "   3  3 Kettle on, visitor arrives by the back door (13)\n"
         "   4  4 Gardener's friend, one that eats slugs (13)\n"
         "   5  5 Lantern left burning all night in the window (13)\n"
         "   6  6 Weather report: a little rain, then sunshine (13)\n"
         "   7  7 Old clock striking thirteen, surprisingly (13)\n";
}

const RoundTrip ROUND_TRIPS[] = {
    {"binary puzzle example", "jan05.puz", [] { return example("jan05.puz"); }, "", "",
     "Title: January 5 Mini\n"
     "Notes: January 5 MiniKestrel examples\n"
     "Size:  4 columns x 4 rows\n"
     "Solution: given\n"
     "\n"
     "+---+---+---+---+\n"
     "|1  |2  |3  |4  |\n"
     "| C | A | R | D |\n"
     "+---+---+---+---+\n"
     "|5  |   |   |   |\n"
     "| A | R | E | A |\n"
     "+---+---+---+---+\n"
     "|6  |   |   |   |\n"
     "| R | E | A | R |\n"
     "+---+---+---+---+\n"
     "|7  |   |   |   |\n"
     "| D | A | R | T |\n"
     "+---+---+---+---+\n"
     "\n"
     "Across\n"
     "   1  1A. Something dealt in a game\n"
     "   5  5A. Open space in a house\n"
     "   6  6A. Bring up, as children\n"
     "   7  7A. Dash quickly\n"
     "\n"
     "Down\n"
     "   1  1D. Greeting sent on a birthday\n"
     "   2  2D. Region or zone\n"
     "   3  3D. Back part\n"
     "   4  4D. Pub missile\n"},

    // Squares 1 and 2 begin only down words, square 3 only an across word: the clue strings come
    // as 1 down, 2 down, 3 across.
    {"binary puzzle with blocks", "tiny.puz", [] { return make_puz(three_by_three_puz()); }, "", "",
     "Title: Tiny\n"
     "Notes: TinyAnn\n"
     "Size:  3 columns x 3 rows\n"
     "Solution: given\n"
     "\n"
     "+---+---+---+\n"
     "|1  |###|2  |\n"
     "| C |###| A |\n"
     "+---+---+---+\n"
     "|3  |   |   |\n"
     "| O | W | L |\n"
     "+---+---+---+\n"
     "|   |###|   |\n"
     "| W |###| E |\n"
     "+---+---+---+\n"
     "\n"
     "Across\n"
     "   3  3A. Across three\n"
     "\n"
     "Down\n"
     "   1  1D. Down one\n"
     "   2  2D. Down two\n"},

    {"scrambled binary puzzle", "locked.puz", scrambled_puz, "", "Puzzle is scrambled, no solutions available.\n",
     "Title: Tiny\n"
     "Notes: TinyAnn\n"
     "Size:  3 columns x 3 rows\n"
     "Solution: none\n"
     "\n"
     "+---+---+---+\n"
     "|1  |###|2  |\n"
     "|   |###|   |\n"
     "+---+---+---+\n"
     "|3  |   |   |\n"
     "|   |   |   |\n"
     "+---+---+---+\n"
     "|   |###|   |\n"
     "|   |###|   |\n"
     "+---+---+---+\n"
     "\n"
     "Across\n"
     "   3  3A. Across three\n"
     "\n"
     "Down\n"
     "   1  1D. Down one\n"
     "   2  2D. Down two\n"},

    // The title is the file name without its extension; each entry is the clue line as written.
    {"CWE example", "heart.cwe", [] { return example("heart.cwe"); }, "", "",
     "Title: heart\n"
     "Notes: heart   Imported from CWE format\n"
     "Size:  5 columns x 5 rows\n"
     "Solution: given\n"
     "\n"
     "+---+---+---+---+---+\n"
     "|1  |2  |3  |4  |5  |\n"
     "| H | E | A | R | T |\n"
     "+---+---+---+---+---+\n"
     "|6  |   |   |   |   |\n"
     "| E | M | B | E | R |\n"
     "+---+---+---+---+---+\n"
     "|7  |   |   |   |   |\n"
     "| A | B | U | S | E |\n"
     "+---+---+---+---+---+\n"
     "|8  |   |   |   |   |\n"
     "| R | E | S | I | N |\n"
     "+---+---+---+---+---+\n"
     "|9  |   |   |   |   |\n"
     "| T | R | E | N | D |\n"
     "+---+---+---+---+---+\n"
     "\n"
     "Across\n"
     "   1  1 Organ that keeps time (5)\n"
     "   6  6 Glowing bit of a dying fire (5)\n"
     "   7  7 Put to the wrong use (5)\n"
     "   8  8 Sticky stuff from a pine (5)\n"
     "   9  9 Which way fashion is going (5)\n"
     "\n"
     "Down\n"
     "   1  1 Centre of things (5)\n"
     "   2  2 Last of the fire (5)\n"
     "   3  3 Treat badly (5)\n"
     "   4  4 Amber, once (5)\n"
     "   5  5 General drift (5)\n"},

    // The numbers come from the file (-1 is a block); the notes are line 1 with its line feed;
    // clue texts keep their commas and lose their markup.
    {"USA Today example", "usatoday_mini.txt", [] { return example("usatoday_mini.txt"); }, "Kestrel Mini\n", "",
     "Title: Kestrel Mini\n"
     "Notes: USA Today Crossword \"Kestrel Mini\" - a 4x4 sample\\n\n"
     "Size:  4 columns x 4 rows\n"
     "Solution: given\n"
     "\n"
     "+---+---+---+---+\n"
     "|1  |2  |3  |###|\n"
     "| C | A | T |###|\n"
     "+---+---+---+---+\n"
     "|4  |   |   |5  |\n"
     "| A | R | E | A |\n"
     "+---+---+---+---+\n"
     "|6  |   |   |   |\n"
     "| B | E | A | R |\n"
     "+---+---+---+---+\n"
     "|###|7  |   |   |\n"
     "|###| A | R | T |\n"
     "+---+---+---+---+\n"
     "\n"
     "Across\n"
     "   1   1A. Feline pet\n"
     "   4   4A. Region, zone\n"
     "   6   6A. Grizzly\n"
     "   7   7A. Painting or sculpture\n"
     "\n"
     "Down\n"
     "   1   1D. Taxi\n"
     "   2   2D. Zone\n"
     "   3   3D. Drop from the eye\n"
     "   5   5D. Craft\n"},

    // The title is also printed on standard error; clue texts lose their markup and keep a line
    // break.
    {"Times example", "times-two.htm", [] { return example("times-two.htm"); }, "", "'Times Two 4,107'\n",
     times_two_shown()},
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(RoundTrip, ShowsWhatTheInputSays) {
  for (const RoundTrip& t : ROUND_TRIPS) {
    SCOPED_TRACE(t.what);
    ScratchDir dir;
    write_file(dir / t.file_name, t.input());
    const RunResult converted = run_kestrel({t.file_name, "converted.pdb"}, dir.path());
    ASSERT_EQ(0, converted.status) << converted.err;
    EXPECT_EQ(t.kestrel_out, converted.out);
    EXPECT_EQ(t.kestrel_err, converted.err);

    const RunResult shown = run_kestrel_show({"converted.pdb", "--svg", "grid.svg"}, dir.path());
    EXPECT_EQ(0, shown.status);
    EXPECT_EQ("", shown.err);
    EXPECT_EQ(t.shown, shown.out);

    // The picture has one black square for each one the text shows (each shows as two "###|").
    const std::string svg = read_file(dir / "grid.svg");
    EXPECT_EQ(0u, svg.rfind("<?xml ", 0));
    EXPECT_EQ(count(t.shown, "###|") / 2, count(svg, "fill=\"#000\"/>"));
    EXPECT_EQ(svg.size() - 7, svg.rfind("</svg>\n"));
  }
}

// What a text view says, read back: the fields --json gives, in the same terms.
struct ShownFields {
  std::string title, notes;
  int width = 0, height = 0;
  std::vector<std::string> grid;
  std::vector<std::vector<int>> numbers;
  std::vector<std::pair<unsigned, std::string>> across, down;
  bool solution_given = false;
};

// Undoes the text view's escapes (only \n and \\ occur in the examples).
std::string unescape(const std::string& shown) {
  std::string out;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\\' && i + 1 < shown.size()) {
      ++i;
      out += shown[i] == 'n' ? '\n' : shown[i];
    } else {
      out += shown[i];
    }
  }
  return out;
}

ShownFields read_shown(const std::string& shown) {
  ShownFields f;
  std::istringstream in(shown);
  std::string line;
  std::getline(in, line);
  f.title = unescape(line.substr(7));
  std::getline(in, line);
  f.notes = unescape(line.substr(7));
  std::getline(in, line);
  std::sscanf(line.c_str(), "Size: %d column%*s x %d", &f.width, &f.height);
  std::getline(in, line);
  f.solution_given = line == "Solution: given";
  std::getline(in, line);  // blank
  std::getline(in, line);  // top rule
  for (int row = 0; row < f.height; ++row) {
    std::string numbers, letters, rule;
    std::getline(in, numbers);
    std::getline(in, letters);
    std::getline(in, rule);
    std::string grid_row;
    std::vector<int> number_row;
    for (int col = 0; col < f.width; ++col) {
      const std::string cell = numbers.substr(1 + 4 * col, 3);
      number_row.push_back(cell == "###" ? 0 : std::atoi(cell.c_str()));
      grid_row += cell == "###" ? '#' : letters[2 + 4 * col];
    }
    f.grid.push_back(grid_row);
    f.numbers.push_back(number_row);
  }
  auto* section = &f.across;
  while (std::getline(in, line)) {
    if (line == "Down") section = &f.down;
    // "%4u  text": the number right-aligned in four columns, two spaces, the entry as stored.
    if (line.size() > 6 && line[3] >= '0' && line[3] <= '9' && line.compare(4, 2, "  ") == 0) {
      section->emplace_back(std::stoul(line.substr(0, 4)), unescape(line.substr(6)));
    }
  }
  return f;
}

std::vector<std::pair<unsigned, std::string>> json_clues(const rapidjson::Value& list) {
  std::vector<std::pair<unsigned, std::string>> clues;
  for (const auto& clue : list.GetArray()) clues.emplace_back(clue["number"].GetUint(), clue["text"].GetString());
  return clues;
}

// The JSON view of each converted input says what its text view says, field by field.
TEST(RoundTrip, JsonSaysWhatTheTextViewSays) {
  for (const RoundTrip& t : ROUND_TRIPS) {
    SCOPED_TRACE(t.what);
    ScratchDir dir;
    write_file(dir / t.file_name, t.input());
    ASSERT_EQ(0, run_kestrel({t.file_name, "converted.pdb"}, dir.path()).status);
    const RunResult shown = run_kestrel_show({"--json", "converted.pdb"}, dir.path());
    EXPECT_EQ(0, shown.status);
    EXPECT_EQ("", shown.err);

    rapidjson::Document doc;
    doc.Parse(shown.out.c_str());
    ASSERT_FALSE(doc.HasParseError()) << shown.out;
    const ShownFields expected = read_shown(t.shown);
    EXPECT_EQ(expected.title, doc["title"].GetString());
    EXPECT_EQ(expected.notes, doc["notes"].GetString());
    EXPECT_EQ(expected.width, doc["width"].GetInt());
    EXPECT_EQ(expected.height, doc["height"].GetInt());
    std::vector<std::string> grid;
    for (const auto& row : doc["grid"].GetArray()) grid.emplace_back(row.GetString());
    EXPECT_EQ(expected.grid, grid);
    std::vector<std::vector<int>> numbers;
    for (const auto& row : doc["numbers"].GetArray()) {
      numbers.emplace_back();
      for (const auto& n : row.GetArray()) numbers.back().push_back(n.GetInt());
    }
    EXPECT_EQ(expected.numbers, numbers);
    EXPECT_EQ(expected.across, json_clues(doc["across"]));
    EXPECT_EQ(expected.down, json_clues(doc["down"]));
    EXPECT_EQ(expected.solution_given, doc["solution_given"].GetBool());
  }
}

}  // namespace
