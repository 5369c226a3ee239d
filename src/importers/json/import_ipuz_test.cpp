/*
 * These tests feed describe_ipuz JSON text and compare what it makes of it. Most build the text
 * from a small valid puzzle with one member changed, then read the DescribedPuzzle through helpers
 * that turn squares, labels and clues into short strings, so that a table row can hold its whole
 * expected result. Those on titles, notes and warnings, and the one on database entries, go on
 * through convert() and check the finished record or its messages. The two paths differ on
 * purpose: a description still holds things that the later step leaves out, such as a clue whose
 * square lies outside the grid.
 */
#include "importers/json/import_ipuz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"
#include "text/markup.h"
#include "pdb/pdb_reader.h"

namespace {

using namespace std::string_literals;

// An ipuz file built member by member. The defaults describe a 3 x 3 puzzle
//   A B #
//   C D E
//   # F G
// numbered 1 2 # / 3 . 4 / # 5 . with its six clues. Tests change one member and look at the result.
struct Ipuz {
  // Each field holds raw JSON, so a string value needs its own quotes inside the raw literal. An
  // empty field makes json() leave that member out altogether.
  std::string kind = R"(["http://ipuz.org/crossword#1"])";
  // Must agree with the rows and columns of both grids: a test that changes the grid size changes
  // all three fields, or gets the size refusal.
  std::string dimensions = R"({"width": 3, "height": 3})";
  std::string puzzle = R"([[1, 2, "#"], [3, 0, 4], ["#", 5, 0]])";
  std::string solution = R"([["A", "B", "#"], ["C", "D", "E"], ["#", "F", "G"]])";  // "" for none
  std::string clues = R"({"Across": [[1, "Ay bee"], [3, "Sea dee ee"], [5, "Ef gee"]],
                          "Down": [[1, "Ay sea"], [2, "Bee dee ef"], [4, "Ee gee"]]})";
  std::string more = R"("title": "Tiny", "author": "Ann", "copyright": "(c) Kestrel")";  // more members

  std::string json() const {
    std::string f = "{\"version\": \"http://ipuz.org/v2\"";
    if (!kind.empty()) f += ",\n\"kind\": " + kind;
    if (!dimensions.empty()) f += ",\n\"dimensions\": " + dimensions;
    if (!puzzle.empty()) f += ",\n\"puzzle\": " + puzzle;
    if (!solution.empty()) f += ",\n\"solution\": " + solution;
    if (!clues.empty()) f += ",\n\"clues\": " + clues;
    // Comes last, and the importer takes the first of two members with the same name, so a member
    // given here cannot replace one of the fields above. The "solution": null case therefore
    // empties the solution field as well.
    if (!more.empty()) f += ",\n" + more;
    return f + "}\n";
  }
};

// The outcome of one describe_ipuz call: status is 0 for a described puzzle and -1 for a refusal,
// whose text is in err. After a refusal the puzzle may be partly filled, since start_grid runs
// before the shapes of the grids are checked, so tests then look at status and err only.
struct Described {
  int status;
  DescribedPuzzle puzzle;
  std::string err;
};

// Stops at the description, before anything is placed in a grid. Coordinates outside the grid and
// labels on blocks are therefore still there to be compared.
Described describe(const std::string& file) {
  Described r;
  bool ok = false;
  r.err = refusal_of(describe_ipuz, file, r.puzzle, ok);
  r.status = ok ? 0 : -1;
  return r;
}

// The puzzle's squares drawn row by row: '#' a block, else the square's letter; rows end in '/'.
std::string drawn(const DescribedPuzzle& p) {
  std::string s;
  for (int r = 0; r < p.height; ++r) {
    for (int c = 0; c < p.width; ++c) {
      // Squares are stored row by row, the order in which the grids are read: row 1, column 2 of a
      // grid 3 wide is square 5.
      const std::size_t i = static_cast<std::size_t>(r * p.width + c);
      // A square that is missing from a shaped grid draws as '#' just like a block, so this string
      // cannot tell the two apart. A white square with no known letter holds a space and draws as
      // one.
      s += p.square[i] != Square::WHITE ? '#' : static_cast<char>(p.letter[i]);
    }
    s += '/';
  }
  return s;
}

// The labels of the squares, "." for none, separated by spaces.
std::string labels(const DescribedPuzzle& p) {
  std::string s;
  // An empty label becomes ".", so the text is empty only before the first square and the
  // separator test holds. Blocks print "." too unless a label was stored for them, which keeps one
  // entry per square.
  for (const std::string& label : p.label) s += (s.empty() ? "" : " ") + (label.empty() ? "." : label);
  return s;
}

// A clue as "label|text|enumeration|row,col".
std::string shown(const DescribedClue& c) {
  // Row comes before column here, while a clue's "cells" in the file give the column first: [3, 2]
  // counted from 1 prints as "1,2". The text is cleaned by this helper, so expected strings hold
  // plain text with single-byte characters such as \xE9. A clue with no usable square prints
  // "-1,-1".
  return c.label + "|" + clean_html_text(c.text) + "|" + clean_html_text(c.enumeration) + "|" + std::to_string(c.first_row) + "," +
         std::to_string(c.first_col);
}

