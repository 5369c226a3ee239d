/*
 * Checks describe_nyt through small JSON files built from one 3 x 3 crossword. A case replaces
 * pieces of the Nyt struct, and body_file or page_file joins them into one of the two shapes the
 * importer reads. The file then goes through convert, whose record and messages show what the
 * handheld gets, and in some tests also straight through describe_nyt, to see the squares
 * themselves. Refusals are tested with whole files, most of them written out by hand.
 */
#include "importers/json/import_nyt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "described_support.h"

namespace {

// A 3 x 3 crossword, CAT / A#O / BEE, as the web player's JSON gives it: the cells, the clues (1A,
// 3A, 1D, 2D) and the lists that order them, each a piece of JSON a case may replace.
struct Nyt {
  // Row by row, so index 4 is the block in the middle. The clues and the cases point at squares by
  // these indexes.
  std::vector<std::string> cells = {
      R"({"answer": "C", "label": "1", "type": 1})", R"({"answer": "A", "type": 1})",
      R"({"answer": "T", "label": "2", "type": 1})", R"({"answer": "A", "type": 1})",
      "{}",
      R"({"answer": "O", "type": 1})",
      R"({"answer": "B", "label": "3", "type": 1})", R"({"answer": "E", "type": 1})",
      R"({"answer": "E", "type": 1})"};
  // The lists name these by position, 0 to 3. page_file edits them as text, so each needs "text"
  // as its last member, and the spacing after the colons and commas must stay as it is.
  std::vector<std::string> clues = {
      R"({"cells": [0, 1, 2], "direction": "Across", "label": "1", "text": [{"plain": "Pet"}]})",
      R"({"cells": [6, 7, 8], "direction": "Across", "label": "3", "text": [{"plain": "Buzzer"}]})",
      R"({"cells": [0, 3, 6], "direction": "Down", "label": "1", "text": [{"plain": "Taxi"}]})",
      R"({"cells": [2, 5, 8], "direction": "Down", "label": "2", "text": [{"plain": "Foot"}]})"};
  // An empty string makes body_file leave "clueLists" out. page_file writes the member regardless,
  // so it needs a list here to stay valid JSON.
  std::string lists = R"([{"name": "Across", "clues": [0, 1]}, {"name": "Down", "clues": [2, 3]}])";
  std::string puzzle_more;  // more members of the puzzle object
  std::string top_more = R"("constructors": ["Ann Author"], "copyright": "2024", "publicationDate": "2024-05-06")";
};

std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += (text.empty() ? "" : ", ") + v;
  return text;
}

// The puzzle as body[0], its texts at the top level.
std::string body_file(const Nyt& n) {
  // The sides stay 3 and 3 whatever the cells are, so a case that adds a cell makes a file of the
  // wrong size.
  std::string puzzle = R"({"dimensions": {"height": 3, "width": 3}, "cells": [)" + joined(n.cells) + R"(], "clues": [)" +
                       joined(n.clues) + "]";
  if (!n.lists.empty()) puzzle += R"(, "clueLists": )" + n.lists;
  if (!n.puzzle_more.empty()) puzzle += ", " + n.puzzle_more;
  return R"({"body": [)" + puzzle + "}]" + (n.top_more.empty() ? "" : ", " + n.top_more) + "}";
}

// The same puzzle as a decoded page holds it: its texts under "meta", the size as column and row
// counts, blocks of type 0, a clue's text one string, no directions.
std::string page_file(const Nyt& n) {
  std::vector<std::string> cells = n.cells;
  for (std::string& cell : cells) {
    // Only a cell written exactly "{}" is changed; a block written otherwise stays as the case
    // gave it.
    if (cell == "{}") cell = R"({"type": 0})";
  }
  std::vector<std::string> clues;
  for (const std::string& clue : n.clues) {
    // The text searched for is 19 characters long, which is the 19 used below to step over it.
    // What stands between it and the next "}]" is the bare string, and the added "}" closes the
    // clue again: "text": [{"plain": "Pet"}]} becomes "text": "Pet"}.
    const std::size_t text = clue.find(R"("text": [{"plain": )");
    const std::size_t end = clue.find("}]", text);
    std::string page = clue.substr(0, text) + R"("text": )" + clue.substr(text + 19, end - text - 19) + "}";
    const std::size_t direction = page.find(R"("direction": )");
    // Erases the name, the value and the ", " after it, so another member must follow the
    // direction. For "direction": "Across", that is 13 + 8 + 2 = 23 characters. Without a
    // direction in the page, the clue's way has to come from its list.
    if (direction != std::string::npos) page.erase(direction, page.find(',', direction) + 2 - direction);
    clues.push_back(page);
  }
  return R"({"gamePageData": {"meta": {)" + n.top_more + R"(}, "dimensions": {"columnCount": 3, "rowCount": 3}, "cells": [)" +
         joined(cells) + R"(], "clues": [)" + joined(clues) + R"(], "clueLists": )" + n.lists +
         (n.puzzle_more.empty() ? "" : ", " + n.puzzle_more) + "}}";
}

