#include "importers/json/import_guardian.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"

namespace {

// One entry of a Guardian crossword, as the newspaper writes it.
std::string entry(int number, const char* direction, int x, int y, int length, const char* clue,
                  const char* solution) {
  std::string e = "{\"id\": \"" + std::to_string(number) + "-" + direction + "\", \"number\": " +
                  std::to_string(number) + ", \"humanNumber\": \"" + std::to_string(number) + "\", \"clue\": \"" +
                  clue + "\", \"direction\": \"" + direction + "\", \"length\": " + std::to_string(length) +
                  ", \"group\": [\"" + std::to_string(number) + "-" + direction + "\"], \"position\": {\"x\": " +
                  std::to_string(x) + ", \"y\": " + std::to_string(y) + "}, \"separatorLocations\": {}";
  if (solution != nullptr) e += std::string(", \"solution\": \"") + solution + "\"";
  return e + "}";
}

// A crossword built member by member. The defaults describe a 3 x 3 puzzle
//   C A T
//   A # O
//   B E E
// numbered 1 . 2 / . # . / 3 . . with its four entries. Tests change one member and look at the
// result.
struct Crossword {
  std::vector<std::string> entries = {
      entry(1, "across", 0, 0, 3, "Pet (3)", "CAT"),
      entry(1, "down", 0, 0, 3, "Taxi (3)", "CAB"),
      entry(2, "down", 2, 0, 3, "Foot <i>digit</i> (3)", "TOE"),
      entry(3, "across", 0, 2, 3, "Buzzer &amp; more (3)", "BEE"),
  };
  std::string dimensions = R"({"cols": 3, "rows": 3})";  // "" for none
  std::string more = R"("name": "Quick crossword No 1", "creator": {"name": "Ann", "webUrl": "x"})";