std::vector<std::string> shown(const std::vector<DescribedClue>& clues) {
  std::vector<std::string> s;
  for (const DescribedClue& c : clues) s.push_back(shown(c));
  return s;
}

TEST(DescribeIpuz, DescribesTheSmallPuzzle) {
  const Described r = describe(Ipuz{}.json());
  ASSERT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(3, r.puzzle.width);
  EXPECT_EQ(3, r.puzzle.height);
  EXPECT_EQ("AB#/CDE/#FG/", drawn(r.puzzle));
  // The dots are the two blocks and the two squares with 0, the default empty value: 1 2 # / 3 0 4
  // / # 5 0.
  EXPECT_EQ("1 2 . 3 . 4 . 5 .", labels(r.puzzle));
  EXPECT_EQ(std::vector<std::string>{"Tiny"}, r.puzzle.titles);
  EXPECT_FALSE(r.puzzle.diagramless);
  EXPECT_FALSE(r.puzzle.barred);
  // These clues give no cells, so their first square stays at -1. settle_first_squares skips
  // negative columns; without that, the step to 0-based numbers would turn the mark into -2.
  EXPECT_EQ((std::vector<std::string>{"1|Ay bee||-1,-1", "3|Sea dee ee||-1,-1", "5|Ef gee||-1,-1"}),
            shown(r.puzzle.across));
  EXPECT_EQ((std::vector<std::string>{"1|Ay sea||-1,-1", "2|Bee dee ef||-1,-1", "4|Ee gee||-1,-1"}),
            shown(r.puzzle.down));
  EXPECT_EQ(0, r.puzzle.left_out_clues);
}