// The texts carry their number and direction, as in "1A. Pet", so comparing them checks where a
// clue was placed as well as its words.
std::vector<std::string> entries(const std::vector<ClueEntry>& section) {
  std::vector<std::string> texts;
  for (const ClueEntry& e : section) texts.emplace_back(e.text);
  return texts;
}

TEST(DescribeNyt, ReadsBothShapesAlike) {
  for (const std::string& file : {body_file(Nyt{}), page_file(Nyt{})}) {
    SCOPED_TRACE(file);
    const Conversion c = convert(describe_nyt, file);
    ASSERT_TRUE(c.ok) << c.messages;
    EXPECT_EQ("", c.messages);
    EXPECT_EQ("New York Times, 2024-05-06", c.record.title);
    EXPECT_EQ("Ann Author, \xA9 2024 The New York Times", c.record.notes);
    // One byte a square, row by row: 1 0 2, then 0 FF 0 with FF for the block, then 3 0 0. The
    // length 9 is needed because the string would otherwise end at its first zero byte.
    EXPECT_EQ(std::string("\x01\x00\x02\x00\xFF\x00\x03\x00\x00", 9), c.record.numbers);
    EXPECT_EQ((std::vector<std::string>{"1A. Pet", "3A. Buzzer"}), entries(c.record.across));
    EXPECT_EQ((std::vector<std::string>{"1D. Taxi", "2D. Foot"}), entries(c.record.down));
    // The record is not compared for letters here, so the file is described once more and its
    // squares are drawn, '#' standing for a block.
    DescribedPuzzle puzzle;
    Messages m;
    ASSERT_TRUE(describe_nyt(file, puzzle, m));
    EXPECT_EQ((std::vector<std::string>{"CAT", "A#O", "BEE"}), picture(puzzle));
  }
}