  std::string object() const {
    std::string f = "{\"id\": \"crosswords/quick/1\", \"number\": 1";
    if (!more.empty()) f += ", " + more;
    f += ", \"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) f += (i > 0 ? ",\n  " : "\n  ") + entries[i];
    f += "]";
    if (!dimensions.empty()) f += ", \"dimensions\": " + dimensions;
    return f + ", \"crosswordType\": \"quick\"}";
  }
};

struct Described {
  bool ok = false;
  DescribedPuzzle puzzle;
  std::string err;
};

Described describe(const std::string& file) {
  Described r;
  r.err = refusal_of(describe_guardian, file, r.puzzle, r.ok);
  return r;
}

// The labels of the squares, "." for none, separated by spaces.
std::string labels(const DescribedPuzzle& p) {
  std::string s;
  for (const std::string& label : p.label) s += (s.empty() ? "" : " ") + (label.empty() ? "." : label);
  return s;
}

// A list's clues as "row,col text".
std::vector<std::string> clues(const std::vector<DescribedClue>& list) {
  std::vector<std::string> s;
  for (const DescribedClue& c : list) {
    s.push_back(std::to_string(c.first_row) + "," + std::to_string(c.first_col) + " " + std::string(clue_text(c)));
  }
  return s;
}

TEST(DescribeGuardian, DescribesTheSmallPuzzle) {
  const Described r = describe(Crossword{}.object());
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ((std::vector<std::string>{"CAT", "A#O", "BEE"}), picture(r.puzzle));
  EXPECT_EQ("1 . 2 . . . 3 . .", labels(r.puzzle));
  EXPECT_EQ((std::vector<std::string>{"0,0 Pet (3)", "2,0 Buzzer &amp; more (3)"}), clues(r.puzzle.across));
  EXPECT_EQ((std::vector<std::string>{"0,0 Taxi (3)", "0,2 Foot <i>digit</i> (3)"}), clues(r.puzzle.down));
  EXPECT_EQ(std::vector<std::string>{"Quick crossword No 1"}, r.puzzle.titles);
  EXPECT_EQ(std::vector<std::string>{"Ann"}, r.puzzle.authors);
  EXPECT_TRUE(r.puzzle.copyrights.empty());
  EXPECT_EQ(TextMarkup::HTML, r.puzzle.markup);
  EXPECT_EQ(0, r.puzzle.left_out_clues);
  EXPECT_EQ(0, r.puzzle.squares_with_two_letters);
}

TEST(DescribeGuardian, FindsTheCrosswordOrRefuses) {
  const std::string crossword = Crossword{}.object();
  struct Case {
    std::string file;
    const char* want;  // the refusal, "" when the small puzzle is described
  } cases[] = {
      {crossword, ""},
      {" \n" + crossword + "\n", ""},
      {R"({"data": )" + crossword + "}", ""},  // as an API serves it
      {R"({"entries": {}, "data": )" + crossword + "}", ""},
      {R"({"entries": 3, "data": )" + crossword + ", \"data\": {}}", ""},  // the first "data" counts
      {R"({"data": {}, "data": )" + crossword + "}", "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {R"({"data": {"data": )" + crossword + "}}", "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {"[" + crossword + "]", "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {R"({"entries": "none"})", "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {"", "This probably isn't a Guardian crossword: not JSON. Aborting\n"},
      {crossword + ",", "This probably isn't a Guardian crossword: not JSON. Aborting\n"},
      {"{'entries': []}", "This probably isn't a Guardian crossword: not JSON. Aborting\n"},
      {std::string(R"({"entries": [], "x": 1})") + '\0', "This probably isn't a Guardian crossword: not JSON. Aborting\n"},
      {"{\"name\": \"Caf\xE9\", \"entries\": []}", "This probably isn't a Guardian crossword: not UTF-8. Aborting\n"},
      {"{\"entries\": [\xE9]}", "This probably isn't a Guardian crossword: not UTF-8. Aborting\n"},
      {std::string(64, '[') + std::string(64, ']'), "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {std::string(65, '[') + std::string(65, ']'),
       "This probably isn't a Guardian crossword: JSON nested more than 64 levels deep. Aborting\n"},
      // Which reader a .json file goes to is told before this one: "kind" is only a member here.
      {R"({"kind": ["http://ipuz.org/crossword#1"], )" + crossword.substr(1), ""},
      // An empty list of entries lists no crossword.
      {R"({"entries": []})", "This probably isn't a Guardian crossword: no entries. Aborting\n"},
      {R"({"entries": [], "data": )" + crossword + "}", ""},
      {R"({"data": {"kind": 1, "entries": [1]}, "dimensions": {"cols": 1, "rows": 1}})",
       "Puzzle size out of range. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.substr(0, 80));
    const Described r = describe(c.file);
    EXPECT_EQ(c.want, r.err);
    EXPECT_EQ(*c.want == '\0', r.ok);
    if (r.ok) {
      EXPECT_EQ((std::vector<std::string>{"CAT", "A#O", "BEE"}), picture(r.puzzle));
    }
  }
}

TEST(DescribeGuardian, SizeMustBeAWholeNumberUpToAHundred) {
  struct Case {
    const char* dimensions;  // "" for none
    bool ok;
  } cases[] = {
      {R"({"cols": 3, "rows": 3})", true},
      {R"({"rows": 3, "cols": 100})", true},
      {R"({"cols": 3, "rows": 3, "cols": 0})", true},  // the first "cols" counts
      {R"({"cols": 101, "rows": 3})", false},
      {R"({"cols": 0, "rows": 3})", false},
      {R"({"cols": -3, "rows": 3})", false},
      {R"({"cols": 3.0, "rows": 3})", false},
      {R"({"cols": "3", "rows": 3})", false},
      {R"({"cols": 3})", false},
      {R"([3, 3])", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dimensions);
    Crossword crossword;
    crossword.dimensions = c.dimensions;
    const Described r = describe(crossword.object());
    EXPECT_EQ(c.ok, r.ok);
    EXPECT_EQ(c.ok ? "" : "Puzzle size out of range. Aborting\n", r.err);
  }
}

// One more entry after the small puzzle's four: whether it counts shows in the grid and the count
// of clues left out.
TEST(DescribeGuardian, CountsOnlyEntriesThatFitTheGrid) {
  struct Case {
    const char* entry;
    const char* want;  // the grid's rows, then the clues left out
  } cases[] = {
      {R"({"position": {"x": 1, "y": 0}, "length": 2, "direction": "down", "clue": "x"})", "CAT/A.O/BEE 0"},
      {R"({"position": {"y": 0, "x": 1}, "length": 2, "direction": "down"})", "CAT/A.O/BEE 1"},  // no clue
      {R"({"position": {"x": 1, "y": 1}, "length": 1, "direction": "across", "clue": "x"})", "CAT/A.O/BEE 0"},
      {R"({"position": {"x": 1, "y": 1}, "length": 3, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1, "y": 1}, "length": 3, "direction": "down", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 3, "y": 0}, "length": 1, "direction": "down", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": -1, "y": 1}, "length": 2, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1, "y": 1}, "length": 0, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1.0, "y": 1}, "length": 1, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": "1", "y": 1}, "length": 1, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1, "y": 1}, "length": "1", "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1, "y": 1}, "length": 1, "direction": "Across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1}, "length": 1, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": [1, 1], "length": 1, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"x": 1, "y": 1, "length": 1, "direction": "across", "clue": "x"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 99999999999999999999, "y": 1}, "length": 1, "direction": "across"})", "CAT/A#O/BEE 1"},
      {R"({"position": {"x": 1, "y": 1, "x": 7}, "length": 1, "direction": "across", "clue": "x"})",
       "CAT/A.O/BEE 0"},  // the first "x" counts
      {R"({"position": {"x": 1, "y": 1}, "position": {"x": 9, "y": 9}, "length": 1, "direction": "down",
           "clue": "x"})", "CAT/A.O/BEE 0"},
      {"7", "CAT/A#O/BEE 1"},
      {"null", "CAT/A#O/BEE 1"},
      {"[]", "CAT/A#O/BEE 1"},
      {"{}", "CAT/A#O/BEE 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Crossword crossword;
    crossword.entries.push_back(c.entry);
    const Described r = describe(crossword.object());
    ASSERT_TRUE(r.ok) << r.err;
    std::string got;
    for (const std::string& row : picture(r.puzzle)) got += (got.empty() ? "" : "/") + row;
    EXPECT_EQ(c.want, got + " " + std::to_string(r.puzzle.left_out_clues));
  }
}