// One square of a 1 x 1 puzzle, with the file's block and empty values. A label on a block stays in
// the description: the layer reads labels and letters of white squares only.
TEST(DescribeIpuz, ReadsEachKindOfSquare) {
  struct Case {
    const char* settings;  // members added to the file
    const char* puzzle_cell;
    const char* solution_cell;  // nullptr: the file has no solution
    const char* want;           // drawn square, then its label
  } cases[] = {
      {"", R"("#")", R"("#")", "#/ ."},
      {"", "null", "null", "#/ ."},                  // no square here (a shaped grid)
      {"", "0", R"("A")", "A/ ."},                   // the empty value, as a number
      {"", R"("0")", R"("A")", "A/ ."},              // ... and as text: compared by their text
      {R"("empty": "0")", "0", R"("A")", "A/ ."},
      {R"("empty": "_")", R"("_")", R"("A")", "A/ ."},
      {R"("empty": ":")", R"(":")", R"("A")", "A/ ."},
      {R"("empty": "_")", "0", R"("A")", "A/ 0"},    // another file's empty value is a label
      {"", "7", R"("a")", "A/ 7"},
      {"", R"("12")", R"("A")", "A/ 12"},
      {"", R"("2-3")", R"("A")", "A/ 2-3"},
      {"", R"("•")", R"("A")", "A/ •"},
      {"", "1.5", R"("A")", "A/ 1.5"},               // numbers keep their written text
      {"", "1E2", R"("A")", "A/ 1E2"},
      {"", "123456789012345678901234567890", R"("A")", "A/ 123456789012345678901234567890"},
      {"", R"({"cell": 7, "style": {"shapebg": "circle"}})", R"("A")", "A/ 7"},
      {"", R"({"cell": 0, "value": "F"})", R"("F")", "F/ ."},
      {"", R"({"cell": "#"})", R"("A")", "#/ ."},
      {"", R"({"style": {}})", R"("A")", "A/ ."},   // an object without a label
      {"", "true", R"("A")", "A/ ."},
      {"", "[1]", R"("A")", "A/ ."},
      {R"("block": "*")", R"("*")", R"("A")", "#/ ."},
      {R"("block": "*")", R"("#")", R"("A")", "A/ #"},  // '#' is a label when it is not the block value
      {R"("block": 0, "empty": "_")", R"("0")", R"("A")", "#/ ."},
      // The solution grid shows blocks too: a diagramless puzzle's are only there.
      {"", "0", R"("#")", "#/ ."},
      {"", "5", "null", "#/ 5"},
      // Solution letters: the first character, upper case, its base letter; a space otherwise.
      {"", "0", R"("HEART")", "H/ ."},
      {"", "0", R"({"value": "h", "cell": 1})", "H/ ."},
      {"", "0", R"({"cell": 1})", " / ."},
      {"", "0", R"("é")", "E/ ."},
      {"", "0", R"("1")", " / ."},
      {"", "0", R"("$")", " / ."},
      {"", "0", "7", " / ."},
      {"", "0", R"("")", " / ."},
      {"", "0", "true", " / ."},
      {"", "0", nullptr, " / ."},  // no solution: a locked puzzle's spaces
      {R"("solution": null)", "0", nullptr, " / ."},
  };
  // Values are compared as text, so a block value of 0 matches a cell "0". A cell whose value has
  // no text form, such as true or [1], leaves the square white and unlabelled. The solution is
  // read second and can turn a white square into a block, but a letter in it never turns a block
  // white: {"cell": "#"} with "A" stays '#', and 5 with null is '#' yet keeps its label.
  for (const Case& c : cases) {
    // The null pointer is replaced by words first, because adding it to a std::string would be
    // undefined behaviour.
    SCOPED_TRACE(std::string(c.settings) + " puzzle " + c.puzzle_cell + " solution " +
                 (c.solution_cell ? c.solution_cell : "(none)"));
    Ipuz f;
    // The grid shrinks to one square, so the dimensions must shrink with it or each case would end
    // in the size refusal.
    f.dimensions = R"({"width": 1, "height": 1})";
    f.puzzle = "[["s + c.puzzle_cell + "]]";
    f.solution = c.solution_cell ? "[["s + c.solution_cell + "]]" : "";
    f.more = c.settings;
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status) << r.err;
    // Drawing and labels are joined by one space, so "A/ 7" is a white square with letter A and
    // label 7, and " / ." is a white square with neither.
    EXPECT_EQ(c.want, drawn(r.puzzle) + " " + labels(r.puzzle));
  }
}

TEST(DescribeIpuz, ReadsTheKind) {
  struct Case {
    const char* kind;
    bool diagramless;
  } cases[] = {
      {R"(["http://ipuz.org/crossword#1"])", false},
      {R"(["http://ipuz.org/crossword/crypticcrossword#1"])", false},
      {R"(["http://ipuz.org/crossword/diagramless#1"])", true},
      {R"(["http://ipuz.org/crossword#1", "http://example.com/diagramless"])", true},
      {R"(["http://example.com/other", "https://ipuz.org/crossword#1"])", false},
      {R"("http://ipuz.org/crossword#1")", false},  // one kind given as a string
  };
  // Both flags are gathered over the whole list, independently of each other. A crossword URI may
  // stand anywhere in it, and the word "diagramless" counts even in a URI that is not an ipuz one,
  // as in the fourth case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Ipuz f;
    f.kind = c.kind;
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.diagramless, r.puzzle.diagramless);
  }
}

TEST(DescribeIpuz, ReadsEachShapeOfClue) {
  struct Case {
    const char* clue;  // one entry of the Across list
    // No kept clue can show as "", since shown() writes its bars and coordinates even for an empty
    // text, so "" is free to mean a dropped one.
    const char* want;  // shown(), or "" when the clue is counted as dropped
  } cases[] = {
      {R"([1, "One"])", "1|One||-1,-1"},
      {R"(["1-3", "Long one"])", "1-3|Long one||-1,-1"},
      {R"([1, "One", "extra"])", "1|One||-1,-1"},
      {R"([null, "No number"])", "|No number||-1,-1"},
      {R"(["Plain text"])", ""},
      {R"("A clue without a number")", "|A clue without a number||-1,-1"},
      {R"({"number": 5, "clue": "Five", "enumeration": "2,3"})", "5|Five|2,3|-1,-1"},
      {R"({"number": "5", "clue": "Five", "enumeration": 5})", "5|Five|5|-1,-1"},
      {R"({"numbers": [7, 8], "clue": "Seven"})", "7|Seven||-1,-1"},
      {R"({"number": 9, "numbers": [7, 8], "label": "L", "clue": "Nine"})", "9|Nine||-1,-1"},
      {R"({"label": "4", "clue": "Labelled"})", "4|Labelled||-1,-1"},
      {R"({"number": "•", "clue": "Bullet", "cells": [[3, 2], [3, 3]]})", "•|Bullet||1,2"},
      {R"({"clue": "By cells", "cells": [[2, 1], [3, 1]], "cells": [[1, 1]]})", "|By cells||0,1"},
      {R"({"number": 1, "clue": "Outside", "cells": [[200, 1]]})", "1|Outside||0,199"},  // the layer's to leave out
      {R"({"number": 1, "clue": "Far outside", "cells": [[99999999999999999999, 1]]})", "1|Far outside||-1,-1"},
      {R"({"number": 1, "clue": "Negative", "cells": [[-1, 1]]})", "1|Negative||-1,-1"},
      {R"({"number": 1, "clue": "Fraction", "cells": [[1.5, 1]]})", "1|Fraction||-1,-1"},
      {R"({"number": 1, "clue": "Half a square", "cells": [[1]]})", "1|Half a square||-1,-1"},
      {R"({"number": 1, "clue": "First", "clue": "Second"})", "1|First||-1,-1"},
      {R"({"number": 123456789012345678901234567890, "clue": "Long"})", "123456789012345678901234567890|Long||-1,-1"},
      {R"({"number": 1, "clue": " <i>Italic</i>  &amp;\n<b>bold</b> "})", "1|Italic & bold||-1,-1"},
      {R"({"number": 1, "clue": "Curly \u2019quote\u2019 and caf\u00e9"})", "1|Curly \x92quote\x92 and caf\xE9||-1,-1"},
      {R"({"number": 1, "clue": "", "enumeration": ""})", "1|||-1,-1"},
      {R"({"number": 1, "extra": {"clue": "not this", "cells": [[0, 0]]}, "clue": "Nested"})", "1|Nested||-1,-1"},
      {R"({"number": 1})", ""},
      {R"({"number": 1, "clue": 5})", ""},
      {R"({"number": 1, "clue": ["text"]})", ""},
      {R"([1])", ""},
      {R"([1, 2])", ""},
      {R"(5)", ""},
      {R"(null)", ""},
      {R"(true)", ""},
      {R"([])", ""},
      {R"({})", ""},
  };
  // A "number" wins over "numbers" and "label", and "numbers" alone gives its first entry.
  // Repeated members count once, the first: "cells" [[2, 1], [3, 1]] followed by [[1, 1]] gives
  // column 2, row 1, shown as "0,1". A coordinate that is negative, fractional, missing or too
  // long for an integer costs the clue its square but not its place in the list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clue);
    Ipuz f;
    // There is no Down list here: one of the two is enough for the file to be accepted.
    f.clues = "{\"Across\": ["s + c.clue + "]}";
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status) << r.err;
    // What decides is whether there is a text, not whether it says anything: "clue": "" is kept
    // with an empty text, while a missing or non-string "clue" drops the entry. A bare string is a
    // clue without a number, but the same string alone in a list is dropped.
    if (*c.want == '\0') {
      EXPECT_TRUE(r.puzzle.across.empty());
      EXPECT_EQ(1, r.puzzle.left_out_clues);
    } else {
      ASSERT_EQ(1u, r.puzzle.across.size());
      EXPECT_EQ(c.want, shown(r.puzzle.across[0]));
      EXPECT_EQ(0, r.puzzle.left_out_clues);
    }
  }
}

TEST(DescribeIpuz, CountsClueCellsFromZeroWhenAnyClueUsesZero) {
  struct Case {
    const char* what;
    const char* clues;
    // Only Across is compared. The Down and Diagonal lists are there for the effect their zeros
    // have on the Across coordinates.
    std::vector<std::string> across;
  } cases[] = {
      {"from 1", R"({"Across": [{"number": 3, "clue": "c", "cells": [[1, 2], [2, 2]]}]})", {"3|c||1,0"}},
      {"a 0 in another clue's later square",
       R"({"Across": [{"number": 3, "clue": "c", "cells": [[1, 2]]}, {"clue": "d", "cells": [[1, 1], [0, 1]]}]})",
       {"3|c||2,1", "|d||1,1"}},
      {"a 0 in the Down list",
       R"({"Across": [{"number": 3, "clue": "c", "cells": [[1, 1]]}], "Down": [{"clue": "d", "cells": [[0, 0]]}]})",
       {"3|c||1,1"}},
      {"a 0 in a list of another direction",
       R"({"Across": [{"number": 3, "clue": "c", "cells": [[1, 1]]}], "Diagonal": [{"clue": "d", "cells": [[0, 0]]}]})",
       {"3|c||1,1"}},
      {"0 as a clue number is no coordinate", R"({"Across": [{"number": 0, "clue": "c", "cells": [[1, 1]]}]})",
       {"0|c||0,0"}},
      {"3 is outside a 0-based 3 x 3 grid: the layer's to leave out", R"({"Across": [{"clue": "c", "cells": [[3, 0]]}]})",
       {"|c||0,3"}},
  };
  // One base holds for the whole file, and it is known only after the last clue is read, so the
  // shift is made after parsing. Cell [1, 2] is column 1, row 2: counted from 1 it becomes "1,0",
  // but with a 0 in any other clue's cells it stays as it is and shows as "2,1".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ipuz f;
    f.clues = c.clues;
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.across, shown(r.puzzle.across));
  }
}

TEST(DescribeIpuz, ReadsAcrossAndDownListsByName) {
  struct Case {
    const char* clues;
    std::vector<std::string> across;
    std::vector<std::string> down;
    // Entries that are no clue in an Across or Down list, like 7 and null, count here. Those in
    // other lists do not.
    int dropped;
  } cases[] = {
      {R"({"across": [[1, "a"]], "DOWN": [[2, "d"]]})", {"1|a||-1,-1"}, {"2|d||-1,-1"}, 0},
      {R"({"Down:Vertical": [[2, "d"]], "Across:Horizontal": [[1, "a"]]})", {"1|a||-1,-1"}, {"2|d||-1,-1"}, 0},
      {R"({"Across": [[1, "a"]]})", {"1|a||-1,-1"}, {}, 0},
      {R"({"Down": [[2, "d"]]})", {}, {"2|d||-1,-1"}, 0},
      {R"({"Across": [[1, "a"]], "Across:More": [[3, "b"]]})", {"1|a||-1,-1", "3|b||-1,-1"}, {}, 0},
      // Other lists are ignored, clues of any shape in them included.
      {R"({"Across": [[1, "a"]], "Diagonal:Southeast": [["A", "x"], 5], "Colors": {"red": 1}})", {"1|a||-1,-1"}, {}, 0},
      {R"({"Across": [[1, "a"], 7, null]})", {"1|a||-1,-1"}, {}, 2},
      // Only the first "clues" member counts.
      {R"({"Across": [[1, "a"]]}, "clues": {"Down": [[2, "d"]]})", {"1|a||-1,-1"}, {}, 0},
  };
  // List names match in any letter case and may go on after a colon. Two lists of the same
  // direction are joined in file order, so "Across" and "Across:More" give clues 1 and 3 in one
  // list.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clues);
    Ipuz f;
    // The text goes in unchanged, which lets the last case close the "clues" object early and add
    // a second "clues" member after it.
    f.clues = c.clues;
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.across, shown(r.puzzle.across));
    EXPECT_EQ(c.down, shown(r.puzzle.down));
    EXPECT_EQ(c.dropped, r.puzzle.left_out_clues);
  }
}

// A clue with the label and first square of an earlier one in its list can only be left out by
// the writer; it is counted as left out at once. The warning counts the same clues either way.
TEST(DescribeIpuz, CountsRepeatedCluesAsLeftOut) {
  Ipuz f;
  f.clues = R"({"Across": [[1, "a"], [1, "again"], {"number": 1, "clue": "by its square", "cells": [[1, 1]]},
                           "x", "y", [3, "c"], {"number": 1, "clue": "and again", "cells": [[1, 1]]}],
                "Down": [[1, "d"], [1, "down again"]]})";
  const Described r = describe(f.json());
  ASSERT_EQ(0, r.status) << r.err;
  // A repeat must match in both label and first square. "by its square" has label 1 like "a" but
  // starts at 0,0 instead of -1,-1, so it stays in the description. "y" goes because it matches
  // "x": both have no label and no square.
  EXPECT_EQ((std::vector<std::string>{"1|a||-1,-1", "1|by its square||0,0", "|x||-1,-1", "3|c||-1,-1"}),
            shown(r.puzzle.across));
  // Across and Down are compared separately, so label 1 is kept once in each list.
  EXPECT_EQ((std::vector<std::string>{"1|d||-1,-1"}), shown(r.puzzle.down));
  // These are "again", "y", "and again" and "down again". The later step leaves out "by its
  // square" and "x" as well, which makes the 6 of the message.
  EXPECT_EQ(4, r.puzzle.left_out_clues);

  // Left out: "again", "by its square" (1 across is taken), "x", "y", "and again", "down again".
  EXPECT_EQ("6 clues could not be placed in the grid and were left out.\n", convert(describe_ipuz, f.json()).messages);
}

