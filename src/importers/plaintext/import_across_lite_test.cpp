/*
 * Runs describe_across_lite over small puzzle texts written inline and compares what comes out
 * with expected values. Some tests call the reader directly through describe(), which keeps the
 * text alive beside the description that points into it. Others go through convert(), which
 * carries the description on into a database record, so that cleaning, numbering and the final
 * Windows-1252 bytes can be checked. The larger tests are tables of cases that share one loop and
 * a fixed frame of sections, with the varying part spliced in. Grid and clue counts have to agree
 * in such a frame, or the text is refused.
 */
#include "importers/plaintext/import_across_lite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"

namespace {

// What one call of the reader left behind, together with the text it read. The text sits behind a
// pointer because moving a short std::string copies its characters into the new object, which
// would leave views into the old one dangling.
struct Described {
  // The file the description points into, kept where a move of Described leaves it.
  std::unique_ptr<const std::string> file;
  // Has no initial value, so it can be read after describe() has set it and not before.
  bool described;
  DescribedPuzzle puzzle;
  Messages messages;
};

// Copies the text to the heap before reading it, so a caller may pass a temporary such as the
// result of small_file().
Described describe(std::string_view file) {
  Described d;
  d.file = std::make_unique<const std::string>(file);
  // Reads the stored copy and not the parameter: the clue texts may be views into what is passed
  // here, and the caller's string can be gone by the time a test looks at them.
  d.described = describe_across_lite(*d.file, d.puzzle, d.messages);
  return d;
}

using Rows = std::vector<std::string>;

// Each clue as "row,column|text": the first square of its word and its cleaned text.
Rows clues(const std::vector<DescribedClue>& list) {
  Rows out;
  for (const DescribedClue& c : list) {
    // Rows and columns count from 0, so the word that starts the third row gives "2,0|Place to
    // sleep".
    out.push_back(std::to_string(c.first_row) + "," + std::to_string(c.first_col) + "|" + std::string(clue_text(c)));
  }
  return out;
}

// A 3 x 3 puzzle with one block: words 1A CAT, 3A BED (row 2), 1D CAB, 2D TOD.
std::string small_file(std::string_view grid = "\tCAT\n\tA.O\n\tBED\n") {
  // A grid passed in must end with a line end, because <ACROSS> is appended right after it and a
  // tag needs a line of its own. It must also keep two words in each direction, to match the two
  // clues listed for each.
  return "<ACROSS PUZZLE>\n<TITLE>\n\tSmall\n<AUTHOR>\n\tAnn Setter\n<COPYRIGHT>\n\t2024 Kestrel\n<SIZE>\n\t3x3\n"
         "<GRID>\n" +
         std::string(grid) + "<ACROSS>\n\tPet\n\tPlace to sleep\n<DOWN>\n\tTaxi\n\tFox, in old usage\n";
}

TEST(DescribeAcrossLite, ReadsTheSectionsIntoThePuzzle) {
  const Described d = describe(small_file());
  // The checks below mean nothing for a refused text, so the test stops here and prints the
  // refusal.
  ASSERT_TRUE(d.described) << d.messages.refusal;
  EXPECT_TRUE(d.messages.refusal.empty());
  EXPECT_TRUE(d.messages.lines.empty());
  // picture() shows a block as '#', so the file's row "A.O" is expected as "A#O".
  EXPECT_EQ((Rows{"CAT", "A#O", "BED"}), picture(d.puzzle));
  EXPECT_EQ((std::vector<std::string>{"Small"}), d.puzzle.titles);
  EXPECT_EQ((std::vector<std::string>{"Ann Setter"}), d.puzzle.authors);
  // The file has "2024 Kestrel" without a sign; C2 A9 is the © put in front, in UTF-8.
  EXPECT_EQ((std::vector<std::string>{"\xC2\xA9 2024 Kestrel"}), d.puzzle.copyrights);
  EXPECT_EQ(TextMarkup::PLAIN, d.puzzle.markup);
  // Clues go to the words in number order, each naming its word's first square.
  EXPECT_EQ((Rows{"0,0|Pet", "2,0|Place to sleep"}), clues(d.puzzle.across));
  // The second down clue goes to column 2, not column 1: the A at 0,1 has a block below it and
  // begins no down word. T at 0,2 therefore takes number 2, and BED gets 3.
  EXPECT_EQ((Rows{"0,0|Taxi", "0,2|Fox, in old usage"}), clues(d.puzzle.down));
  EXPECT_FALSE(d.puzzle.diagramless);
  for (const std::string& label : d.puzzle.label) EXPECT_EQ("", label);
}

TEST(DescribeAcrossLite, SectionsAndLines) {
  struct Case {
    const char* what;
    std::string file;
    Rows grid;
    Rows across;
    Rows down;
  };
  // A 2 x 2 grid without blocks has two words each way: number 1 at 0,0 starts both an across and
  // a down word, 2 at 0,1 a down word, 3 at 1,0 an across word. Every case must therefore end up
  // with exactly two across and two down clues.
  const Rows grid{"AB", "CD"};
  // A line taken for the wrong thing shows up as a wrong clue count, and so as a refusal. "<4>
  // Four" stays a clue because text follows the bracket, while "<2>" alone on its line closes the
  // DOWN section; if it did not, "Five" would be a third down clue. In the repeated-tag case EF,
  // GH and the second across list must leave no trace.
  const Case cases[] = {
      {"any order, tags in any case with blanks around them, CR LF line ends",
       "<ACROSS PUZZLE V2>\r\n<down> \r\nTwo\r\nFour\r\n <Grid>\r\n AB \r\n\tCD\t\r\n\t<SIZE>\r\n2 X 2\r\n"
       "<Across>\r\nOne\r\nThree\r\n",
       grid, {"0,0|One", "1,0|Three"}, {"0,0|Two", "0,1|Four"}},
      {"CR line ends, a byte-order mark, blank lines anywhere, no line end at the end",
       "\xEF\xBB\xBF\r\r<ACROSS PUZZLE>\r<SIZE>\r\r2x2\r<GRID>\rAB\r\r  \rCD\r<ACROSS>\rOne\r\rThree\r<DOWN>\rTwo\rFour",
       grid, {"0,0|One", "1,0|Three"}, {"0,0|Two", "0,1|Four"}},
      {"lines before the first tag, unknown tags and the notepad are skipped",
       "junk\n<ACROSS PUZZLE>\n<SIZE>\n2x2\n<SOLVED BY 2>\nAB\n<GRID>\nAB\nCD\n<ACROSS>\nOne\nThree\n<DOWN>\nTwo\nFour\n"
       "<NOTEPAD>\nA note\nMore\n",
       grid, {"0,0|One", "1,0|Three"}, {"0,0|Two", "0,1|Four"}},
      {"a repeated tag: its first section counts",
       "<ACROSS PUZZLE>\n<SIZE>\n2x2\n<GRID>\nAB\nCD\n<ACROSS>\nOne\nThree\n<DOWN>\nTwo\nFour\n<GRID>\nEF\nGH\n"
       "<ACROSS>\nNot\nThese\n",
       grid, {"0,0|One", "1,0|Three"}, {"0,0|Two", "0,1|Four"}},
      {"a line with markup is a clue, not a tag",
       "<ACROSS PUZZLE>\n<SIZE>\n2x2\n<GRID>\nAB\nCD\n<ACROSS>\n<i>Moby Dick</i>\n<b>Three</b> &amp; more\n<DOWN>\n"
       "<Two\n<4> Four\n",
       grid, {"0,0|<i>Moby Dick</i>", "1,0|<b>Three</b> &amp; more"}, {"0,0|<Two", "0,1|<4> Four"}},
      {"any name of letters, digits and spaces is a tag, and ends the section before it",
       "<ACROSS PUZZLE>\n<SIZE>\n2x2\n<GRID>\nAB\nCD\n<ACROSS>\nOne\nThree\n<DOWN>\nTwo\nFour\n<2>\nFive\n<>\nSix\n",
       grid, {"0,0|One", "1,0|Three"}, {"0,0|Two", "0,1|Four"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    // A failed ASSERT leaves the whole test function, so the cases after a refused one do not run.
    ASSERT_TRUE(d.described) << d.messages.refusal;
    EXPECT_EQ(c.grid, picture(d.puzzle));
    EXPECT_EQ(c.across, clues(d.puzzle.across));
    EXPECT_EQ(c.down, clues(d.puzzle.down));
  }
}

// Through the layer into the database: the texts cleaned as plain text, the title's fallback.
TEST(DescribeAcrossLite, TitleAndNotes) {
  struct Case {
    const char* what;
    std::string head;  // the sections before SIZE
    // Stands in for the title when the text gives none; any directory in front is dropped.
    std::string base_name;
    std::string title;
    std::string notes;
  };
  // Expected values are Windows-1252, so © is the single byte A9 there even where the input has C2
  // A9. Literals are split after some escapes, as in "\x93" "fun", because a hex escape takes in
  // every hex digit that follows it and would swallow the f, or the digits of a year.
  const Case cases[] = {
      {"the first line of each, tidied", "<TITLE>\n\n  Big \t Puzzle \nsecond line\n<AUTHOR>\nAnn\n<COPYRIGHT>\n2024\n",
       "x", "Big Puzzle", "Ann, \xA9 2024"},
      {"a copyright that starts with \xC2\xA9 keeps it as it is", "<COPYRIGHT>\n\xC2\xA9" "2023 Ann\n", "x", "x",
       "\xA9" "2023 Ann"},
      {"no copyright line, or no author", "<AUTHOR>\nAnn\n<COPYRIGHT>\n<TITLE>\nT\n", "x", "T", "Ann"},
      {"copyright alone", "<COPYRIGHT>\n1995 Literate\n", "x", "x", "\xA9 1995 Literate"},
      {"no title: the base name without its directory", "<TITLE>\n<AUTHOR>\nAnn\n", "some/dir/puzzle-7", "puzzle-7",
       "Ann"},
      {"UTF-8 text into Windows-1252", "<TITLE>\nDecember 25 \xE2\x80\x94 Caf\xC3\xA9\n", "x",
       "December 25 \x97 Caf\xE9", ""},
      {"Windows-1252 text as it stands", "<TITLE>\nCaf\xE9 \x93" "fun\x94\n<COPYRIGHT>\n\xA9 1999\n", "x",
       "Caf\xE9 \x93" "fun\x94", "\xA9 1999"},
      {"plain text: tags and character references stay as written",
       "<TITLE>\nPress <Enter> to go\n<AUTHOR>\nx<y and y>z\n<COPYRIGHT>\n&copy; 2024\n", "x",
       "Press <Enter> to go", "x<y and y>z, \xA9 &copy; 2024"},
      {"control characters become spaces, runs of spaces one", "<TITLE>\nA\x01\x02 B\x7F\n", "x", "A B", ""},
      {"the \xC2\xA9 test looks at the cleaned copyright: an invisible mark before \xC2\xA9",
       "<COPYRIGHT>\n\xE2\x80\x8B\xC2\xA9 2024 Ann\n", "x", "x", "\xA9 2024 Ann"},
      {"and a control character before \xC2\xA9", "<COPYRIGHT>\n\x01\xC2\xA9 2024\n", "x", "x", "\xA9 2024"},
      {"the notepad's lines take the place of the creator", "<AUTHOR>\nAnn\n<NOTEPAD>\n  Circles spell\n\n\ta word\n",
       "x", "x", "Circles spell a word"},
      {"a Windows-1252 notepad", "<NOTEPAD>\n\x93Quoted\x94 & <b>kept</b>\n", "x", "x", "\x93Quoted\x94 & <b>kept</b>"},
      {"an empty notepad leaves the creator", "<AUTHOR>\nAnn\n<NOTEPAD>\n", "x", "x", "Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The single square begins no word, so the empty clue sections match and the text is accepted
    // whatever the head holds. <SIZE> also ends the head's last section, which is why a head has
    // to finish with a line end.
    const std::string file = "<ACROSS PUZZLE>\n" + c.head + "<SIZE>\n1x1\n<GRID>\nA\n<ACROSS>\n<DOWN>\n";
    const Conversion converted = convert(describe_across_lite, file, c.base_name);
    ASSERT_TRUE(converted.ok) << converted.messages;
    ASSERT_EQ("", converted.reason);
    EXPECT_EQ(c.title, converted.record.title);
    EXPECT_EQ(c.notes, converted.record.notes);
  }
}

TEST(DescribeAcrossLite, EntriesAreNumberedAndCleaned) {
  // Plain text: tags and entities stay as written. UTF-8 and Windows-1252 texts both reach the
  // database in Windows-1252.
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
    // The same quoted word in both encodings. A lone byte 93 is not valid UTF-8, so in the second
    // pass the whole file is read as Windows-1252; both passes must give the same record.
    const std::string quote = utf8 ? "\xE2\x80\x9C" "caf\xC3\xA9\xE2\x80\x9D" : "\x93" "caf\xE9\x94";
    const std::string file = "<ACROSS PUZZLE>\n<SIZE>\n3x3\n<GRID>\nCAT\nA.O\nBED\n<ACROSS>\n<i>Moby Dick</i>\n"
                             "Tom &amp; Jerry\n<DOWN>\n" + quote + "\n  Fox,  in old\tusage  \n";
    const Conversion c = convert(describe_across_lite, file, "x");
    ASSERT_TRUE(c.ok) << c.messages;
    ASSERT_EQ("", c.reason);
    // The sizes are asserted first because the lines below index into both lists.
    ASSERT_EQ(2u, c.record.across.size());
    ASSERT_EQ(2u, c.record.down.size());
    EXPECT_EQ("1A. <i>Moby Dick</i>", c.record.across[0].text);
    // The second across clue becomes 3A: number 2 belongs to the T in the top right corner, which
    // starts a down word only.
    EXPECT_EQ("3A. Tom &amp; Jerry", c.record.across[1].text);
    EXPECT_EQ("1D. \x93" "caf\xE9\x94", c.record.down[0].text);
    EXPECT_EQ("2D. Fox, in old usage", c.record.down[1].text);
    EXPECT_EQ("", c.messages);
  }
}

TEST(DescribeAcrossLite, GridSquares) {
  struct Case {
    const char* what;
    std::string grid;
    std::string rebus;  // the REBUS section's lines, when there is one
    Rows picture;
    bool diagramless;
  };
  // In a picture '.' is a white square without a letter. In the long rebus case 3 and 4 come out
  // as '.' because their short answers are "1" and empty, 6 to 9 keep their fallback letters S, S,
  // E, N, and "0:ZERO:Z:X" gives X, the text after the last colon. The line for capital X changes
  // nothing: xXyY still reads XXYY. Malformed lines for 2 leave it at its fallback T.
  const Case cases[] = {
      {"letters; lower case is the same letter", "AbC\nx.z\n", "", {"ABC", "X#Z"}, false},
      {"without rebus lines, digits and symbols are their fallback letters", "1234567890\n@#$%&+?...\n", "",
       {"OTTFFSSENZ", "AHDPAPQ###"}, false},
      {"a colon is a block of a diagramless puzzle", "AB:\n..C\n", "", {"AB#", "##C"}, true},
      {"rebus lines give their short solution, upper-cased, A-Z else a space", "1234567890\n@#$%&+?...\n",
       "MARK;\n1:ESP:E\n2:NU:n\n3:ONE:1\n4:STAR:\n5 : FIVE : F \n@:AT:A\n#:HASH:H\n?:WHAT:W\n0:ZERO:Z:X\n",
       {"EN..FSSENX", "AHDPAPW###"}, false},
      {"a rebus line for a lower-case letter applies to that letter only", "aAbB\nxXyY\n", "a:APPLE:Q\nX:EX:Y\n",
       {"QABB", "XXYY"}, false},
      {"the first rebus line for a marker counts; other lines are ignored", "11\n22\n",
       "1:ONE:A\n1:UNO:B\n2TWO\n22:TWO:Q\n2:Q\n:x:y\n", {"AA", "TT"}, false},
      {"every white square a capital X: no solution", "XX.\nX.X\n", "", {"..#", ".#."}, false},
      {"one square that is not X: the letters stay", "XX.\nX.Y\n", "", {"XX#", "X#Y"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SIZE is worked out from the expected picture: {"QABB", "XXYY"} gives "4x2". A picture
    // therefore needs at least one row and rows of equal length.
    const std::string file = "<ACROSS PUZZLE V2>\n<SIZE>\n" + std::to_string(c.picture[0].size()) + "x" +
                             std::to_string(c.picture.size()) + "\n<GRID>\n" + c.grid +
                             (c.rebus.empty() ? "" : "<REBUS>\n" + c.rebus);
    // Any clue count is refused here, after the grid has been read; the picture is what counts.
    Described d = describe(file);
    if (!d.described) {
      // Only the clue count refusal may pass, since it comes after the squares are filled in.
      // Refusals about the grid's shape or characters begin with "This probably" and fail here.
      ASSERT_TRUE(d.messages.refusal.starts_with("The grid has ")) << d.messages.refusal;
    }
    EXPECT_EQ(c.picture, picture(d.puzzle));
    EXPECT_EQ(c.diagramless, d.puzzle.diagramless);
  }
}

// Under the MARK flag a lower-case letter that is no rebus marker is a circled square; a marker
// whose long answer is more than one character holds letters the record cannot. Both are counted
// over the grid's squares.
TEST(DescribeAcrossLite, CountsWhatTheHandheldCannotShow) {
  struct Case {
    const char* what;
    std::string grid;
    std::string rebus;
    int circled;
    int several_letters;
    // Defaults to 0 so that rows without such squares can leave it out.
    int no_letter = 0;
  };
  // Squares are counted, not rebus lines: in "11A" over "2.3" the marker 1 (JAN) counts twice, 3
  // (ÉT, two characters) once and 2 (X) not at all, which makes 3. The marker with long answer 3RD
  // adds to no_letter and not to several_letters, because its short answer "3" is no letter.
  const Case cases[] = {
      {"MARK: lower-case letters are circled", "aBc\nD.e\n", "MARK;\n", 3, 0},
      {"without MARK they are plain letters", "aBc\nD.e\n", "1:ONE:O\n", 0, 0},
      {"the flag in any case among others", "aBc\nD.e\n", " mark ; OTHER;\n", 3, 0},
      {"each square of a marker whose long answer is several characters", "11A\n2.3\n",
       "1:JAN:J\n2:X:X\n3:\xC3\x89T:E\n", 0, 3},
      {"a lower-case marker under MARK is circled as well as a rebus square", "aBC\nDd.\n", "MARK;\na:APPLE:A\n", 2, 1},
      {"a marker whose short answer starts with no letter holds none, and not several", "1BC\nD2.\n",
       "1:3RD:3\n2:B:#\n", 0, 0, 2},
      {"a Windows-1252 long answer counts its bytes", "12A\nBC.\n", "1:\xC9:E\n2:\xC9T:E\n", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is fixed, so each grid in the table must be two rows of three squares.
    const std::string file = "<ACROSS PUZZLE V2>\n<SIZE>\n3x2\n<GRID>\n" + c.grid + "<REBUS>\n" + c.rebus;
    // Any clue count is refused here, after the grid has been read; the counts are what matter.
    const Described d = describe(file);
    if (!d.described) {
      ASSERT_TRUE(d.messages.refusal.starts_with("The grid has ")) << d.messages.refusal;
    }
    EXPECT_EQ(c.circled, d.puzzle.losses.circled);
    EXPECT_EQ(c.several_letters, d.puzzle.losses.several_letters);
    EXPECT_EQ(c.no_letter, d.puzzle.losses.no_letter);
  }
}

TEST(DescribeAcrossLite, Refusals) {
  struct Case {
    const char* what;
    std::string file;
    std::string refusal;
  };
  const std::string start = "This probably isn't an Across Lite text file: ";
  // Builds a text that ends inside the grid, so a case can append its clue sections to the grid
  // argument.
  const auto with_size = [](std::string_view size, std::string_view grid) {
    return "<ACROSS PUZZLE>\n<SIZE>\n" + std::string(size) + "\n<GRID>\n" + std::string(grid);
  };
  // The order of the checks is part of what is tested. Bad sizes come with a grid that would not
  // fit either, yet the size is reported. "-1x5" is unreadable because of its sign, while twenty
  // digits are readable but out of range. Columns count characters: É takes two bytes in UTF-8 and
  // is still column 2 alone. With one clue each way for two words each way, across is the one
  // named.
  const Case cases[] = {
      {"no SIZE", "<ACROSS PUZZLE>\n<GRID>\nAB\n", start + "no <SIZE> line giving columns x rows. Aborting"},
      {"an empty SIZE", "<ACROSS PUZZLE>\n<SIZE>\n<GRID>\nAB\n", start + "no <SIZE> line giving columns x rows. Aborting"},
      {"an unreadable SIZE", with_size("15 by 15", "A\n"),
       start + "the <SIZE> line is not columns x rows, such as 15x15. Aborting"},
      {"a SIZE with a sign", with_size("-1x5", "A\n"), start + "the <SIZE> line is not columns x rows, such as 15x15. Aborting"},
      {"a SIZE with more after it", with_size("5x5x5", "A\n"),
       start + "the <SIZE> line is not columns x rows, such as 15x15. Aborting"},
      {"a side of 0", with_size("0x5", "A\n"), "Puzzle size out of range. Aborting"},
      {"a side of 101", with_size("5x101", "A\n"), "Puzzle size out of range. Aborting"},
      {"a side too long for any number", with_size("5x99999999999999999999", "A\n"), "Puzzle size out of range. Aborting"},
      {"no GRID", "<ACROSS PUZZLE>\n<SIZE>\n2x2\n<ACROSS>\nA\n", start + "no <GRID>. Aborting"},
      {"too few rows", with_size("2x3", "AB\nCD\n"), start + "the grid has 2 rows but the size gives 3. Aborting"},
      {"too many rows", with_size("2x1", "AB\nCD\n"), start + "the grid has 2 rows but the size gives 1. Aborting"},
      {"a short row", with_size("3x2", "ABC\nDE\n"), start + "grid row 2 has 2 squares but the size gives 3. Aborting"},
      {"a blank inside a row", with_size("3x1", "A C\n"),
       start + "grid row 1, column 2 holds \" \" (U+0020), which is no square. Aborting"},
      {"a letter beyond ASCII, one square in a UTF-8 file", with_size("3x1", "A\xC3\x89" "C\n"),
       start + "grid row 1, column 2 holds \"\xC3\x89\" (U+00C9), which is no square. Aborting"},
      {"a letter beyond ASCII in a Windows-1252 file", with_size("3x1", "AB\xC9\n"),
       start + "grid row 1, column 3 holds \"\xC3\x89\" (U+00C9), which is no square. Aborting"},
      {"a byte that is no Windows-1252 character", with_size("3x1", "AB\x81\n"),
       start + "grid row 1, column 3 holds byte 0x81, which is no square. Aborting"},
      {"a control character", with_size("2x1", "A\x01\n"),
       start + "grid row 1, column 2 holds U+0001, which is no square. Aborting"},
      {"a symbol that is no rebus character", with_size("2x1", "A*\n"),
       start + "grid row 1, column 2 holds \"*\" (U+002A), which is no square. Aborting"},
      {"across counted first", with_size("2x2", "AB\nCD\n<ACROSS>\nOne\n<DOWN>\nTwo\n"),
       "The grid has 2 across words but the file gives 1 across clues. Aborting"},
      {"then down", with_size("2x2", "AB\nCD\n<ACROSS>\nOne\nThree\n<DOWN>\nTwo\nFour\nFive\n"),
       "The grid has 2 down words but the file gives 3 down clues. Aborting"},
      {"no clue sections at all", with_size("2x2", "AB\nCD\n"),
       "The grid has 2 across words but the file gives 0 across clues. Aborting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    EXPECT_FALSE(d.described);
    // Compares the whole message, so a change of wording in the reader has to be made here too.
    EXPECT_EQ(c.refusal, d.messages.refusal);
    EXPECT_TRUE(is_one_line_refusal(d.messages));
  }
}

TEST(DescribeAcrossLite, OneSquareWordsTakeNoClue) {
  // A lone white square between blocks begins no word; a grid of blocks has no words at all.
  Described d = describe("<ACROSS PUZZLE>\n<SIZE>\n3x3\n<GRID>\nA.B\n...\nC.D\n<ACROSS>\n<DOWN>\n");
  EXPECT_TRUE(d.described) << d.messages.refusal;
  // With no words to fill, leaving out both clue sections is accepted as well.
  d = describe("<ACROSS PUZZLE>\n<SIZE>\n2x1\n<GRID>\n..\n");
  EXPECT_TRUE(d.described) << d.messages.refusal;
  // A clue section whose tag is the file's last line, with no line end after it.
  d = describe("<ACROSS PUZZLE>\n<SIZE>\n2x1\n<GRID>\nAB\n<ACROSS>\nTwo letters\n<DOWN>");
  EXPECT_TRUE(d.described) << d.messages.refusal;
  // AB is one across word and no down word, so the bare <DOWN> at the very end must count as an
  // empty section and not as a clue after "Two letters".
  EXPECT_EQ(Rows{"0,0|Two letters"}, clues(d.puzzle.across));
}

}  // namespace