TEST(DescribeGuardian, SquaresKeepTheFirstLetterTheyGet) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;  // on a 3 x 1 grid
    const char* want;                  // the row, then the squares with two letters
    int no_letter = 0;
  } cases[] = {
      {"letters in order", {entry(1, "across", 0, 0, 3, "c", "CAT")}, "CAT 0"},
      {"a shorter solution", {entry(1, "across", 0, 0, 3, "c", "CA")}, "CA. 0"},
      {"a longer one", {entry(1, "across", 0, 0, 2, "c", "CAT")}, "CA# 0"},
      {"no solution", {entry(1, "across", 0, 0, 3, "c", nullptr)}, "... 0"},
      {"accents dropped, lower case raised", {entry(1, "across", 0, 0, 3, "c", "\xC3\x94u\xC3\xA9")}, "OUE 0"},
      {"a character that is no letter", {entry(1, "across", 0, 0, 3, "c", "A-B")}, "A.B 0", 1},
      {"a later answer fills a square left blank",
       {entry(1, "across", 0, 0, 3, "c", "A-B"), entry(2, "across", 0, 0, 3, "c", "XYZ")}, "AYB 2"},
      {"a blank is no character", {entry(1, "across", 0, 0, 3, "c", "A B")}, "A.B 0"},
      {"answers that agree", {entry(1, "across", 0, 0, 3, "c", "CAT"), entry(2, "across", 1, 0, 2, "c", "AT")},
       "CAT 0"},
      {"one square differs, twice",
       {entry(1, "across", 0, 0, 3, "c", "CAT"), entry(2, "across", 1, 0, 2, "c", "OT"),
        entry(3, "across", 1, 0, 1, "c", "U")},
       "CAT 1"},
      {"two squares differ", {entry(1, "across", 0, 0, 3, "c", "CAT"), entry(2, "across", 1, 0, 2, "c", "OX")},
       "CAT 2"},
      {"a solution that is no text", {R"({"position": {"x": 0, "y": 0}, "length": 3, "direction": "across",
                                          "clue": "c", "solution": ["CAT"]})"}, "... 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Crossword crossword;
    crossword.entries = c.entries;
    crossword.dimensions = R"({"cols": 3, "rows": 1})";
    const Described r = describe(crossword.object());
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(c.want, picture(r.puzzle)[0] + " " + std::to_string(r.puzzle.squares_with_two_letters));
    EXPECT_EQ(c.no_letter, r.puzzle.losses.no_letter);
  }
}