TEST(DescribeIpuz, TakesTitleAndNotes) {
  struct Case {
    std::string more;
    const char* title;
    const char* notes;
  } cases[] = {
      {R"("title": "<b>Big</b> &amp; bold", "author": "Ann", "copyright": "© 2024")", "Big & bold",
       "Ann, \xA9 2024"},
      {R"("author": "Ann")", "base", "Ann"},
      {R"("title": "<i></i> ", "copyright": "(c) K")", "base", "(c) K"},
      {R"("title": 7, "author": "", "copyright": "")", "base", ""},
      {R"("title": "First", "title": "Second")", "First", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.more);
    Ipuz f;
    f.more = c.more;
    const Conversion r = convert(describe_ipuz, f.json());
    ASSERT_TRUE(r.ok) << r.messages;
    EXPECT_EQ(c.title, r.record.title);
    EXPECT_EQ(c.notes, r.record.notes);
  }
  // With no title at all, the record takes its title from the name given to convert: the
  // directories are cut off and the rest is converted to the record's single-byte characters, é
  // becoming \xE9.
  Ipuz untitled;
  untitled.more = "";
  EXPECT_EQ("Caf\xE9 puzzle", convert(describe_ipuz, untitled.json(), "some/dir/Café puzzle").record.title);
}

TEST(DescribeIpuz, NotesBarsFromCellStyles) {
  struct Case {
    const char* cell;
    const char* more;
    bool barred;
  } cases[] = {
      {R"({"cell": 1, "style": {"barred": "L"}})", "", true},
      {R"({"cell": 1, "style": {"barred": ""}})", "", false},
      {R"({"cell": 1, "style": {"shapebg": "circle"}})", "", false},
      {R"({"cell": 1, "style": "heavy"})", R"("styles": {"heavy": {"barred": "TL"}})", true},
      {R"({"cell": 1, "style": "heavy"})", R"("styles": {"light": {"barred": "TL"}})", false},
  };
  // The flag needs a "barred" text that is not empty, in the cell's own style or in the one it
  // names. A name that "styles" lacks counts as no style and does not refuse the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Ipuz f;
    // Only the first square changes; the rest is the default grid, so the size still fits 3 x 3.
    f.puzzle = "[["s + c.cell + R"(, 2, "#"], [3, 0, 4], ["#", 5, 0]])";
    f.more = c.more;
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.barred, r.puzzle.barred);
  }
}