// Each square's letter, and what the handheld cannot show of it.
TEST(DescribeNyt, SquaresAndWhatTheyLose) {
  // Puts one cell in place of another and gives the grid and messages that should follow. Most
  // cases use square 8, the last one, because no clue starts there and its loss or change moves no
  // clue. In the grid '.' is a white square without a letter. For the answer "1" with "2" and
  // "ONE" accepted, the first two hold no letter, so "ONE" gives O; it is longer than one
  // character and so counts as a rebus, but not as another answer, since "answer" itself gave no
  // letter.
  struct Case {
    const char* what;
    int square;
    std::string cell;
    std::vector<std::string> grid;
    const char* messages;
  } cases[] = {
      {"circled", 0, R"({"answer": "C", "label": "1", "type": 2})", {"CAT", "A#O", "BEE"},
       "1 square is circled, which the handheld cannot show.\n"},
      {"shaded", 8, R"({"answer": "E", "type": 3})", {"CAT", "A#O", "BEE"},
       "1 square is shaded, which the handheld cannot show.\n"},
      {"a rebus keeps its first letter", 8, R"({"answer": "EAST"})", {"CAT", "A#O", "BEE"},
       "1 square holds more than one letter; only the first was kept.\n"},
      {"a letter with a diacritic is reduced", 8, R"({"answer": "\u00e9"})", {"CAT", "A#O", "BEE"}, ""},
      {"a digit takes the first accepted spelling with a letter", 8,
       R"({"answer": "1", "moreAnswers": {"valid": ["2", "ONE"]}})", {"CAT", "A#O", "BEO"},
       "1 square holds more than one letter; only the first was kept.\n"},
      {"an accepted spelling without any answer", 8, R"({"moreAnswers": {"valid": ["E"]}})", {"CAT", "A#O", "BEE"},
       ""},
      {"a letter beside other accepted answers", 8, R"({"answer": "E", "moreAnswers": {"valid": ["3"]}})",
       {"CAT", "A#O", "BEE"}, "The puzzle accepts other answers, which the handheld cannot show.\n"},
      {"an empty list of accepted answers", 8, R"({"answer": "E", "moreAnswers": {"valid": []}})",
       {"CAT", "A#O", "BEE"}, ""},
      {"a digit alone", 8, R"({"answer": "3", "moreAnswers": {"valid": ["$"]}})", {"CAT", "A#O", "BE."},
       "1 square holds no letter A to Z, which the handheld cannot show.\n"},
      {"no answer", 8, R"({"type": 1})", {"CAT", "A#O", "BE."},
       "1 square holds no letter A to Z, which the handheld cannot show.\n"},
      // A block, a square outside the grid and a value that is no object hold nothing: their
      // answers and labels are not read.
      {"type 0", 8, R"({"type": 0, "answer": "E"})", {"CAT", "A#O", "BE#"}, ""},
      {"type 4, outside the grid", 8, R"({"type": 4, "answer": "E", "label": "x"})", {"CAT", "A#O", "BE#"}, ""},
      {"not an object", 8, "null", {"CAT", "A#O", "BE#"}, ""},
      {"the first answer counts", 8, R"({"answer": "X", "answer": "E"})", {"CAT", "A#O", "BEX"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Nyt n;
    n.cells[static_cast<std::size_t>(c.square)] = c.cell;
    const Conversion conversion = convert(describe_nyt, body_file(n));
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ(c.messages, conversion.messages);
    DescribedPuzzle puzzle;
    Messages m;
    ASSERT_TRUE(describe_nyt(body_file(n), puzzle, m));
    EXPECT_EQ(c.grid, picture(puzzle));
  }
}

TEST(DescribeNyt, LabelsNumberTheGridWhenTheyAreAllNumbers) {
  Nyt n;
  // The clue that starts on this square still has the label "3", so 7A below shows that the
  // square's label wins over the clue's.
  n.cells[6] = R"({"answer": "B", "label": "7"})";
  Conversion c = convert(describe_nyt, body_file(n));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ(std::string("\x01\x00\x02\x00\xFF\x00\x07\x00\x00", 9), c.record.numbers);
  EXPECT_EQ("7A. Buzzer", c.record.across.back().text);  // the clue follows its first square

  // One label that is no number is enough to set the labels aside, and the square gets 3 again by
  // ordinary numbering.
  n.cells[6] = R"({"answer": "B", "label": "B"})";
  c = convert(describe_nyt, body_file(n));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ(std::string("\x01\x00\x02\x00\xFF\x00\x03\x00\x00", 9), c.record.numbers);
}

TEST(DescribeNyt, CluesGoByTheirListsAndFirstSquares) {
  const std::string pet = R"({"cells": [0, 1, 2], "direction": "Across", "text": [{"plain": "Pet"}]})";
  // Replaces all the clues and lists; empty lists leave "clueLists" out. In the first case clue 0
  // stands in the Down list but says Across itself, so it becomes 1A, and 7 and -1 name no clue. A
  // direction such as "Diagonal" is dropped without a message. In the last case two clues are
  // counted as left out: the bare string, and the Down clue on square 1, which has the block right
  // below it. The expected entries are in number order, even where the file has 2D before 1D.
  struct Case {
    const char* what;
    std::vector<std::string> clues;
    std::string lists;
    std::vector<std::string> across;
    std::vector<std::string> down;
    const char* messages;
  } cases[] = {
      {"the lists' order, a clue named twice read once, one named by none not read",
       {pet, R"({"cells": [6], "direction": "Across", "text": [{"plain": "Buzzer"}]})",
        R"({"cells": [0], "direction": "Down", "text": [{"plain": "Taxi"}]})"},
       R"([{"name": "Down", "clues": [2, 0]}, {"name": "Across", "clues": [1, 0, 7, -1]}])",
       {"1A. Pet", "3A. Buzzer"}, {"1D. Taxi"}, ""},
      {"without lists, the file's order and each clue's direction",
       {R"({"cells": [2], "direction": "Down", "text": [{"plain": "Foot"}]})", pet,
        R"({"cells": [0], "direction": "Diagonal", "text": [{"plain": "Cat"}]})"},
       "", {"1A. Pet"}, {"2D. Foot"}, ""},
      {"a clue without a direction takes its list's",
       {R"({"cells": [0], "text": [{"plain": "Taxi"}]})", R"({"cells": [0], "text": [{"plain": "Pet"}]})",
        R"({"cells": [2], "text": [{"plain": "Foot"}]})"},
       R"([{"name": "across", "clues": [1]}, {"name": "Down", "clues": [0]}, {"name": "Other", "clues": [2]}])",
       {"1A. Pet"}, {"1D. Taxi"}, ""},
      {"without a first square in the grid, the label",
       {R"({"label": "3", "direction": "Across", "text": [{"plain": "Buzzer"}]})",
        R"({"cells": [99], "label": "2", "direction": "Down", "text": [{"plain": "Foot"}]})",
        R"({"cells": ["0"], "label": "1", "direction": "Down", "text": [{"plain": "Taxi"}]})"},
       "", {"3A. Buzzer"}, {"1D. Taxi", "2D. Foot"}, ""},
      {"the first square decides, whatever the label",
       {R"({"cells": [6, 7], "label": "1", "direction": "Across", "text": [{"plain": "Buzzer"}]})"}, "",
       {"3A. Buzzer"}, {}, ""},
      {"only the first part of the text",
       {R"({"cells": [0], "direction": "Across", "text": [{"plain": "Pet"}, {"plain": "Cat"}]})"}, "",
       {"1A. Pet"}, {}, ""},
      {"a clue that is no object, or on no word, is left out",
       {pet, "\"Buzzer\"", R"({"cells": [1], "direction": "Down", "text": [{"plain": "Nothing"}]})"},
       R"([{"name": "Across", "clues": [0, 1]}, {"name": "Down", "clues": [2]}])", {"1A. Pet"}, {},
       "2 clues could not be placed in the grid and were left out.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Nyt n;
    n.clues = c.clues;
    n.lists = c.lists;
    const Conversion conversion = convert(describe_nyt, body_file(n));
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    std::vector<std::string> across = entries(conversion.record.across);
    std::vector<std::string> down = entries(conversion.record.down);
    EXPECT_EQ(c.across, across);
    EXPECT_EQ(c.down, down);
    EXPECT_EQ(c.messages, conversion.messages);
  }
}

// Formatted text when it holds one, unless it would show '?' where the plain text would not.
TEST(DescribeNyt, ClueTextIsFormattedOrPlain) {
  // Each text is one part of a clue on square 0 and comes back as 1A. A formatted thumbs-up would
  // show as '?', so the plain "[Thumbs up] sign" replaces it; when the plain text has such a
  // character too, or is the placeholder, the '?' stays. A plain text is not cleaned, so its "-->"
  // and "&" survive. In the last case the expected bytes E9 and 92 are the handheld's single-byte
  // codes for the accented letter and the curly apostrophe.
  struct Case {
    std::string text;
    const char* entry;
  } cases[] = {
      {R"({"plain": "Pet", "formatted": "<i>Pet</i> &amp; &#34;pal&#34;"})", "1A. Pet & \"pal\""},
      {R"({"plain": "8^2", "formatted": "8<sup>2</sup>"})", "1A. 8^2"},
      {R"({"plain": "Pet", "formatted": "&lt;i&gt; is text <!-- a > b --> here"})", "1A. <i> is text here"},
      {R"({"plain": "Pet", "formatted": "<!-- nothing --> <br/>"})", "1A. Pet"},
      {R"({"plain": "--> or <-- & more"})", "1A. --> or <-- & more"},
      {R"({"plain": "[Thumbs up] sign", "formatted": "\ud83d\udc4d sign"})", "1A. [Thumbs up] sign"},
      {R"({"plain": "\ud83d\udc4d sign", "formatted": "\ud83d\udc4e sign"})", "1A. ? sign"},
      {R"({"plain": "<<NO CLUE>>", "formatted": "Health expert"})", "1A. Health expert"},
      {R"({"plain": "<<NO CLUE>>", "formatted": "\ud83d\udc4d sign"})", "1A. ? sign"},
      {R"({"plain": "Caf\u00e9", "formatted": "Caf&eacute; \u2019s"})", "1A. Caf\xE9 \x92s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Nyt n;
    n.clues = {R"({"cells": [0], "direction": "Across", "text": [)" + c.text + "]}"};
    const Conversion conversion = convert(describe_nyt, body_file(n));
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    // Stops the test before the entry is read, since indexing an empty section would be undefined.
    ASSERT_FALSE(conversion.record.across.empty());
    EXPECT_EQ(c.entry, conversion.record.across[0].text);
  }
  // A decoded page's one text is cleaned as formatted text is.
  Nyt n;
  // page_file takes the string out of its "plain" wrapper, and it is then cleaned; in the body
  // shape the same "plain" would keep its tags. The clue has no direction, so the list below must
  // name Across.
  n.clues = {R"({"cells": [0], "label": "1", "text": [{"plain": "<b>Pet</b> &amp; 8<sup>2</sup>"}]})"};
  n.lists = R"([{"name": "Across", "clues": [0]}])";
  const Conversion page = convert(describe_nyt, page_file(n));
  ASSERT_TRUE(page.ok) << page.messages;
  EXPECT_EQ("1A. Pet & 8^2", page.record.across.at(0).text);
}

// A clue's text is made only when the clue is taken: a repeat of its label and first square is
// counted whatever its text, and a text read before the clue's label or squares is still its own.
TEST(DescribeNyt, RepeatsAreCountedWhateverTheirText) {
  Nyt n;
  // The first two clues have no squares and meet at label 1 Across; the last two meet at square 0
  // Down. The earlier of each pair is kept and the later counted, which makes the 2 in the
  // message, although no two texts are alike. Two of the clues give their text before the label or
  // squares that place them.
  n.clues = {
      R"({"text": [{"formatted": "<i>Pet</i>", "plain": "Cat"}], "label": "1", "direction": "Across"})",
      R"({"direction": "Across", "label": "1", "text": [{"formatted": "\ud83d\udc4d"}]})",
      R"({"text": [{"formatted": "\ud83d\udc4d taxi", "plain": "[Thumbs up] taxi"}], "cells": [0], "direction": "Down"})",
      R"({"cells": [0, 3], "direction": "Down", "text": [{"plain": "Foot"}]})"};
  n.lists = "";
  const Conversion c = convert(describe_nyt, body_file(n));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ((std::vector<std::string>{"1A. Pet"}), entries(c.record.across));
  EXPECT_EQ((std::vector<std::string>{"1D. [Thumbs up] taxi"}), entries(c.record.down));
  EXPECT_EQ("2 clues could not be placed in the grid and were left out.\n", c.messages);
}

TEST(DescribeNyt, TitleNotesAndWhatIsShownAround) {
  // The cases put the print note ahead of this one in the file, so taking the first note alone
  // would fail.
  const std::string web_note = R"({"text": "For the web", "platforms": {"web": true}})";
  const std::string print_note = R"({"text": "For <b>print</b>", "platforms": {"pdf": true, "web": false}})";
  struct Case {
    const char* what;
    std::string top;
    std::string puzzle_more;
    const char* title;
    const char* notes;
    const char* messages;
  } cases[] = {
      {"a title, two constructors and an editor",
       R"("title": "Chris Cross", "constructors": ["Ann", "Bo"], "editor": "Ed", "copyright": "2023", "publicationDate": "2023-03-11")",
       "", "Chris Cross", "Ann and Bo / Ed, \xA9 2023 The New York Times", ""},
      {"the editor alone, no copyright", R"("editor": "Ed", "publicationDate": "2023-03-11")", "",
       "New York Times, 2023-03-11", "Ed, \xA9 The New York Times", ""},
      {"neither title nor date: the file name", R"("copyright": 2020)", "", "base", "\xA9 2020 The New York Times",
       ""},
      {"the web player's note first", R"("notes": [)" + print_note + ", " + web_note + "]", "", "base",
       "For the web", ""},
      {"else the first note that holds a text",
       R"("notes": [{"text": "<br>", "platforms": {"web": true}}, )" + print_note + "]", "", "base", "For print",
       ""},
      {"a long note is cut", R"("notes": [{"text": ")" + std::string(90, 'n') + R"(", "platforms": {"web": true}}])",
       "", "base", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n"},
      {"pictures shown before the start", "", R"("overlays": {"beforeStart": 1})", "base",
       "\xA9 The New York Times", "The puzzle's pictures are not kept.\n"},
      {"assets alone, or empty overlays, show nothing", R"("assets": [{"uri": "start.png"}])", R"("overlays": [])",
       "base", "\xA9 The New York Times", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Nyt n;
    n.top_more = c.top;
    n.puzzle_more = c.puzzle_more;
    // Both shapes must give the same result, though the texts move from the top level to "meta"
    // and the overlays from the body's puzzle to gamePageData.
    for (const std::string& file : {body_file(n), page_file(n)}) {
      const Conversion conversion = convert(describe_nyt, file);
      ASSERT_TRUE(conversion.ok) << conversion.messages;
      EXPECT_EQ(c.title, conversion.record.title);
      EXPECT_EQ(c.notes, conversion.record.notes);
      EXPECT_EQ(c.messages, conversion.messages);
    }
  }
}

TEST(DescribeNyt, SubcategoryThreeIsDiagramless) {
  const char* diagramless = "The puzzle is diagramless; the handheld shows its blocks.\n";
  Nyt n;
  n.top_more = R"("subcategory": 3)";
  EXPECT_EQ(diagramless, convert(describe_nyt, body_file(n)).messages);
  EXPECT_EQ(diagramless, convert(describe_nyt, page_file(n)).messages);
  // The number must be a JSON number; the same digit as a string does not make the puzzle
  // diagramless.
  n.top_more = R"("subcategory": "3")";
  EXPECT_EQ("", convert(describe_nyt, body_file(n)).messages);
}

TEST(DescribeNyt, RefusesWhatIsNoCrossword) {
  const std::string no = "This probably isn't a New York Times crossword: ";
  // Ten cells for sides of 3 and 3: one too many is refused, not ignored.
  Nyt wide;
  wide.cells.push_back("{}");
  // Whole files, each with the one refusal it must give. The 65 brackets are one level more than
  // the 64 allowed, and the width 101 is refused although no cells are given. In the last case the
  // page's puzzle of one square would fit its sides, but the body comes first and has one cell for
  // 2 x 1, so the file is refused without falling back to the page.
  struct Case {
    std::string file;
    std::string want;
  } cases[] = {
      {"<!DOCTYPE html>", no + "not JSON. Aborting\n"},
      {"{\"title\": \"Caf\xE9\"}", no + "not UTF-8. Aborting\n"},
      {std::string(65, '[') + std::string(65, ']'), no + "JSON nested more than 64 levels deep. Aborting\n"},
      {"[]", no + "the JSON value is not an object. Aborting\n"},
      {R"({"puzzle_data": "ACRO-ST", "puzzle_meta": {}})",
       no + "it has no grid of squares (an acrostic or another variety puzzle). Aborting\n"},
      {R"({"body": [], "gamePageData": []})", no + "no puzzle in body or gamePageData. Aborting\n"},
      {R"({"body": [{"clues": []}]})", no + "the puzzle has no cells. Aborting\n"},
      {R"({"body": [{"cells": [{}]}]})", no + "the puzzle has no clues. Aborting\n"},
      {R"({"body": [{"dimensions": {"width": 101, "height": 1}, "cells": [], "clues": []}]})",
       "Puzzle size out of range. Aborting\n"},
      {R"({"body": [{"dimensions": {"width": "1", "height": 1}, "cells": [{}], "clues": []}]})",
       "Puzzle size out of range. Aborting\n"},
      {body_file(wide), "Puzzle size out of range. Aborting\n"},
      // The page's names for the sides are not the body's, and the first puzzle counts.
      {R"({"gamePageData": {"dimensions": {"width": 1, "height": 1}, "cells": [{}], "clues": []}})",
       "Puzzle size out of range. Aborting\n"},
      {R"({"body": [{"dimensions": {"width": 2, "height": 1}, "cells": [{}], "clues": []}],)"
       R"( "gamePageData": {"dimensions": {"columnCount": 1, "rowCount": 1}, "cells": [{}], "clues": []}})",
       "Puzzle size out of range. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DescribedPuzzle puzzle;
    // Starts as true so that the check below fails unless the call really reports false.
    bool ok = true;
    EXPECT_EQ(c.want, refusal_of(describe_nyt, c.file, puzzle, ok));
    EXPECT_FALSE(ok);
  }
}

}  // namespace