TEST(DescribeGuardian, FirstSquaresCarryTheEntriesNumbers) {
  struct Case {
    const char* what;
    std::string number_of_1a;  // the "number" member of 1 across, as written
    const char* want;          // the labels
  } cases[] = {
      {"a whole number", "1", "1 . 2 . . . 3 . ."},
      {"any whole number", "300", "300 . 2 . . . 3 . ."},
      {"a negative one", "-4", "-4 . 2 . . . 3 . ."},
      // 1 down, which starts on the same square, gives its number instead.
      {"a fraction", "1.5", "1 . 2 . . . 3 . ."},
      {"text", "\"9\"", "1 . 2 . . . 3 . ."},
      {"null", "null", "1 . 2 . . . 3 . ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Crossword crossword;
    std::string& first = crossword.entries[0];
    first.replace(first.find("\"number\": 1"), 11, "\"number\": " + c.number_of_1a);
    const Described r = describe(crossword.object());
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(c.want, labels(r.puzzle));
  }
}

// The record's numbers: copied from the labels when every one is 1..254, else the usual rule.
// Each clue goes to the number its first square has there, with no enumeration added.
TEST(DescribeGuardian, CluesGoToTheNumbersOfTheirFirstSquares) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    const char* want;  // the database's entries with a text, then its warnings
  } cases[] = {
      {"the small puzzle", Crossword{}.entries,
       "1A. Pet (3)|3A. Buzzer & more (3)|1D. Taxi (3)|2D. Foot digit (3)|"},
      {"numbers copied as they stand",
       {entry(5, "across", 0, 0, 3, "Pet (3)", "CAT"), entry(5, "down", 0, 0, 3, "Taxi (3)", "CAB"),
        entry(7, "down", 2, 0, 3, "Toe (3)", "TOE"), entry(9, "across", 0, 2, 3, "Bee (3)", "BEE")},
       "5A. Pet (3)|9A. Bee (3)|5D. Taxi (3)|7D. Toe (3)|"},
      {"a number beyond 254: the usual rule",
       {entry(255, "across", 0, 0, 3, "Pet", "CAT"), entry(255, "down", 0, 0, 3, "Taxi", "CAB"),
        entry(7, "down", 2, 0, 3, "Toe", "TOE"), entry(9, "across", 0, 2, 3, "Bee", "BEE")},
       "1A. Pet|3A. Bee|1D. Taxi|2D. Toe|"},
      // 1 down numbers the square 1 across starts on.
      {"first squares without a number",
       {R"({"position": {"x": 0, "y": 0}, "length": 3, "direction": "across", "clue": "Pet", "solution": "CAT"})",
        entry(1, "down", 0, 0, 3, "Taxi", "CAB"), entry(2, "down", 2, 0, 3, "Toe", "TOE"),
        R"({"position": {"x": 0, "y": 2}, "length": 3, "direction": "across", "clue": "Bee", "solution": "BEE"})"},
       "1A. Pet|1D. Taxi|2D. Toe|1 clue could not be placed in the grid and was left out.\n"},
      {"two clues for one number, and one off the grid",
       {entry(1, "across", 0, 0, 3, "Pet", "CAT"), entry(1, "across", 0, 0, 2, "Again", "CA"),
        entry(1, "down", 0, 0, 3, "Taxi", "CAB"), entry(2, "down", 2, 0, 3, "Toe", "TOE"),
        entry(3, "across", 0, 2, 3, "Bee", "BEE"), entry(4, "across", 1, 2, 3, "Off", "EEX")},
       "1A. Pet|3A. Bee|1D. Taxi|2D. Toe|2 clues could not be placed in the grid and were left out.\n"},
      {"an entry that fits no grid among the others: its texts are no one's",
       {entry(1, "across", 0, 0, 3, "Pet", "CAT"), entry(8, "across", 200, 0, 3, "Far away", "FAR"),
        entry(1, "down", 0, 0, 3, "Taxi", "CAB"), entry(2, "down", 2, 0, 3, "Toe", "TOE"),
        entry(3, "across", 0, 2, 3, "Bee", "BEE")},
       "1A. Pet|3A. Bee|1D. Taxi|2D. Toe|1 clue could not be placed in the grid and was left out.\n"},
      {"answers that disagree",
       {entry(1, "across", 0, 0, 3, "Pet", "CAT"), entry(1, "down", 0, 0, 3, "Taxi", "KAB"),
        entry(2, "down", 2, 0, 3, "Toe", "SOE"), entry(3, "across", 0, 2, 3, "Bee", "BEE"),
        entry(3, "across", 1, 2, 3, "Off", "EEX")},
       "1A. Pet|3A. Bee|1D. Taxi|2D. Toe|1 clue could not be placed in the grid and was left out.\n"
       "2 squares have different letters in their across and down answers; the first was kept.\n"},
      {"one square",
       {entry(1, "across", 0, 0, 3, "Pet", "CAT"), entry(1, "down", 0, 0, 3, "Taxi", "KAB"),
        entry(2, "down", 2, 0, 3, "Toe", "TOE"), entry(3, "across", 0, 2, 3, "Bee", "BEE")},
       "1A. Pet|3A. Bee|1D. Taxi|2D. Toe|1 square has different letters in its across and down answers; the first "
       "was kept.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Crossword crossword;
    crossword.entries = c.entries;
    const Conversion conversion = convert(describe_guardian, crossword.object());
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    ASSERT_EQ("", conversion.reason);
    std::string got;
    for (const auto* section : {&conversion.record.across, &conversion.record.down}) {
      for (const ClueEntry& e : *section) if (!e.text.empty()) got += std::string(e.text) + "|";
    }
    EXPECT_EQ(c.want, got + conversion.messages);
  }
}