TEST(DescribeIpuz, AcceptsTheIpuzWrapping) {
  const std::string json = Ipuz{}.json();
  // The json text ends in a line feed, so the closing bracket stands on a line of its own. The
  // last form has spaces on both sides of the ';', which needs a second trim after the ';' is
  // taken off, or the text would not end in ')'.
  for (const std::string& file : {"ipuz(" + json + ")", " \n ipuz(" + json + ");\n", "ipuz(" + json + ") ; "}) {
    SCOPED_TRACE(file.substr(0, 12));
    const Described r = describe(file);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("AB#/CDE/#FG/", drawn(r.puzzle));
  }
  // The byte-order mark is the layer's to skip.
  EXPECT_TRUE(convert(describe_ipuz, "\xEF\xBB\xBF" + json).ok);
}

TEST(DescribeIpuz, RefusesWhatIsNotAnIpuzCrossword) {
  // Without a line feed, because each case adds its own detail and the final "\n". The size
  // message has no detail and is complete as it stands.
  const std::string not_ipuz = "This probably isn't an ipuz file: ";
  const std::string size = "Puzzle size out of range. Aborting\n";
  // Gives the JSON of the default puzzle after one change. Everything else stays valid, so the
  // refusal can only come from that change; this matters for the size cases, since the kind and
  // the clue lists are checked before the dimensions.
  const auto with = [](auto change) {
    Ipuz f;
    change(f);
    return f.json();
  };
  struct Case {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"empty file", "", not_ipuz + "bad JSON at line 1, column 1 (no JSON value)\n"},
      {"not JSON", "<html>", not_ipuz + "bad JSON at line 1, column 1 (not a JSON value)\n"},
      {"trailing comma", R"({"kind": ["x"],})", not_ipuz + "bad JSON at line 1, column 16 (a member name is missing)\n"},
      {"trailing comma in an array", "{\"a\": [1,\n 2,\n]}",
       not_ipuz + "bad JSON at line 3, column 1 (not a JSON value)\n"},
      {"columns count characters", "{\"é\": \"é\" x}",
       not_ipuz + "bad JSON at line 1, column 11 (a ',' or '}' is missing after an object member)\n"},
      {"comment", "{} // note", not_ipuz + "bad JSON at line 1, column 4 (more after the JSON value)\n"},
      {"NaN", R"({"a": NaN})", not_ipuz + "bad JSON at line 1, column 7 (not a JSON value)\n"},
      {"single quotes", "{'a': 1}", not_ipuz + "bad JSON at line 1, column 2 (a member name is missing)\n"},
      {"invalid UTF-8", "{\"title\": \"caf\xE9\"}",
       not_ipuz + "bad JSON at line 1, column 15 (a string is not valid UTF-8)\n"},
      {"control character in a string", "{\"title\": \"a\tb\"}",
       not_ipuz + "bad JSON at line 1, column 13 (a bad escape or a control character in a string)\n"},
      {"unclosed string", "{\"title\": \"abc", not_ipuz + "bad JSON at line 1, column 15 (a string is not closed)\n"},
      {"NUL after the value", "{}\0{}"s, not_ipuz + "bad JSON at line 1, column 3 (a NUL byte)\n"},
      {"wrapping not closed", "ipuz({}", not_ipuz + "ipuz( is not closed by )\n"},
      {"two values", "{} {}", not_ipuz + "bad JSON at line 1, column 4 (more after the JSON value)\n"},
      {"array", "[1, 2]", not_ipuz + "the JSON value is not an object\n"},
      {"string", R"("ipuz")", not_ipuz + "the JSON value is not an object\n"},
      {"no kind", with([](Ipuz& f) { f.kind = ""; }), not_ipuz + "no kind given\n"},
      {"kind of null", with([](Ipuz& f) { f.kind = "null"; }), not_ipuz + "no kind given\n"},
      {"sudoku", with([](Ipuz& f) { f.kind = R"(["http://ipuz.org/sudoku#1"])"; }),
       not_ipuz + "its kind is not crossword\n"},
      {"kind of a name", with([](Ipuz& f) { f.kind = R"("Arthur Wynne")"; }), not_ipuz + "its kind is not crossword\n"},
      {"no clues", with([](Ipuz& f) { f.clues = ""; }), not_ipuz + "no Across or Down clue list\n"},
      {"other lists only", with([](Ipuz& f) { f.clues = R"({"Diagonal": [[1, "x"]]})"; }),
       not_ipuz + "no Across or Down clue list\n"},
      {"Across not a list", with([](Ipuz& f) { f.clues = R"({"Across": {"1": "x"}})"; }),
       not_ipuz + "no Across or Down clue list\n"},
      {"clues a list", with([](Ipuz& f) { f.clues = R"([{"Across": [[1, "x"]]}])"; }),
       not_ipuz + "no Across or Down clue list\n"},
      {"no dimensions", with([](Ipuz& f) { f.dimensions = ""; }), size},
      {"width 0", with([](Ipuz& f) { f.dimensions = R"({"width": 0, "height": 3})"; }), size},
      {"width 101", with([](Ipuz& f) { f.dimensions = R"({"width": 101, "height": 3})"; }), size},
      {"height -3", with([](Ipuz& f) { f.dimensions = R"({"width": 3, "height": -3})"; }), size},
      {"height 15.5", with([](Ipuz& f) { f.dimensions = R"({"width": 3, "height": 15.5})"; }), size},
      {"height 3.0", with([](Ipuz& f) { f.dimensions = R"({"width": 3, "height": 3.0})"; }), size},
      {"width as text", with([](Ipuz& f) { f.dimensions = R"({"width": "3", "height": 3})"; }), size},
      {"width 1e400", with([](Ipuz& f) { f.dimensions = R"({"width": 1e400, "height": 3})"; }),
       not_ipuz + "bad JSON at line 3, column 25 (a number too large)\n"},
      {"width 2^64", with([](Ipuz& f) { f.dimensions = R"({"width": 18446744073709551619, "height": 3})"; }), size},
      {"no height", with([](Ipuz& f) { f.dimensions = R"({"width": 3})"; }), size},
      {"no puzzle grid", with([](Ipuz& f) { f.puzzle = ""; }), size},
      {"puzzle one row short", with([](Ipuz& f) { f.puzzle = R"([[1, 2, "#"], [3, 0, 4]])"; }), size},
      {"puzzle row one square short", with([](Ipuz& f) { f.puzzle = R"([[1, 2, "#"], [3, 0, 4], ["#", 5]])"; }), size},
      {"puzzle row one square long", with([](Ipuz& f) { f.puzzle = R"([[1, 2, "#"], [3, 0, 4, 0], ["#", 5, 0]])"; }),
       size},
      {"puzzle row not a list", with([](Ipuz& f) { f.puzzle = R"([[1, 2, "#"], "abc", ["#", 5, 0]])"; }), size},
      {"puzzle a string", with([](Ipuz& f) { f.puzzle = R"("12#30##50")"; }), size},
      {"solution one row short", with([](Ipuz& f) { f.solution = R"([["A", "B", "#"], ["C", "D", "E"]])"; }), size},
  };
  // Columns count characters, not bytes: in the case with two é the stray x is the 13th byte but
  // column 11. The NUL case needs the s suffix, as a plain literal would end at the NUL; the
  // parser accepts the "{}" before it, and only the comparison of where it stopped with the text's
  // length refuses the file. The width 18446744073709551619 is 2^64 + 3, which would pass as a
  // valid 3 if it were cut to 64 bits; it is not a 64-bit integer, so it is read as 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described r = describe(c.file);
    EXPECT_EQ(-1, r.status);
    EXPECT_EQ(c.message, r.err);
  }
}

TEST(DescribeIpuz, SurvivesHostileFiles) {
  const std::string too_deep = "This probably isn't an ipuz file: JSON nested more than 64 levels deep at ";
  {
    // The 65th bracket opens one level too many and is the position reported. The text never
    // closes its brackets, so this message also shows that parsing stopped there and did not run
    // on to the end.
    const Described r = describe(std::string(1'000'000, '['));
    EXPECT_EQ(-1, r.status);
    EXPECT_EQ(too_deep + "line 1, column 65\n", r.err);
  }
  {
    // The same limit inside a clue list. The "kind" array is closed again by then, so only the
    // root object and "clues" are open when the Across value starts.
    std::string nested = "{\"kind\": [\"http://ipuz.org/crossword#1\"], \"clues\": {\"Across\": ";
    // Levels 1 and 2 are open; each "[{"a": opens two more: the 65th is the 32nd one's '['.
    const std::size_t column = nested.size() + 31 * 6 + 1;
    // Each round adds six characters and two levels. After 31 rounds 2 + 62 = 64 levels are open,
    // which is still allowed, and the next '[' is refused.
    for (int i = 0; i < 100'000; ++i) nested += "[{\"a\":";
    const Described r = describe(nested);
    EXPECT_EQ(-1, r.status);
    EXPECT_EQ(too_deep + "line 1, column " + std::to_string(column) + "\n", r.err);
  }
  {
    std::string deepest = "{\"a\": ";
    // The object is level 1 and the loop adds 63 arrays, exactly the 64 allowed. The refusal for a
    // missing kind then proves that the parse itself went through.
    for (int i = 1; i < MAX_IPUZ_DEPTH; ++i) deepest += "[";
    deepest += std::string(MAX_IPUZ_DEPTH - 1, ']') + "}";
    EXPECT_EQ("This probably isn't an ipuz file: no kind given\n", describe(deepest).err);
  }
  {
    // Long texts and long lists are only text.
    Ipuz f;
    const std::string long_title(4'000'000, 'x');
    f.more = "\"title\": \"" + long_title + "\"";
    f.clues = "{\"Across\": [";
    // The labels must all differ: clues with the same label and no square would be counted as
    // repeats and left out, and the size check below would fail.
    for (int i = 0; i < 100'000; ++i) f.clues += (i ? ", [\""s : "[\""s) + std::to_string(i) + "\", \"c\"]";
    f.clues += "]}";
    const Described r = describe(f.json());
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(std::vector<std::string>{long_title}, r.puzzle.titles);
    EXPECT_EQ(100'000u, r.puzzle.across.size());
  }
  // Every cut of a good file is refused in one line or still describes a puzzle.
  const std::string file = "ipuz(" + Ipuz{}.json() + ")";
  for (std::size_t n = 0; n < file.size(); ++n) {
    const Described r = describe(file.substr(0, n));
    ASSERT_EQ(-1, r.status) << n;
    // One line feed means one message: a refusal is reported once, with nothing before or after
    // it.
    ASSERT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << n;
  }
}

// Through the database writer: the squares, numbers and clue entries of the small puzzle.
TEST(ImportIpuz, WritesTheSmallPuzzle) {
  const Conversion r = convert(describe_ipuz, Ipuz{}.json());
  ASSERT_TRUE(r.ok) << r.messages;
  EXPECT_EQ("", r.messages);
  ASSERT_EQ("", r.reason);
  const CrosswordDb& db = r.record;
  EXPECT_EQ("Tiny", db.title);
  EXPECT_EQ("Ann, (c) Kestrel", db.notes);
  EXPECT_EQ(3, db.width);
  EXPECT_EQ(3, db.height);
  // One byte per square, row by row: the clue number, \x00 for a white square without one, \xFF
  // for a block. The s suffix keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ("\x01\x02\xFF\x03\x00\x04\xFF\x05\x00"s, db.numbers);
  // Blocks are zero bytes here, not the \xFF used for them in the numbers.
  EXPECT_EQ("AB\0CDE\0FG"s, db.solution);
  // Across entries are listed before Down ones. Each entry has its number twice, as a field and at
  // the head of its text together with the direction, as in "1 1A. Ay bee".
  std::vector<std::string> entries;
  for (const ClueEntry& e : db.across) entries.push_back(std::to_string(e.number) + " " + std::string(e.text));
  for (const ClueEntry& e : db.down) entries.push_back(std::to_string(e.number) + " " + std::string(e.text));
  EXPECT_EQ((std::vector<std::string>{"1 1A. Ay bee", "3 3A. Sea dee ee", "5 5A. Ef gee", "1 1D. Ay sea",
                                      "2 2D. Bee dee ef", "4 4D. Ee gee"}),
            entries);
}

}  // namespace

namespace {

// Circles and shading come from a cell's style, given in the cell or named in "styles"; only white
// squares count. Solutions of several characters are rebus squares.
TEST(DescribeIpuz, CountsWhatTheHandheldCannotShow) {
  struct Case {
    const char* what;
    // An empty string in these three fields keeps the default puzzle's member, whereas an empty
    // field in Ipuz itself leaves the member out.
    std::string puzzle;
    std::string solution;
    std::string more;
    int circled;
    int shaded;
    int several_letters;
    // Has a default so that only the row about squares without a letter needs to give it.
    int no_letter = 0;
  } cases[] = {
      {"circles in the cells", R"([[{"cell": 1, "style": {"shapebg": "circle"}}, 2, "#"],
        [3, {"cell": 0, "style": {"shapebg": "circle", "highlight": true}}, 4], ["#", 5, 0]])", "", "", 2, 1, 0},
      {"styles by name", R"([[{"cell": 1, "style": "ring"}, {"cell": 2, "style": "grey"}, "#"],
        [3, {"cell": 0, "style": "plain"}, {"cell": 4, "style": "missing"}], ["#", 5, {"cell": 0, "style": "bg"}]])",
       "", R"("styles": {"ring": {"shapebg": "circle"}, "grey": {"color": "C0C0C0"}, "plain": {"color": "#FFFFFF"},
        "bg": {"colorbg": "ff0000"}})",
       1, 2, 0},
      {"not shaded", R"([[{"cell": 1, "style": {"highlight": false, "color": "fff", "shapebg": "square"}}, 2, "#"],
        [3, 0, 4], ["#", 5, 0]])", "", "", 0, 0, 0},
      {"a styled block counts none", R"([[1, 2, {"cell": "#", "style": {"shapebg": "circle", "color": "000"}}],
        [3, 0, 4], ["#", 5, 0]])", "", "", 0, 0, 0},
      {"rebus squares", "", R"([["AB", "B", "#"], ["C", "\u00c9T\u00c9", "E"], ["#", "F", "\u00c9"]])", "", 0, 0, 2},
      {"a named base style counts", R"([[{"cell": 1, "style": {"named": "ring"}}, 2, "#"],
        [3, {"cell": 0, "style": {"named": "loop"}}, 4], ["#", 5, 0]])", "",
       R"("styles": {"ring": {"shapebg": "circle"}, "loop": {"named": "loop"}})", 1, 0, 0},
      {"squares without a letter A to Z", "", R"([["3RD", 7, "#"], ["C", "0", "e\u0301"], ["#", "$", " "]])", "", 0, 0, 0, 3},
  };
  // A square can count in two columns: the first case has two circles, one of them also
  // highlighted, hence 2 and 1. White colours and unknown style names count nothing. The "loop"
  // style names itself, and following it ends after MAX_NAMED_STYLES steps. A lone É is one
  // character although it takes two bytes, so only "AB" and "ÉTÉ" are rebus squares. In the last
  // case "3RD", 7 and "$" count, while "0" is the empty value and the space is not counted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ipuz ipuz;
    if (!c.puzzle.empty()) ipuz.puzzle = c.puzzle;
    if (!c.solution.empty()) ipuz.solution = c.solution;
    if (!c.more.empty()) ipuz.more = c.more;
    const Described r = describe(ipuz.json());
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.circled, r.puzzle.losses.circled);
    EXPECT_EQ(c.shaded, r.puzzle.losses.shaded);
    EXPECT_EQ(c.several_letters, r.puzzle.losses.several_letters);
    EXPECT_EQ(c.no_letter, r.puzzle.losses.no_letter);
  }
}

// The intro, else the notes, are the instructions that take the notes line.
TEST(DescribeIpuz, IntroThenNotesAreTheInstructions) {
  struct Case {
    std::string more;
    const char* notes;
  } cases[] = {
      {R"("author": "Ann", "intro": "Read the <b>circles</b>.", "notes": "Notes")", "Read the circles."},
      {R"("author": "Ann", "intro": " ", "notes": "Notes")", "Notes"},
      {R"("author": "Ann", "notes": "Notes", "intro": 1)", "Notes"},
      {R"("author": "Ann", "copyright": "(c) Kestrel")", "Ann, (c) Kestrel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.more);
    Ipuz ipuz;
    ipuz.more = c.more;
    const Conversion conversion = convert(describe_ipuz, ipuz.json());
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ(c.notes, conversion.record.notes);
  }
}

}  // namespace
