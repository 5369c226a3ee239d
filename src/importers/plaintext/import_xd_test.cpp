/*
 * Checks how XD crossword text becomes a puzzle description and then a finished record. The tests
 * work at two levels: describe() looks at what describe_xd alone reports, while convert() carries
 * the same reader on through the record writer, so that numbering, placing of clues and warnings
 * can be seen as well. Most tests are tables of small files held in a local Case type, with
 * SCOPED_TRACE naming the case that fails. The markup stripper is also tested directly, without a
 * file around it. The last test cuts one dense file at each possible length to show that
 * unfinished input gives either a record or a one-line refusal.
 */
#include "importers/plaintext/import_xd.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"
#include "text/markup.h"
#include "pdb/pdb_reader.h"

namespace {

// Result of one describe_xd run: status is 0 when the file was accepted and -1 when it was
// refused, and err holds the refusal text, expected to be empty on success.
struct Described {
  int status;
  DescribedPuzzle puzzle;
  std::string err;
};

Described describe(std::string_view file) {
  Described d;
  // Starts as false, so a run that never reports success counts as refused.
  bool ok = false;
  d.err = refusal_of(describe_xd, file, d.puzzle, ok);
  d.status = ok ? 0 : -1;
  return d;
}

// Each clue as "label|text", the text cleaned as the database gets it.
std::vector<std::string> clues(const std::vector<DescribedClue>& list) {
  std::vector<std::string> out;
  for (const DescribedClue& c : list) {
    // Clues of this format come without a square or an enumeration: they are known by label alone,
    // and first_row keeps -1, the value that stands for no position. These are EXPECT checks
    // because gtest's ASSERT macros return without a value and so cannot be used in a function
    // that returns a list.
    EXPECT_EQ(-1, c.first_row);
    EXPECT_EQ("", c.enumeration);
    out.push_back(c.label + "|" + clean_plain_text(c.text));
  }
  return out;
}

using Rows = std::vector<std::string>;

// A small puzzle in the implicit form: metadata, grid and clues, two blank lines apart.
const std::string SMALL =
    "Title: Small\n"
    "Author: Ann Setter\n"
    "Copyright: 2024 Kestrel\n"
    "\n\n"
    "CAT\n"
    "A#O\n"
    "BED\n"
    "\n\n"
    "A1. Pet ~ CAT\n"
    "A3. Place to sleep ~ BED\n"
    "\n"
    "D1. Taxi ~ CAB\n"
    "D2. Fox, in old usage ~ TOD\n";

// Covers the two ways a file marks its sections. In the implicit form two blank lines part them,
// so a single blank line inside the grid is skipped and AB, blank, CD is still a grid of two rows.
// In the explicit form "## Name" headings decide, in whatever order they come. The last case
// guards the border between the two: "##A" is a row of two blocks and a letter, not a heading.
TEST(DescribeXd, ReadsSectionsInEitherForm) {
  struct Case {
    const char* what;
    std::string file;
    Rows grid;
    Rows across;
    Rows down;
  };
  const Rows small_grid{"CAT", "A#O", "BED"};
  const Case cases[] = {
      {"implicit", SMALL, small_grid, {"1|Pet", "3|Place to sleep"}, {"1|Taxi", "2|Fox, in old usage"}},
      {"CR LF line ends, a byte-order mark, blank lines before the metadata",
       "\xEF\xBB\xBF\r\n\r\nTitle: T\r\n\r\n\r\nAB\r\nCD\r\n\r\n\r\nA1. One ~ AB\r\nD2. Two ~ BD\r\n",
       {"AB", "CD"},
       {"1|One"},
       {"2|Two"}},
      {"no final line end, one blank line inside the grid and between the groups",
       "Title: T\n\n\nAB\n\nCD\n\n\nA1. One\n\nD1. Down one", {"AB", "CD"}, {"1|One"}, {"1|Down one"}},
      {"explicit, any letter case and order, other sections ignored",
       "## Clues\nA1. One ~ AB\nD2. Two ~ BD\n## NOTES\nA3. A note, not a clue\n## grid\n\nAB\nCD\n"
       "## Design\n<style>O { background: circle }</style>\n\nO.\n..\n## Metadata\ntitle: T\n",
       {"AB", "CD"},
       {"1|One"},
       {"2|Two"}},
      {"explicit, a second grid is not read", "## Grid\nAB\nCD\n## Grid\nXYZ\n", {"AB", "CD"}, {}, {}},
      {"implicit, the notes after the clues are not read",
       "T: x\n\n\nAB\nCD\n\n\nA1. One\n\n\nNotes here\nD2. Not a clue here\n", {"AB", "CD"}, {"1|One"}, {}},
      {"implicit, down clues set apart by two blank lines still count",
       "T: x\n\n\nAB\nCD\n\n\nA1. One\n\n\nD2. Two\n", {"AB", "CD"}, {"1|One"}, {"2|Two"}},
      {"implicit, a heading switches to named sections",
       "T: x\n\n\nAB\nCD\n\n\nA1. One\n## Notes\nD2. In the notes\n", {"AB", "CD"}, {"1|One"}, {}},
      {"a grid row beginning with two blocks is no heading", "T: x\n\n\n##A\nBCD\n", {"##A", "BCD"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    // ASSERT leaves the whole test at the first refused file, so later cases do not run; the grid
    // and clues of a refused puzzle would say nothing useful.
    ASSERT_EQ(0, d.status) << d.err;
    EXPECT_EQ("", d.err);
    // In these pictures # is a block and . a white square without a letter, whatever characters
    // the file itself used for them.
    EXPECT_EQ(c.grid, picture(d.puzzle));
    EXPECT_EQ(c.across, clues(d.puzzle.across));
    EXPECT_EQ(c.down, clues(d.puzzle.down));
    // Clue-like lines in sections that are not read as clues, such as "A3. A note, not a clue"
    // under NOTES, must not be counted as lost clues either.
    EXPECT_EQ(0, d.puzzle.left_out_clues);
    EXPECT_FALSE(d.puzzle.diagramless);
    EXPECT_FALSE(d.puzzle.barred);
    // XD grids give no square numbers, so the labels stay empty and numbering is left to the
    // record writer.
    for (const std::string& label : d.puzzle.label) EXPECT_EQ("", label);
  }
}

TEST(DescribeXd, TitleAndNotesFromTheMetadata) {
  struct Case {
    const char* what;
    std::string metadata;
    std::string base_name;
    std::string title;
    std::string notes;
  };
  const Case cases[] = {
      {"all three", "Title: Small\nAuthor: Ann Setter\nCopyright: 2024 Kestrel\n", "x", "Small",
       "Ann Setter, 2024 Kestrel"},
      {"keys in any case, blanks and control characters tidied", "TITLE:   Big \t  Puzzle  \nauthor: Ann\n", "x",
       "Big Puzzle", "Ann"},
      {"copyright alone", "Copyright: (c) 2024\n", "x", "x", "(c) 2024"},
      {"empty values are skipped", "Title:\nAuthor: \nCopyright: 2024\n", "x", "x", "2024"},
      {"no title: the base name without its directory", "Author: Ann\n", "some/dir/puzzle-7", "puzzle-7", "Ann"},
      {"the first value that is not empty counts", "Title:\nTitle: First\nTitle: Second\n", "x", "First", ""},
      {"other keys and lines without a colon carry nothing",
       "Editor: Ed\nDate: 2024-01-01\nJust a line\nNotes: n\n", "x", "x", ""},
      {"a value may hold colons", "Title: Re: Colons\n", "x", "Re: Colons", ""},
      {"HTML comments on one line and over several",
       "<!-- Title: Not this -->\n<!--\nAuthor: Not this\n\n\n-->\nTitle: T<!-- cut -->itle\nAuthor: Ann\n", "x", "Title",
       "Ann"},
      {"non-ASCII text into Windows-1252", "Title: Caf\xC3\xA9 \xE2\x80\x9C" "fun\xE2\x80\x9D\nCopyright: \xC2\xA9 2021\n",
       "x", "Caf\xE9 \x93" "fun\x94", "\xA9 2021"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each metadata text ends its own last line, so the two line ends added here make exactly the
    // two blank lines that begin an implicit grid.
    const Conversion d = convert(describe_xd, c.metadata + "\n\nAB\nCD\n", c.base_name);
    ASSERT_TRUE(d.ok) << d.messages;
    EXPECT_EQ(c.title, d.record.title);
    EXPECT_EQ(c.notes, d.record.notes);
  }
}

// What a dot means depends on the whole grid: in "A#." it is a white square, but in "A.." over
// "_bC" it is a block, because no # occurs and _ does not count as one. A row's length is counted
// in characters, so the two bytes of an accented letter make one square, while the stray bytes E2
// 9D before a B make two.
TEST(DescribeXd, GridSquares) {
  struct Case {
    const char* what;
    std::string file;
    Rows grid;
  };
  const Case cases[] = {
      {"# and _ are blocks, . a white square without a letter", "T: x\n\n\nA#.\n_bC\n", {"A#.", "#BC"}},
      {"without a single #, . is a block", "T: x\n\n\nA..\n_bC\n", {"A##", "#BC"}},
      {"digits, symbols and other characters are white squares without a letter",
       "T: x\n\n\n1$@\n\xC3\xA9z%\n", {"...", ".Z."}},
      {"blanks around a row are not squares", "T: x\n\n\n   AB\t\n\tCD   \n", {"AB", "CD"}},
      {"each byte that is not UTF-8 is one square", "T: x\n\n\nA\xFF$\n\xE2\x9D\x42\n", {"A..", "..B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    ASSERT_EQ(0, d.status) << d.err;
    EXPECT_EQ(c.grid, picture(d.puzzle));
  }
}

// Rebus keys are looked up before a character gets its usual meaning, and their case matters: with
// a=XYZ, #=QUE and .=DOT the rows "aA" and "#." give "XA" and "QD". An accented first letter loses
// its accent, while a digit or an empty text leaves a white square without a letter. As the last
// case shows, a Rebus line may follow the grid it applies to, so letters cannot be settled for
// good while the rows are being read.
TEST(DescribeXd, RebusSquaresTakeTheFirstLetterOfTheirText) {
  struct Case {
    const char* what;
    std::string file;
    Rows grid;
  };
  const Case cases[] = {
      {"separated by spaces", "Rebus: 1=HEART 2=DIAMOND\n\n\n1A\nB2\n", {"HA", "BD"}},
      {"separated by commas", "Rebus: 1=HEART,2=DIAMOND\n\n\n1A\nB2\n", {"HA", "BD"}},
      {"a key beyond ASCII", "rebus: \xE2\x9D\xB6=BOSE \xE2\x9D\xB7=SONY\n\n\nA\xE2\x9D\xB6\n\xE2\x9D\xB7#\n",
       {"AB", "S#"}},
      {"keys that would otherwise be letters, blocks or dots", "Rebus: a=XYZ #=QUE .=DOT\n\n\naA\n#.\n",
       {"XA", "QD"}},
      {"a text beginning with an accented letter, a digit or nothing",
       "Rebus: 1=\xC3\x89" "CLAIR 2=4U 3=\n\n\n12\n3A\n", {"E.", ".A"}},
      {"words without a key are skipped; the first entry for a key counts",
       "Rebus: 1=HEART OF GOLD 1=OTHER xyz =Q\n\n\n1O\nGX\n", {"HO", "GX"}},
      {"given in a second metadata section after the grid", "## Grid\n1A\nBC\n## Metadata\nRebus: 1=ZED\n",
       {"ZA", "BC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    ASSERT_EQ(0, d.status) << d.err;
    EXPECT_EQ(c.grid, picture(d.puzzle));
  }
}

// What the handheld cannot show, counted over the grid: squares of a key whose text is more than one
// character, and the white squares the design circles or shades.
TEST(DescribeXd, CountsWhatTheHandheldCannotShow) {
  struct Case {
    const char* what;
    std::string file;
    int circled;
    int shaded;
    int several_letters;
    bool barred;
    // Defaults to zero, so a case that leaves it out still demands that no square was counted as
    // lacking a letter.
    int no_letter = 0;
  };
  const Case cases[] = {
      {"each square of a key whose text is several characters",
       "Rebus: 1=HEART 2=E \xE2\x9D\xB6=\xC3\x89T\n\n\n11A\n2\xE2\x9D\xB6#\n", 0, 0, 3, false},
      {"circle and shade styles, a colour; white and none are no shading",
       "## Grid\nABC\nDE#\n## Design\n<style>O { background: circle } S { background: shade } "
       "G { Background: #cccccc }\nW { background: #FFFFFF } N { background: none }</style>\nOSG\nWN.\n",
       1, 2, 0, false},
      {"a style on a block or beyond the grid counts nothing",
       "## Grid\nA#\nBC\n## Design\n<style>O { background: circle }</style>\nOOO\n.O\nOO\n", 2, 0, 0, false},
      {"Special: circle makes the lower-case letters circled, a rebus key among them",
       "Special: circle\nRebus: a=AB\n\n\naBc\nDeF\n", 3, 0, 1, false},
      {"Special: shaded makes them shaded", "Special: Shaded\n\n\naBc\nDeF\n", 0, 3, 0, false},
      {"without Special they are only letters", "Title: T\n\n\naBc\nDeF\n", 0, 0, 0, false},
      {"one style may draw a bar and a circle", "## Grid\nAB\nCD\n## Design\n<style>L { bar-left: true; background: circle }</style>\n.L\n..\n",
       1, 0, 0, true},
      {"a rule for several styles gives each; a square circled twice counts once; transparent is no colour",
       "## Metadata\nSpecial: circle\n## Grid\naB\nCD\n## Design\n<style>O, P { background: circle } "
       "T { background: transparent }</style>\nOP\nT.\n",
       2, 0, 0, false},
      {"digits and symbols that no Rebus line maps, and a key whose text starts with no letter",
       "Rebus: 1=3RD 2=TWO\n\n\nA1\n7$\n2.\n", 0, 0, 1, false, 3},
  };
  // Two cases traced. Design rows "OOO", ".O", "OO" over the grid "A#", "BC" circle A and C, which
  // makes 2: the O on the block and those past the edges count nothing. With 1=3RD and 2=TWO, the
  // squares 1, 7 and $ have no letter, which makes 3, and only 2 counts for several letters: a
  // square whose text starts with no letter is not counted under both losses.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    ASSERT_EQ(0, d.status) << d.err;
    EXPECT_EQ(c.circled, d.puzzle.losses.circled);
    EXPECT_EQ(c.shaded, d.puzzle.losses.shaded);
    EXPECT_EQ(c.several_letters, d.puzzle.losses.several_letters);
    EXPECT_EQ(c.barred, d.puzzle.barred);
    EXPECT_EQ(c.no_letter, d.puzzle.losses.no_letter);
  }
}

// The notes section tells the solver what the puzzle asks: it takes the notes line in the place of
// the creator, its lines read as one plain text (markup is a clue's alone).
TEST(DescribeXd, NotesTakeTheNotesLine) {
  // Blank lines inside the notes fold into single spaces, and repeated sections are joined in file
  // order. A section with no text must not displace the author, so "Ann" stays. In the implicit
  // form, whatever follows the clues after two blank lines plays the part of the notes section.
  struct Case {
    const char* what;
    std::string file;
    std::string notes;
  };
  const Case cases[] = {
      {"a named section", "## Metadata\nAuthor: Ann\n## Grid\nAB\nCD\n## Notes\nRead the circled\n\nsquares.\n",
       "Read the circled squares."},
      {"the part after the clues, markup and all", "Author: Ann\n\n\nAB\nCD\n\n\nA1. One ~ AB\n\n\nTheme: {*pairs*}\n",
       "Theme: {*pairs*}"},
      {"two sections read as one", "## Grid\nAB\nCD\n## Notes\nFirst\n## Clues\nA1. One ~ AB\n## notes\nsecond\n",
       "First second"},
      {"an empty section leaves the creator", "Author: Ann\n## Grid\nAB\nCD\n## Notes\n\n## Design\n", "Ann"},
      {"tags removed and entities decoded, as in the header values",
       "Title: Ham &amp; <i>eggs</i>\n## Grid\nAB\nCD\n## Notes\nRead <b>down</b> &amp; across\n", "Read down & across"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion d = convert(describe_xd, c.file, "x");
    ASSERT_TRUE(d.ok) << d.messages;
    EXPECT_EQ(c.notes, d.record.notes);
  }
}

// The answer is cut at the last ~, so "Approximately ~ 5 ~ ABOUT" keeps "Approximately ~ 5". Lines
// such as "A1 ^Refs:" are skipped without being counted, but other lines that are no clue raise
// the count, an HTML comment among them, so the five lines of the fourth case give 5. Labels stay
// text: "01" keeps its zero, and a number of twenty digits cannot overflow.
TEST(DescribeXd, ClueLines) {
  struct Case {
    const char* what;
    std::string lines;
    Rows across;
    Rows down;
    int dropped;
  };
  const Case cases[] = {
      {"the answer is dropped", "A1. Pet ~ CAT\nD1. Approximately ~ 5 ~ ABOUT\n", {"1|Pet"}, {"1|Approximately ~ 5"}, 0},
      {"no answer, an empty answer, an empty clue", "A1. Pet\nA2. Cab ~\nA3. ~ ANSWER\nA4.\n",
       {"1|Pet", "2|Cab", "3|", "4|"}, {}, 0},
      {"clue metadata is no clue", "A1. Pet ~ CAT\nA1 ^Refs: A2 D4\nA1 ^Hint: Not a clue\n", {"1|Pet"}, {}, 0},
      {"every other line is a clue left out", "F-7. Part of your head. ~ FACE\nN-8. A fist. ~ NEIF\nD8NG\n"
       "<!-- a comment -->\nFree text\n", {}, {}, 5},
      {"a backslash is a line break", "A1. First line\\second line ~ X\n", {"1|First line second line"}, {}, 0},
      {"markup keeps its text", "A1. {/Italic/} and {*bold*} ~ X\n", {"1|Italic and bold"}, {}, 0},
      {"blanks around the line and after the dot", "   A7.    Spaced out    ~ X  \n", {"7|Spaced out"}, {}, 0},
      {"lower-case groups", "a1. Small a\nd2. Small d\n", {"1|Small a"}, {"2|Small d"}, 0},
      {"a label with leading zeros keeps them", "A01. Zero\n", {"01|Zero"}, {}, 0},
      {"groups other than A and D, and none, are left out", "X1. Extra\n2-3. Old style\nAD4. Two letters\n", {},
       {}, 3},
      {"numbers below 1 or above 254 are the writer's to leave out", "A0. Zero\nA255. Too far\nD99999999999999999999. Far\n",
       {"0|Zero", "255|Too far"}, {"99999999999999999999|Far"}, 0},
      {"a second clue for a number is left out", "A1. First\nA1. Second\nD1. Down\n", {"1|First"}, {"1|Down"}, 1},
      {"non-ASCII text into Windows-1252", "A1. Caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x9C" "au lait\xE2\x80\x9D ~ X\n",
       {"1|Caf\xE9 \x97 \x93" "au lait\x94"}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The 2 by 2 grid has no number 7 or 255, yet such clues are expected in the description:
    // labels are not compared with the grid at this stage.
    const Described d = describe("Title: T\n\n\nAB\nCD\n\n\n" + c.lines);
    ASSERT_EQ(0, d.status) << d.err;
    EXPECT_EQ(c.across, clues(d.puzzle.across));
    EXPECT_EQ(c.down, clues(d.puzzle.down));
    EXPECT_EQ(c.dropped, d.puzzle.left_out_clues);
  }
}

// A link or colour keeps what stands before its first bar, an image keeps what stands between its
// first and second bar, and an image without a bar leaves nothing. Bars inside nested markup do
// not split the outer one, so "{@{/a|b/}|url@}" gives "a|b". A closing mark pairs only with the
// innermost opening: in "{/crossed {*over/} here*}" the "/}" meets an open "{*" and stays as text,
// and so does the "{/" that is never closed. Blanks next to the text are kept.
TEST(StripXdMarkup, KeepsTheTextMarkupEncloses) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"{/italic/} {*bold*} {_under_} {-strike-} {~sub~} {^sup^}", "italic bold under strike sub sup"},
      {"{*{/bold italic/}*} and {~{/italic sub/}~}", "bold italic and italic sub"},
      {"{@ Link text | https://example.org/ @}", " Link text "},
      {"{@no url@}", "no url"},
      {"{# Colour | #123456 | #654321 #}", " Colour "},
      {"{! url | Alt text | 123 | 456 !}", " Alt text "},
      {"{!! url | Alt text | 123 | 456 !!}", " Alt text "},
      {"{!! url | Alt text | 123 | 456 !}", " Alt text "},
      {"{!url!}", ""},
      {"{@{/a|b/}|url@}", "a|b"},
      {"a|b {/c|d/}", "a|b c|d"},
      {"{/never closed", "{/never closed"},
      {"closed/} without opening *}", "closed/} without opening *}"},
      {"{/crossed {*over/} here*}", "{/crossed over/} here"},
      {"{x} {} {", "{x} {} {"},
      {"back\\slash {/in\\side/}", "back slash in side"},
  };
  // Shared by the cases on purpose of the check: strip_xd_markup must replace what the string
  // held, or the text of the case before would show up in the comparison.
  std::string out;
  for (const Case& c : cases) {
    strip_xd_markup(c.in, out);
    EXPECT_EQ(c.out, out) << c.in;
  }
}

TEST(StripXdMarkup, DeepAndLongMarkupStaysLinear) {
  // Openings beyond the depth read are text: the first sixteen closings pair with the sixteen
  // openings read, and the rest stays as written.
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "{/";
  deep += "x";
  for (int i = 0; i < 200000; ++i) deep += "/}";
  std::string out;
  strip_xd_markup(deep, out);
  // Sixteen pairs vanish and nothing else does: 32 marks of two bytes each, so 800,001 bytes of
  // input leave 799,937.
  std::string expected;
  for (int i = 16; i < 200000; ++i) expected += "{/";
  expected += "x";
  for (int i = 16; i < 200000; ++i) expected += "/}";
  EXPECT_EQ(expected, out);
}

// A refusal is compared as a whole, with its closing ". Aborting" and line end. Rows are measured
// against row 1 and the first that differs is named, so ABC, AB, ABCD reports row 2. Characters
// inside a row count even when they are blanks: "A1. x", taken for a grid row, has 5 squares.
TEST(DescribeXd, Refusals) {
  struct Case {
    const char* what;
    std::string file;
    const char* err;
  };
  std::string tall = "T: x\n\n\n";
  for (int i = 0; i < 101; ++i) tall += "AB\n";
  const std::string wide = "T: x\n\n\n" + std::string(101, 'A') + "\n" + std::string(101, 'B') + "\n";
  // Has 101 rows of two squares and a 102nd of three. It breaks both rules, and the expected
  // message shows that unequal rows are reported ahead of the size, with the comparison carried on
  // past the rows that could be accepted.
  std::string tall_and_ragged = tall + "ABC\n";
  const Case cases[] = {
      {"empty", "", "This probably isn't an XD file: no grid. Aborting\n"},
      {"metadata only", "Title: T\nAuthor: A\n", "This probably isn't an XD file: no grid. Aborting\n"},
      {"two short lines", "f\nzz", "This probably isn't an XD file: no grid. Aborting\n"},
      {"an empty grid section", "## Grid\n\n## Clues\nA1. x\n", "This probably isn't an XD file: no grid. Aborting\n"},
      {"ragged rows", "T: x\n\n\nABC\nAB\nABCD\n",
       "This probably isn't an XD file: grid rows of unequal length (row 2 has 2 squares, row 1 has 3). Aborting\n"},
      {"clues read as a grid when one blank line parts them", "T: x\n\n\nAB\nCD\n\nA1. x\n",
       "This probably isn't an XD file: grid rows of unequal length (row 3 has 5 squares, row 1 has 2). Aborting\n"},
      {"101 rows", tall, "Puzzle size out of range. Aborting\n"},
      {"101 columns", wide, "Puzzle size out of range. Aborting\n"},
      {"ragged beyond row 100", tall_and_ragged,
       "This probably isn't an XD file: grid rows of unequal length (row 102 has 3 squares, row 1 has 2). Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.file);
    EXPECT_EQ(-1, d.status);
    EXPECT_EQ(c.err, d.err);
  }
}

// Converted through the record writer: the grid is numbered by the usual rule and the clues sit at
// their numbers.
TEST(ImportXd, WritesTheDatabase) {
  const Conversion r = convert(describe_xd, SMALL, "small");
  ASSERT_TRUE(r.ok) << r.messages;
  EXPECT_EQ("", r.messages);
  ASSERT_EQ("", r.reason);
  const CrosswordDb& db = r.record;
  EXPECT_EQ("Small", db.title);
  EXPECT_EQ("Ann Setter, 2024 Kestrel", db.notes);
  EXPECT_EQ(3, db.width);
  EXPECT_EQ(3, db.height);
  // One byte for each square, row by row: 0xFF is a block and 0 a square without a number. C
  // begins an across and a down word and gets 1, T begins TOD and gets 2, B begins BED and gets 3.
  // The length is passed explicitly because the literal holds zero bytes, at the first of which
  // the string would otherwise end.
  EXPECT_EQ(std::string("\x01\x00\x02\x00\xFF\x00\x03\x00\x00", 9), db.numbers);
  EXPECT_EQ("CAT", db.solution.substr(0, 3));
  // Row 2 of a grid three squares wide starts at 2 * 3 = 6.
  EXPECT_EQ("BED", db.solution.substr(6, 3));
  // The size is asserted before the elements are read, so a missing clue ends the test instead of
  // indexing past the list.
  ASSERT_EQ(2u, db.across.size());
  EXPECT_EQ(1u, db.across[0].number);
  EXPECT_EQ("1A. Pet", db.across[0].text);
  EXPECT_EQ(3u, db.across[1].number);
  EXPECT_EQ("3A. Place to sleep", db.across[1].text);
  ASSERT_EQ(2u, db.down.size());
  EXPECT_EQ("1D. Taxi", db.down[0].text);
  EXPECT_EQ(2u, db.down[1].number);
  EXPECT_EQ("2D. Fox, in old usage", db.down[1].text);
}

TEST(ImportXd, CluesThatFindNoPlaceAreCountedInOneWarning) {
  // 2-3 has no group, D5 is no number of this grid, A1 comes twice.
  const std::string file = "Title: T\n\n\nCAT\nA#O\nBED\n\n\nA1. Pet\nA1. Again\n2-3. Old\n\nD5. Nowhere\n";
  const Conversion r = convert(describe_xd, file, "t");
  EXPECT_TRUE(r.ok);
  // The number adds up losses from two stages: the reader leaves out "2-3." and the second A1, and
  // D5 fails later because this grid is numbered only up to 3. Lost clues give a warning, not a
  // refusal.
  EXPECT_EQ("3 clues could not be placed in the grid and were left out.\n", r.messages);
}

// A 1913 puzzle numbers its clues "F-7." and "N-8.": none is a clue of this format, and each is
// counted, along with a broken line and a comment.
TEST(ImportXd, EveryLineThatIsNoClueIsCounted) {
  std::string file = "Title: 1913\n\n\nFACE\nA##A\nNEIF\n\n\n";
  for (int i = 1; i <= 29; ++i) file += (i % 2 ? "F-" : "N-") + std::to_string(i) + ". Part of your head. ~ FACE\n";
  // The broken line and the comment bring the 29 numbered clues to 31. The ^Refs line is clue
  // metadata and must not raise the count to 32.
  file += "D8NG\n<!-- a comment -->\nA1 ^Refs: D1\n";
  const Conversion r = convert(describe_xd, file, "1913");
  ASSERT_TRUE(r.ok) << r.messages;
  EXPECT_EQ("31 clues could not be placed in the grid and were left out.\n", r.messages);
}

// Bars from the design's styles end words: the barred row holds two across words, each clue on its own.
TEST(ImportXd, DesignBarsNumberTheGrid) {
  const std::string file =
      "## Metadata\n\nTitle: Barred\n\n## Grid\n\nABCDE\nFGHIJ\n\n## Clues\n\n"
      "A1. ab ~ AB\nA3. cde ~ CDE\nA6. fghij ~ FGHIJ\n\nD1. af ~ AF\nD2. bg ~ BG\nD3. ch ~ CH\nD4. di ~ DI\nD5. ej ~ EJ\n\n"
      "## Design\n\n<style>\nL { bar-left: true }\nO { background: circle }\n</style>\n\n..L.O\n.....\n";
  const Conversion r = convert(describe_xd, file, "barred");
  ASSERT_TRUE(r.ok) << r.messages;
  EXPECT_EQ("Bars between squares cannot be shown on the handheld.\n1 square is circled, which the handheld cannot show.\n",
            r.messages);
  // Each top square begins a down word and F begins the second row, which gives 1 to 6. These
  // numbers would be the same without the bar, so they do not prove that it was read; the across
  // clues below do.
  EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x06\x00\x00\x00\x00", 10), r.record.numbers);
  // The design's L stands on C and puts a bar at its left, which parts ABCDE into AB and CDE.
  // Without the bar no across word would begin at 3, and the clue A3 would have no place.
  ASSERT_EQ(3u, r.record.across.size());
  EXPECT_EQ("1A. ab", r.record.across[0].text);
  EXPECT_EQ("3A. cde", r.record.across[1].text);
  EXPECT_EQ("6A. fghij", r.record.across[2].text);
}

// A grid alone is enough for this format and gives no warning, unlike the JPZ reader, which
// refuses a file that has neither an Across nor a Down list.
TEST(ImportXd, WithoutCluesTheSectionsAreEmpty) {
  const Conversion r = convert(describe_xd, "Title: T\n\n\nAB\nCD\n", "t");
  EXPECT_EQ("", r.messages);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ("", r.reason);
  const CrosswordDb& db = r.record;
  EXPECT_TRUE(db.across.empty());
  EXPECT_TRUE(db.down.empty());
}

// Every cut of a small file either converts or is refused in one line; nothing is read outside it.
TEST(ImportXd, EveryTruncationConvertsOrIsRefusedInOneLine) {
  // Packs many constructs into few bytes, among them a byte-order mark, CR LF ends, characters of
  // two and three bytes, a comment, rebus keys and nested markup, so that the cuts fall inside
  // each of them.
  const std::string file =
      "\xEF\xBB\xBF## Metadata\r\n<!-- c -->\r\nTitle: Caf\xC3\xA9\r\nRebus: \xE2\x9D\xB6=XYZ 1=ONE\r\n\r\n## Grid\r\n"
      "AB\xE2\x9D\xB6.\r\n1_#d\r\n\r\n## Clues\r\nA1. {/It/} {@a|b@} ~ ABX\r\nA1 ^Refs: D1\r\nD1. {!u|alt!}\\x\r\n";
  // Runs from the empty file up to and including the whole one.
  for (std::size_t n = 0; n <= file.size(); ++n) {
    SCOPED_TRACE(n);
    // A copy of exactly n bytes, so that a read past its end is caught by the sanitizers.
    const std::string cut = file.substr(0, n);
    const Conversion r = convert(describe_xd, cut, "cut");
    const std::string& err = r.messages;
    if (r.ok) {
      // The messages are not checked here, since a successful conversion may still carry warnings,
      // for instance about rebus squares.
      EXPECT_EQ("", r.reason);
    } else {
      // Needed for the next check to mean anything: with an empty text, size() - 1 wraps round to
      // npos, which is also what find returns when there is no line end, and the two would compare
      // equal.
      ASSERT_FALSE(err.empty());
      // The first line end must be the last byte, which makes the refusal exactly one complete
      // line.
      EXPECT_EQ(err.size() - 1, err.find('\n'));
    }
  }
}

}  // namespace