TEST(DescribeGuardian, TitleAndNotes) {
  struct Case {
    const char* more;
    const char* title;
    const char* notes;
  } cases[] = {
      {R"("name": "Cryptic crossword No 28,070", "creator": {"name": "Pasquale"})", "Cryptic crossword No 28,070",
       "Pasquale"},
      {R"("name": " <b>Prize</b>  &amp; more ", "creator": {"webUrl": "x", "name": "A &amp; B"})", "Prize & more",
       "A & B"},
      {R"("name": "", "creator": "Pasquale")", "base", ""},  // the file name's base
      {R"("name": 28070, "creator": {"name": 1})", "base", ""},
      {R"("creator": {"name": "Ann"}, "name": "First", "name": "Second")", "First", "Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.more);
    Crossword crossword;
    crossword.more = c.more;
    const Conversion conversion = convert(describe_guardian, crossword.object(), "dir/base");
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ(c.title, conversion.record.title);
    EXPECT_EQ(c.notes, conversion.record.notes);
  }
}

// ---- Saved pages ---------------------------------------------------------------------------------

TEST(CrosswordAttributes, FindsTheValuesInTags) {
  struct Case {
    const char* page;
    std::vector<std::string_view> want;
  } cases[] = {
      {R"(<div class="js-crossword" data-crossword-data="{&quot;a&quot;:1}"></div>)", {"{&quot;a&quot;:1}"}},
      {R"(<gu-island name="Crossword" props='{"data":{}}'>)", {R"({"data":{}})"}},
      {R"(<a props = "1" data-crossword-data="2"><b x=y props="3"/>)", {"1", "2", "3"}},
      {R"(<a props="" PROPS="1" data-props="2" props-x="3" x="props='4'">)", {"", "1"}},  // names in any case
      {R"(<div DATA-CROSSWORD-DATA="1" Data-Crossword-Data='2'>)", {"1", "2"}},
      {R"(<a props="1">props="2" <b>)", {"1"}},   // text between tags
      {R"(<a x=">" props="1">)", {"1"}},           // a '>' inside quotes
      {R"(<a x=1>2 props="3">)", {}},              // an unquoted value ends at '>'
      {R"(<a props=1 props="2">)", {"2"}},          // an unquoted value is none
      {R"(<!-- <a props="1"> --><a props="2">)", {"2"}},
      {R"(<script>x = '<a props="1">';</script ><a props="2">)", {"2"}},
      {R"(<SCRIPT>x</scripts><a props="1"></Script><a props="2">)", {"2"}},
      {R"(<title><a props="1"></title><textarea><a props="2"></textarea><style><a props="3"></style>)", {}},
      {R"(<script props="1"><a props="2">)", {"1"}},  // the script's own attributes count
      {R"(</a props="1"><!DOCTYPE props="2"><?x props="3"?>< a props="4">)", {}},
      {R"(<a props="1)", {}},  // never closed
      {R"(<a props='1' props="2)", {"1"}},
      {R"(<a props="1")", {"1"}},
      {"<", {}},
      {"<!--", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(c.want, crossword_attributes(c.page));
  }
}

// `json` as the value of an attribute: '&', '<', '>' and the quote written as references, and the
// letters of "Pet" too, so that each kind of reference is decoded.
std::string attribute(const std::string& json, char quote) {
  std::string value;
  for (const char c : json) {
    switch (c) {
      case '&': value += "&amp;"; break;
      case '<': value += "&lt;"; break;
      case '>': value += "&#62;"; break;
      case '"': value += quote == '"' ? "&quot;" : "\""; break;
      case '\'': value += quote == '\'' ? "&#x27;" : "'"; break;
      default: value += c;
    }
  }
  const std::size_t pet = value.find("Pet");
  if (pet != std::string::npos) value.replace(pet, 3, "&#80;&#x65;t");
  return value;
}

// A saved page of the older kind: the crossword in the attribute data-crossword-data.
std::string older_page(const std::string& json) {
  return "<!DOCTYPE html>\n<html><head><title>Quick crossword No 1 | The Guardian</title>\n"
         "<script>var props = '<div props=\"{}\">';</script></head>\n<body><div class=\"js-crossword\" "
         "data-crossword-data=\"" + attribute(json, '"') + "\"></div></body></html>\n";
}

// A saved page of the newer kind: islands with props, the crossword's under "data".
std::string newer_page(const std::string& json) {
  return "<!DOCTYPE html>\n<html><body>\n<gu-island name=\"Nav\" props=\"{&quot;links&quot;:[1,2]}\"></gu-island>\n"
         "<!-- <gu-island props=\"x\"> -->\n<gu-island name=\"CrosswordComponent\" deferuntil=\"idle\" props='"
         "{\"data\":" + attribute(json, '\'') + ",\"canRenderAds\":true}'></gu-island>\n</body></html>\n";
}

TEST(DescribeGuardianPage, EachKindOfPageGivesWhatItsJsonGives) {
  Crossword crossword;
  crossword.more += R"(, "instructions": "Pet's \"name\" <i>&eacute;</i> & caf\u00e9")";
  const std::string json = crossword.object();
  const Conversion from_json = convert(describe_guardian, json);
  ASSERT_TRUE(from_json.ok) << from_json.messages;
  for (const std::string& page : {older_page(json), newer_page(json)}) {
    SCOPED_TRACE(page);
    const Conversion from_page = convert(describe_guardian_page, page);
    EXPECT_TRUE(from_page.ok) << from_page.messages;
    EXPECT_EQ(from_json.db, from_page.db);
    EXPECT_EQ(from_json.messages, from_page.messages);
  }
}

TEST(DescribeGuardianPage, TheFirstAttributeThatHoldsACrosswordCounts) {
  const std::string json = Crossword{}.object();
  Crossword other;
  other.more = R"("name": "Other")";
  const std::string not_utf8 = "<a props=\"{&quot;x&quot;: &quot;\xE9&quot;}\">";
  struct Case {
    const char* what;
    std::string page;
    const char* want;  // the title, or the refusal
  } cases[] = {
      {"the first of two", newer_page(json) + older_page(other.object()), "Quick crossword No 1"},
      {"after attributes without one", "<a props=\"[]\" data-crossword-data=\"{}\"><b props='{\"data\": 1}'>" +
                                           older_page(other.object()), "Other"},
      {"even when its size is refused",
       "<a props='{\"data\": {\"entries\": [{}]}}'>" + older_page(other.object()),
       "Puzzle size out of range. Aborting\n"},
      {"not an empty list of entries", "<a props='{\"data\": {\"entries\": []}}'>" + older_page(other.object()),
       "Other"},
      {"a JSON file is no page", json, "This probably isn't a Guardian crossword page: no crossword data found. Aborting\n"},
      {"a page without the attributes", "<html><body><div data-crossword=\"{}\"></div></body></html>",
       "This probably isn't a Guardian crossword page: no crossword data found. Aborting\n"},
      {"the first one's reason: no entries", "<a props=\"{}\"><a props=\"{\">",
       "This probably isn't a Guardian crossword page: no entries. Aborting\n"},
      {"not JSON", "<a props=\"{\"><a props=\"{}\">",
       "This probably isn't a Guardian crossword page: not JSON. Aborting\n"},
      {"not UTF-8", not_utf8, "This probably isn't a Guardian crossword page: not UTF-8. Aborting\n"},
      // In a page the top-level "kind" is only a member.
      {"no ipuz inside", "<a props='{\"kind\": 1, \"data\": " + attribute(json, '\'') + "}'>",
       "Quick crossword No 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion conversion = convert(describe_guardian_page, c.page);
    EXPECT_EQ(c.want, conversion.ok ? std::string(conversion.record.title) : conversion.messages);
  }
}

// A page of several crosswords converts the first and says how many it holds; one crossword given
// twice (in both kinds of attribute, by the same id) is one.
TEST(DescribeGuardianPage, SaysWhenItHoldsSeveralCrosswords) {
  const std::string json = Crossword{}.object();
  const auto with_id = [](const std::string& id) {
    Crossword c;
    c.more = R"("name": "Other")";
    std::string object = c.object();
    return object.replace(object.find("crosswords/quick/1"), 18, id);
  };
  struct Case {
    const char* what;
    std::string page;
    const char* messages;
  } cases[] = {
      {"one crossword given twice", newer_page(json) + older_page(json), ""},
      {"two crosswords", newer_page(json) + older_page(with_id("crosswords/quick/2")),
       "The page holds 2 crosswords; the first was converted.\n"},
      {"three, one of them twice",
       older_page(json) + older_page(with_id("a")) + newer_page(with_id("b")) + older_page(with_id("a")),
       "The page holds 3 crosswords; the first was converted.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion conversion = convert(describe_guardian_page, c.page);
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ("Quick crossword No 1", std::string(conversion.record.title));
    EXPECT_EQ(c.messages, conversion.messages);
  }
}

}  // namespace
