/*
 * Runs describe_xwordinfo on small JSON texts and compares the finished record, warnings or
 * refusal with what is expected. Most accepted inputs come from one 3 x 3 crossword, varied by
 * extra members, another grid or another clues object, and go through convert. Refused inputs are
 * written out whole and go through refusal_of. The tables hold one input per case, and each loop
 * traces its case so that a failure names it.
 */
#include "importers/json/import_xwordinfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "described_support.h"

namespace {

// A 3 x 3 crossword: CAT / A#O / BEE, in the archive's shape, `more` members first.
std::string crossword(const std::string& more = "", const std::string& grid = R"("C","A","T","A",".","O","B","E","E")") {
  // Since the first member of a name counts, putting `more` in front lets a test override a later
  // member, such as the null "circles" or "notepad". `grid` is only the inside of the list; its
  // brackets are added below.
  return "{" + more + (more.empty() ? "" : ", ") +
         R"("answers": {"across": ["CAT", "BEE"], "down": ["CAB", "TOE"]}, "author": "Ann Author",
  "circles": null, "clues": {"across": ["1. Pet", "4. Buzzer &amp; more"], "down": ["1. Taxi", "3. Foot <i>digit</i>"]},
  "copyright": "2017, The Daily", "grid": [)" + grid + R"(], "gridnums": [1, 0, 3, 0, 0, 0, 4, 0, 0],
  "jnotes": "The answers are CAT and BEE.", "notepad": null, "size": {"cols": 3, "rows": 3}, "title": "Small"})";
}

TEST(DescribeXwordInfo, ConvertsASmallCrossword) {
  const Conversion c = convert(describe_xwordinfo, crossword());
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("", c.messages);
  EXPECT_EQ("Small", c.record.title);
  EXPECT_EQ("Ann Author", c.record.notes);  // the author alone, never the archive's notes
  // The length 9 is needed because the string holds zero bytes, which would otherwise end it at
  // the second square. Row by row it reads 1 0 3, then 0, FF for the block, 0, then 4 0 0.
  EXPECT_EQ(std::string("\x01\x00\x03\x00\xFF\x00\x04\x00\x00", 9), c.record.numbers);
  // Index 4 is the block in the middle; overwriting it with a space keeps the check independent of
  // the character the record stores there.
  EXPECT_EQ("CATA OBEE", std::string(c.record.solution).replace(4, 1, " "));
  ASSERT_EQ(2u, c.record.across.size());
  EXPECT_EQ("1A. Pet", c.record.across[0].text);
  // The entity arrives as a plain ampersand, and the italic tags of 3 down vanish below, because
  // the description marks its text as HTML.
  EXPECT_EQ("4A. Buzzer & more", c.record.across[1].text);
  ASSERT_EQ(2u, c.record.down.size());
  EXPECT_EQ("1D. Taxi", c.record.down[0].text);
  EXPECT_EQ("3D. Foot digit", c.record.down[1].text);
}

