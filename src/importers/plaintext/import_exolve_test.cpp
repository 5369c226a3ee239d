/*
 * Feeds small Exolve texts through the two describers and compares the converted record, the
 * messages and the refusals with exact expected values. Inputs are built from a common 3 x 3 grid
 * and clue set, so a case spells out little more than the lines it is about. The text goes through
 * convert, whose result holds the success flag, the messages, the record and the converted bytes,
 * or through refusal_of when the describer must fail. Messages are compared whole, so an extra
 * warning or another order of warnings fails a test just as a missing one does.
 */
#include "importers/plaintext/import_exolve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "described_support.h"

namespace {

// A block around `body`, with a 3 x 3 grid ACE / R.R / EAR unless the body gives its own.
std::string block(const std::string& body, const std::string& grid = "ACE\nR.R\nEAR\n") {
  // The body follows the grid rows directly, so it must open with an "exolve-" line; other text
  // there would be read as further rows. A body that gives width or grid again replaces these,
  // because the last one counts.
  return "exolve-begin\n exolve-width: 3\n exolve-height: 3\n exolve-grid:\n" + grid + body + "exolve-end\n";
}

// The numbers follow from the default grid: A in the top left starts 1 across and 1 down, E in the
// top right starts 2 down, and E in the bottom left starts 3 across.
const std::string CLUES =
    " exolve-across:\n  1 Top (3)\n  3 Bottom (3)\n exolve-down:\n  1 Left (3)\n  2 Right (3)\n";

TEST(DescribeExolve, ConvertsABlockAndNothingOutsideIt) {
  // The '#' in "another# that" has no blank before it and stays in the clue, while the one after
  // "(y)ear" ends its line and starts an empty comment. Width 9 before the block and the title
  // after it would both show in the result if text outside the block were read.
  const std::string file =
      "Notes before the block are not read: exolve-width: 9\n"
      "exolve-begin\n"
      "  # a comment line\n"
      "  EXOLVE-Title: <i>Tiny</i> &amp; neat   # a comment after a blank\n"
      "  exolve-setter: Ann Setter\n"
      "  exolve-copyright: 2024 Ann\n"
      "  exolve-width: 3\n"
      "  exolve-height: 3\n"
      "  exolve-grid:\n"
      "    A C E\n"
      "    R . R\n"
      "    E A R\n"
      "\n"
      "  exolve-across:\n"
      "    1 Card another# that (3) [ACE] ACE: a top card (as in (3) whist)\n"
      "    3 Listener (3) EAR, hidden in (y)ear #\n"
      "  exolve-down\n"
      "    1 Exist (3)\n"
      "    2 Make a mistake (3)\n"
      "  exolve-explanations:\n"
      "    ACE EAR ARE ERR\n"
      "exolve-end\n"
      "exolve-title: after the block\n";
  const Conversion c = convert(describe_exolve, file);
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("", c.messages);
  EXPECT_EQ("Tiny & neat", c.record.title);
  EXPECT_EQ("Ann Setter, \xA9 2024 Ann", c.record.notes);
  // The block square is a zero byte, so the length 9 is given; without it the expected string
  // would end after "ACER".
  EXPECT_EQ(std::string("ACER\0REAR", 9), c.record.solution);
  ASSERT_EQ(2u, c.record.across.size());
  // The annotations start with the answer and hold parentheses of their own: none of them is kept.
  EXPECT_EQ("1A. Card another# that (3)", c.record.across[0].text);
  EXPECT_EQ("3A. Listener (3)", c.record.across[1].text);
  ASSERT_EQ(2u, c.record.down.size());
  EXPECT_EQ("1D. Exist (3)", c.record.down[0].text);
  EXPECT_EQ("2D. Make a mistake (3)", c.record.down[1].text);
  // The search covers the converted bytes, not just the clue texts. It looks for "ACE:" with the
  // colon because the solution itself begins with the letters ACE.
  EXPECT_EQ(std::string::npos, c.db.find("ACE:"));
  EXPECT_EQ(std::string::npos, c.db.find("ERR"));
}

// The 1-across entry a clue line gives in the across list, and what the conversion says.
TEST(DescribeExolve, ReadsLabelsAndEndsTheTextAtTheEnumeration) {
  // The enumeration is normally the last one: "This (13) clue ends (word) here! (4)" runs to
  // "(4)". One followed directly by "[...]" wins earlier, so "Ends (3) [ACE] at the answer (10)"
  // stops at "(3)"; in "(3) as [not at once]" a word stands between, and the last one counts
  // again. The quote literals are split before the 5 because a hex escape would take that digit in
  // as well.
  struct Case {
    const char* line;
    const char* entry;  // "" when the clue is not placed
    const char* messages = "";
  } cases[] = {
      {"1. Period after the number (3)", "1A. Period after the number (3)"},
      {"1a and 2d Linked (3,3)", "1A. Linked (3,3)"},
      {"1, 2d, 3 Linked by commas (3,3,3)", "1A. Linked by commas (3,3,3)"},
      {"1 &amp; 2d Linked (6)", "1A. Linked (6)"},
      {"a1 Direction first (3)", "1A. Direction first (3)"},
      {"1across The word (3)", "1A. The word (3)"},
      {"1 and then some (3)", "1A. and then some (3)"},  // "and" before no label is text
      {"1 ...and the ellipsis stays (3)", "1A. ...and the ellipsis stays (3)"},
      {"1 This (13) clue ends (word) here! (4)", "1A. This (13) clue ends (word) here! (4)"},
      {"1 Ends (3) [ACE] at the answer (10)", "1A. Ends (3)"},
      {"1 Ends (3)* [] at the end mark (10)", "1A. Ends"},
      {"1 Hidden enumeration (3)* ACE", "1A. Hidden enumeration"},
      {"1 Two words (2 words) ACE", "1A. Two words (2 words)"},
      {"1 Unknown (?) ACE", "1A. Unknown (?)"},
      {"1 Quote (1\xE2\x80\x99" "5) ACE", "1A. Quote (1\x92" "5)"},
      {"1 Not (ace) an enumeration", "1A. Not (ace) an enumeration"},
      {"1 No enumeration [] anno (ace)", "1A. No enumeration"},
      {"1 Does not end (3) as [not at once]; it ends here! (3)",
       "1A. Does not end (3) as [not at once]; it ends here! (3)"},
      {"1 ~{{xlv-blue}Marked}~ and ~{this}~ (3) anno", "1A. Marked and this (3)"},
      {"1 Fish &amp; <i>chips</i> (3)", "1A. Fish & chips (3)"},
      {"#a3 1 A numbered clue goes under its number (3)", "1A. A numbered clue goes under its number (3)"},
      {"#c1r3 [X] Placed by its first square (3)", "1A. Placed by its first square (3)"},
      {"[X] Nowhere to go (3)", "", "1 clue could not be placed in the grid and was left out.\n"},
      {"1 *", ""},                    // a deleted light: no word
      {"Hint: a filler line", ""},    // no clue
      {"--- A heading", ""},
      {"Just some text", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The clues for 3 across and 1 down keep the puzzle convertible when the tested line yields no
    // clue; with nothing placed the describer would refuse instead.
    const Conversion conv = convert(describe_exolve, block(std::string(" exolve-across:\n  ") + c.line +
                                                           "\n  3 Bottom (3)\n exolve-down:\n  1 Left (3)\n"));
    ASSERT_TRUE(conv.ok) << conv.messages;
    EXPECT_EQ(c.messages, conv.messages);
    // When the tested clue is dropped, 3 across moves to the front of the list, so the number is
    // checked before the text is compared with the empty entry.
    const ClueEntry* first = conv.record.across.empty() ? nullptr : &conv.record.across[0];
    EXPECT_EQ(c.entry, first && first->number == 1 ? std::string(first->text) : std::string());
  }
}

TEST(DescribeExolve, NodirCluesAreLeftOutAndCluesSectionsAddUp) {
  // The second nodir clue has cell prefixes and is still left out: such a prefix gives a clue a
  // place in the across and down sections, not here. The second across section adds 3 across to
  // the list without dropping 1 across.
  const Conversion c = convert(describe_exolve, block(" exolve-across:\n  1 Top (3)\n exolve-nodir: Extra\n"
                                                      "  [P] Direct (5)\n  #a1 #b1 [Q] Server (5)\n"
                                                      " exolve-across:\n  3 Bottom (3)\n"));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("2 clues could not be placed in the grid and were left out.\n", c.messages);
  ASSERT_EQ(2u, c.record.across.size());
  EXPECT_EQ("3A. Bottom (3)", c.record.across[1].text);
}

// The squares of a grid: what the record holds ('#' a block, the letter, '.' none) and the warnings.
TEST(DescribeExolve, ReadsSquaresAndTheirDecorators) {
  // In the digits case the rows read A ? E, then 0 . @, then & A R, since '&' makes the next
  // character the square's own. The 0, @ and & make the three squares without a letter; '?' is not
  // counted. The 0 is a plain digit there because other white squares hold letters, whereas in
  // "0A!0" the one letter is a given start and the grid counts as unsolved.
  struct Case {
    const char* what;
    const char* grid;
    const char* picture;  // the rows, one after the other
    const char* messages;
    const char* options = "";
  } cases[] = {
      {"decorators", "A@C!E\nR.R@\nE A R\n", "ACER#REAR",
       "2 squares are circled, which the handheld cannot show.\n"
       "1 square is given as a start, which the handheld cannot show.\n"},
      {"bars and drawings", "ACE|{x}\nR_.R\nEA~R+\n", "ACER#REAR",
       "Bars between squares cannot be shown on the handheld.\n"},
      {"lower case and other Latin letters", "ace\nR.R\n\xC3\x85" "AR\n", "ACER#RAAR", ""},
      {"digits, symbols and the unknown", "A?E\n0.&@\n&&AR\n", "A.E.#..AR",
       "3 squares hold no letter A to Z, which the handheld cannot show.\n"},
      {"rebus cells", "A RAN E\nR . R\nE A R\n", "ARER#REAR",
       "1 square holds more than one letter; only the first was kept.\n", " exolve-option: rebus-cells\n"},
      {"an option on an earlier line still counts", "AB C D\nR . R\nE A R\n", "ACDR#REAR",
       "1 square holds more than one letter; only the first was kept.\n",
       " exolve-option: rebus-cells\n exolve-option: allow-digits\n"},
      {"a grid without a solution", "0A!0\n0.0\n000\n", ".A..#....",
       "1 square is given as a start, which the handheld cannot show.\nThe puzzle gives no solution.\n"},
      {"diagramless squares of a solved grid", "A*CE\nR.*R\nEAR\n", "ACER#REAR",
       "The puzzle is diagramless; the handheld shows its blocks.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The option lines land after the grid in the block, so the rebus cases also show that an
    // option applies to a grid written before it.
    const Conversion conv = convert(describe_exolve, block(std::string(c.options) + CLUES, c.grid));
    ASSERT_TRUE(conv.ok) << conv.messages;
    std::string picture;
    for (int i = 0; i < 9; ++i) {
      // In the record a block is told by FF in numbers, and a white square without a letter by a
      // blank in solution.
      picture += conv.record.numbers[i] == '\xFF' ? '#' : conv.record.solution[i] == ' ' ? '.' : conv.record.solution[i];
    }
    EXPECT_EQ(c.picture, picture);
    EXPECT_EQ(c.messages, conv.messages);
  }
}

TEST(DescribeExolve, SquaresMarkedToTakeNoNumberUseNoneUp) {
  // The top row's word starts on a square that takes no number: the left column's word takes 1.
  const Conversion c = convert(describe_exolve, block(" exolve-across:\n  #a3 [T] Top (3)\n  2 Bottom (3)\n"
                                                      " exolve-down:\n  1 Right (3)\n",
                                                      "A~CE\nR.R\nEAR\n"));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("1 clue could not be placed in the grid and was left out.\n", c.messages);
  // Nine bytes, row by row, with zero for a white square without a number: the top right square
  // takes 1 and the bottom left takes 2. The length is given because the string starts with zero
  // bytes.
  EXPECT_EQ(std::string("\0\0\x01\0\xFF\0\x02\0\0", 9), c.record.numbers);
  ASSERT_EQ(1u, c.record.down.size());
  EXPECT_EQ("1D. Right (3)", c.record.down[0].text);
  // The top row's clue names a square without a number: it has no place.
  ASSERT_EQ(1u, c.record.across.size());
  EXPECT_EQ("2A. Bottom (3)", c.record.across[0].text);
}

TEST(DescribeExolve, CountsTheSquaresOfColouredCellsAndLights) {
  // Cells come in two forms, "a3" and "c1r1" or "r2c3", and a light such as "1d" stands for its
  // squares. The colour "#ccc" is not taken for a comment, as no blank follows its '#'. The white,
  // none and transparent lines name whole lights and still count nothing.
  struct Case {
    const char* lines;
    const char* messages;
  } cases[] = {
      {" exolve-colour: palegreen a3 c1r1 r2c3\n", "3 squares are shaded, which the handheld cannot show.\n"},
      {" exolve-color: 1d #ccc\n exolve-colour: blue A3 a1\n", "5 squares are shaded, which the handheld cannot show.\n"},
      {" exolve-colour: white 1a\n exolve-colour: none 3a\n exolve-colour: transparent 1d\n", ""},
      {" exolve-colour: red b2 z9 99a\n", ""},  // a block, a square outside, a light that is none
      {" exolve-nina: red 1a\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const Conversion conv = convert(describe_exolve, block(c.lines + CLUES));
    ASSERT_TRUE(conv.ok) << conv.messages;
    EXPECT_EQ(c.messages, conv.messages);
  }
}

TEST(DescribeExolve, TakesInstructionsAndOtherAnswers) {
  // The value on the section line and the line below it are joined by a blank. The notes then hold
  // the instructions alone, without the setter, and "base" is the title when the block gives none.
  const Conversion c = convert(describe_exolve,
                               block(" exolve-preamble: Read\n  the <b>notes</b>.\n exolve-alternatives: 1a ACT\n"
                                     " exolve-setter: Ann\n" + CLUES));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("Read the notes.", c.record.notes);
  EXPECT_EQ("base", c.record.title);
  EXPECT_EQ("The puzzle accepts other answers, which the handheld cannot show.\n", c.messages);
  // The prelude wins although the preamble stands first in the block.
  const Conversion prelude = convert(describe_exolve, block(" exolve-preamble: Second\n exolve-prelude:\n  First\n" +
                                                            std::string(" exolve-copyright: \xC2\xA9 Ann\n") + CLUES));
  EXPECT_EQ("First", prelude.record.notes);
  const Conversion signed_once = convert(describe_exolve, block(" exolve-copyright: \xC2\xA9 Ann\n" + CLUES));
  EXPECT_EQ("\xA9 Ann", signed_once.record.notes);
}

TEST(DescribeExolve, RefusesInOrder) {
  const std::string no = "This probably isn't an Exolve crossword: ";
  // Several files carry two reasons to refuse, and the expected text shows which is checked first:
  // 3-D before reversed lights, reversed lights before the script, and the size before the shaped
  // square "[A]". The files that lack a marker, width, height or grid are written out by hand,
  // because block supplies each of these.
  struct Case {
    std::string file;
    std::string refusal;
  } cases[] = {
      {"exolve-width: 3\n", no + "no exolve-begin line. Aborting\n"},
      {"exolve-begin\nexolve-width: 3\n", no + "no exolve-end after exolve-begin. Aborting\n"},
      {"exolve-begin\nexolve-height: 3\nexolve-grid:\nA\nexolve-end\n", no + "no width. Aborting\n"},
      {"exolve-begin\nexolve-width: 3\nexolve-grid:\nA\nexolve-end\n", no + "no height. Aborting\n"},
      {"exolve-begin\nexolve-width: 3\nexolve-height: 3\nexolve-end\n", no + "no grid. Aborting\n"},
      {block(" exolve-3d: 3\n exolve-reversals: a1-c1\n" + CLUES), no + "a 3-D puzzle. Aborting\n"},
      {block(" exolve-reversals: a1-c1\n exolve-language: hi Devanagari\n" + CLUES), no + "reversed lights. Aborting\n"},
      {block(" exolve-language: hi Devanagari 5\n" + CLUES), no + "a script other than Latin. Aborting\n"},
      {block(" exolve-width: three\n exolve-grid:\n[A]\n" + CLUES), "Puzzle size out of range. Aborting\n"},
      {block(CLUES, "ACE\nR.R\n"), "Puzzle size out of range. Aborting\n"},
      {block(CLUES, "ACE\nR.R\nEARS\n"), "Puzzle size out of range. Aborting\n"},
      {block(CLUES, "ACE\nR.[R]\nEAR\n"), no + "shaped squares. Aborting\n"},
      {block(CLUES, "000\n0.*0\n000\n"), no + "diagramless squares in a grid without a solution. Aborting\n"},
      {block(" exolve-across:\n  7 Not in the grid (3)\n exolve-nodir:\n  [A] Free (3)\n"),
       no + "no across or down clue that can be placed. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DescribedPuzzle puzzle;
    // Starting from true shows that the refusal itself turned the flag to false.
    bool ok = true;
    EXPECT_EQ(c.refusal, refusal_of(describe_exolve, c.file, puzzle, ok));
    EXPECT_FALSE(ok);
  }
}

TEST(DescribeExolve, SeveralBlocksConvertTheFirstAndSaySoFirst) {
  // The first block causes a warning of its own, which fixes the order: the note on the number of
  // crosswords comes before it. The second block's title must not reach the record.
  const Conversion c = convert(describe_exolve, block(" exolve-colour: red a1\n" + CLUES) + "\n" +
                                                    block(" exolve-title: Second\n" + CLUES));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("The page holds 2 crosswords; the first was converted.\n"
            "1 square is shaded, which the handheld cannot show.\n",
            c.messages);
  EXPECT_EQ("base", c.record.title);
}

TEST(DescribeExolvePage, DecodesTheBlockAsThePageHoldsIt) {
  // After C++ escaping the title holds a backslash before the backquote and two backslashes before
  // "page". The textarea keeps them; the script loses one from each place. The "&amp;" becomes "&"
  // either way, because a title's character references are also decoded outside a textarea.
  const std::string body = " exolve-title: Tom &amp; Jerry \\`s \\\\ page\n" + CLUES;
  // The closed script ahead of the textarea must not make the block count as script text, or the
  // backslashes would go.
  const Conversion textarea =
      convert(describe_exolve_page, "<html><script>x = 1;</script><textarea id=\"p\">\n" + block(body) + "</textarea>");
  ASSERT_TRUE(textarea.ok) << textarea.messages;
  EXPECT_EQ("Tom & Jerry \\`s \\\\ page", textarea.record.title);
  // The line break after the backquote puts "exolve-begin" on a line of its own, which the block
  // needs to be found. The opening tag is in capitals to show that letter case does not matter.
  const Conversion script = convert(describe_exolve_page, "<html><SCRIPT>\ncreateExolve(`\n" + block(body) + "`);</script>");
  ASSERT_TRUE(script.ok) << script.messages;
  EXPECT_EQ("Tom & Jerry `s \\ page", script.record.title);
  EXPECT_EQ("1A. Top (3)", script.record.across[0].text);
}

TEST(DescribeExolvePage, ClaimsALineThatIsExolveBegin) {
  // Blanks and the carriage return around the words are trimmed before comparing, and a last line
  // without a line break counts too. A tag or a backquote on the same line defeats the claim.
  EXPECT_TRUE(is_exolve_page("<html>\n  Exolve-Begin \r\n"));
  EXPECT_TRUE(is_exolve_page("exolve-begin"));
  EXPECT_FALSE(is_exolve_page("<p>exolve-begin</p>\n"));
  EXPECT_FALSE(is_exolve_page("createExolve(`exolve-begin\n"));
  EXPECT_FALSE(is_exolve_page(""));
}

}  // namespace