// What the handheld cannot show is counted from the file's own members.
TEST(DescribeXwordInfo, WarnsOfCirclesShadingRebusBarsAndALongNotepad) {
  // The ones stand at squares 0, 2, 4 and 8. Square 4 is the block, so the messages count 3.
  const std::string circles = R"("circles": [1, 0, 1, 0, 1, 0, 0, 0, 1])";  // one on a block
  // Each case gives the whole file, the exact messages, and the notes line, which is the author
  // unless a notepad replaces it. In the bars case [0, 0] is the edge below the C and [2, 1] the
  // edge right of square 2 * 3 + 1 = 7, while [9, 9] lies outside the grid and is dropped.
  struct Case {
    const char* what;
    std::string file;
    const char* messages;
    const char* notes;
  } cases[] = {
      {"circles", crossword(circles), "3 squares are circled, which the handheld cannot show.\n", "Ann Author"},
      {"shaded, as true", crossword(circles + R"(, "shadecircles": true)"),
       "3 squares are shaded, which the handheld cannot show.\n", "Ann Author"},
      {"shaded, as the text \"true\"", crossword(circles + R"(, "shadecircles": "true")"),
       "3 squares are shaded, which the handheld cannot show.\n", "Ann Author"},
      {"circles of another length count none", crossword(R"("circles": [1, 1])"), "", "Ann Author"},
      {"rebus squares keep their first letter", crossword("", R"("C","A","THE","A",".","O","BE","E","E")"),
       "2 squares hold more than one letter; only the first was kept.\n", "Ann Author"},
      {"bars below and right of squares", crossword(R"("bbars": [0, 0, 9, 9], "rbars": [2, 1])"),
       "Bars between squares cannot be shown on the handheld.\n"
       "1 clue could not be placed in the grid and was left out.\n",  // a bar cuts 1 across short
       "Ann Author"},
      {"squares without a letter A to Z", crossword("", R"("C","A","3","A",".","O","B","E","#")"),
       "2 squares hold no letter A to Z, which the handheld cannot show.\n", "Ann Author"},
      {"a notepad takes the notes line",
       crossword(R"("notepad": "Read the circled letters<br />from top to bottom.")"), "",
       "Read the circled letters from top to bottom."},
      {"a long notepad is cut", crossword(R"("notepad": ")" + std::string(100, 'x') + "\""),
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion conversion = convert(describe_xwordinfo, c.file);
    // A failed ASSERT leaves the whole test, so later cases do not run; the EXPECT checks below
    // let the loop go on.
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ(c.messages, conversion.messages);
    EXPECT_EQ(c.notes, conversion.record.notes);
  }
}

TEST(DescribeXwordInfo, CluesGoByTheirNumbers) {
  // In the second case the four clues left out are the repeated "1. Pet", "Pet" without a number,
  // the 7 and the nested list. The remaining two come out in number order although the file lists
  // 4 first.
  struct Case {
    const char* what;
    std::string clues;
    std::vector<std::string> across;
    std::vector<std::string> down;
    const char* messages;
  } cases[] = {
      // One clue a number: the other direction's list holds "-" there, an entry of its own.
      {"one clue per number", R"({"across": ["1. Pet", "4. -"], "down": ["1. -", "3. Foot"]})",
       {"1A. Pet", "4A. -"}, {"1D. -", "3D. Foot"}, ""},
      {"out of order, a repeat, no number, not text",
       R"({"across": ["4. Buzzer", "1. Pet", "1. Pet", "Pet", 7, ["1. x"]], "down": []})", {"1A. Pet", "4A. Buzzer"},
       {}, "4 clues could not be placed in the grid and were left out.\n"},
      {"a number beyond the grid's", R"({"across": ["1. Pet", "9. Nothing"], "down": ["1. Taxi"]})",
       {"1A. Pet"}, {"1D. Taxi"}, "1 clue could not be placed in the grid and was left out.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = crossword();
    // 9 is the length of the searched text, quotes, colon and space included, so `at` is the
    // opening brace of the clues object.
    const std::size_t at = file.find("\"clues\": ") + 9;
    // The first closing brace after `at` ends the clues object only because the default clues
    // contain no brace or nested object; the + 1 takes that brace out as well.
    file.replace(at, file.find('}', at) + 1 - at, c.clues);
    const Conversion conversion = convert(describe_xwordinfo, file);
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    std::vector<std::string> across;
    std::vector<std::string> down;
    for (const ClueEntry& e : conversion.record.across) across.emplace_back(e.text);
    for (const ClueEntry& e : conversion.record.down) down.emplace_back(e.text);
    EXPECT_EQ(c.across, across);
    EXPECT_EQ(c.down, down);
    EXPECT_EQ(c.messages, conversion.messages);
  }
}

TEST(DescribeXwordInfo, RefusesWhatIsNoCrossword) {
  // The 65 brackets go one level past the limit of 64. With "size" given twice, the first says 1 x
  // 1 while the grid holds two squares, so it is refused; the second, 2 x 1, would have fitted,
  // which shows that the first one counts.
  struct Case {
    std::string file;
    const char* want;
  } cases[] = {
      {"<!DOCTYPE html>", "This probably isn't an XWord Info crossword: not JSON. Aborting\n"},
      {"{\"title\": \"Caf\xE9\"}", "This probably isn't an XWord Info crossword: not UTF-8. Aborting\n"},
      {std::string(65, '[') + std::string(65, ']'),
       "This probably isn't an XWord Info crossword: JSON nested more than 64 levels deep. Aborting\n"},
      {"[]", "This probably isn't an XWord Info crossword: the JSON value is not an object. Aborting\n"},
      {R"({"size": {"cols": 1, "rows": 1}, "clues": {"across": []}})",
       "This probably isn't an XWord Info crossword: no grid. Aborting\n"},
      {R"({"size": {"cols": 1, "rows": 1}, "grid": ["A"], "clues": {"a": []}})",
       "This probably isn't an XWord Info crossword: no across or down clue list. Aborting\n"},
      {R"({"size": {"cols": 1, "rows": 1}, "grid": ["A"], "clues": [[]]})",
       "This probably isn't an XWord Info crossword: no across or down clue list. Aborting\n"},
      {R"({"size": {"cols": 101, "rows": 1}, "grid": ["A"], "clues": {"down": []}})",
       "Puzzle size out of range. Aborting\n"},
      {R"({"size": {"cols": "1", "rows": 1}, "grid": ["A"], "clues": {"down": []}})",
       "Puzzle size out of range. Aborting\n"},
      {R"({"size": {"cols": 2, "rows": 1}, "grid": ["A"], "clues": {"down": []}})",
       "Puzzle size out of range. Aborting\n"},
      // The first member of a name counts.
      {R"({"size": {"cols": 1, "rows": 1}, "size": {"cols": 2, "rows": 1}, "grid": ["A", "B"], "clues": {"down": []}})",
       "Puzzle size out of range. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DescribedPuzzle puzzle;
    // Starts as true so that the last check passes only when the call has set it to false.
    bool ok = true;
    EXPECT_EQ(c.want, refusal_of(describe_xwordinfo, c.file, puzzle, ok));
    EXPECT_FALSE(ok);
  }
}

}  // namespace
