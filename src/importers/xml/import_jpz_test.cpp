/*
 * Checks the JPZ reader on documents and zip archives built in memory, from a tiny crossword whose
 * parts can be swapped one at a time. Two routes lead through the code: describe stops at the
 * DescribedPuzzle, to look at squares, labels, clues and losses, while import carries on to the
 * bytes of a finished database, which can be compared whole. Many tests are tables of cases run in
 * a loop, with SCOPED_TRACE naming the case that failed. Refusals are mostly compared as complete
 * messages, so rewording one or moving a reported position shows up here. The last test calls the
 * zip reader directly, with limits of a few bytes.
 */
#include "importers/xml/import_jpz.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "described_support.h"
#include "text/markup.h"
#include "importers/xml/zip_member.h"
#include "jpz_builder.h"
#include "pdb/pdb_reader.h"
#include "zip_builder.h"

namespace {

using jpz_builder::clue_list;
using jpz_builder::jpz_text;
using jpz_builder::JpzParts;
using jpz_builder::tiny_jpz;
using zip_builder::make_zip;
using zip_builder::zip_one;
using zip_builder::ZipEntry;

constexpr std::size_t MIB = 1024 * 1024;

// What one call of describe_jpz left behind. The default for ok is false, so a result that was
// never filled in reads as a refusal; err holds the refusal's text for comparison.
struct Described {
  bool ok = false;
  DescribedPuzzle puzzle;
  std::string err;
};

// Runs the reader alone, without building a database. refusal_of fills d.puzzle and d.ok in place
// and returns the message text, so the three fields belong to the same run.
Described describe(std::string_view in) {
  Described d;
  d.err = refusal_of(describe_jpz, in, d.puzzle, d.ok);
  return d;
}

// The outcome of a whole conversion: status is 0 for success and -1 otherwise, out holds the
// database bytes and err the messages.
struct Imported {
  int status = -1;
  std::string out;
  std::string err;
};

// Takes the longer route through convert, with "tiny" as the puzzle's name. Two inputs that mean
// the same puzzle must give the same out, byte for byte, which is how the zip and document
// variants are judged.
Imported import(std::string_view in) {
  Imported r;
  Conversion c = convert(describe_jpz, in, "tiny");
  r.status = c.ok ? 0 : -1;
  r.out = std::move(c.db);
  r.err = std::move(c.messages);
  return r;
}

// The squares of a description as rows: '#' for a block, else the letter.
std::vector<std::string> grid_of(const DescribedPuzzle& p) {
  std::vector<std::string> rows;
  for (int r = 0; r < p.height; ++r) {
    std::string row;
    for (int c = 0; c < p.width; ++c) {
      // Squares are stored row after row, counted from 0. In a grid 3 wide, row 1 and column 2
      // give 1 * 3 + 2 = 5, the square a cell element calls x="3" y="2".
      const auto i = static_cast<std::size_t>(r * p.width + c);
      // The kind of square is looked at before its letter, so a block prints as '#' whatever its
      // letter entry holds. A white square without a letter prints as the space found in letter,
      // which is why the tables expect "  " for two of them.
      row += p.square[i] != Square::WHITE ? '#' : static_cast<char>(p.letter[i]);
    }
    rows.push_back(row);
  }
  return rows;
}

// A document that differs from the tiny one in its grid's cells alone.
std::string with_cells(const std::string& cells, const std::string& size = "width=\"3\" height=\"3\"") {
  // Only the grid part is replaced. Words and clues keep the defaults of JpzParts even when the
  // size asked for is smaller than 3 by 3, so they may refer to squares the new grid lacks.
  JpzParts p;
  p.grid = "<grid " + size + ">" + cells + "</grid>";
  return jpz_text(p);
}

// A message is one line.
void expect_one_line(const std::string& err) {
  // The check for emptiness has to come first. On an empty string find gives npos and size() - 1
  // wraps round to the same value, so the comparison that follows would pass for no message at
  // all. As this is a void helper, the ASSERT ends the helper only and the calling test runs on.
  ASSERT_FALSE(err.empty());
  // The first line end must also be the last character: for "ab\n" both sides are 2. A second
  // line, or a missing line end, makes them differ.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// Follows the tiny puzzle all the way: it is converted, read back with read_crossword_db and
// compared field by field. The other tests lean on this one, since they compare variants with the
// same conversion and not with known values.
TEST(ImportJpz, ConvertsTheTinyPuzzle) {
  const Imported r = import(tiny_jpz());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  CrosswordDb db;
  std::string reason;
  ASSERT_TRUE(read_crossword_db(r.out, db, reason)) << reason;
  EXPECT_EQ(db.title, "Tiny Cat");
  EXPECT_EQ(db.notes, "A. Setter, (c) Kestrel");
  EXPECT_EQ(db.width, 3);
  EXPECT_EQ(db.height, 3);
  // The length 9 is given because the bytes include zeros; without it the string would end after
  // the first byte. Read in rows of three they are 1 0 2, 0 FF 0, 3 0 0, so the numbers 1, 2 and 3
  // sit in the top left, top right and bottom left squares.
  EXPECT_EQ(db.numbers, std::string("\x01\x00\x02\x00\xFF\x00\x03\x00\x00", 9));
  // The solution is checked in two pieces, indexes 0 to 3 and 5 to 8. Index 4, the centre square,
  // is left out of the comparison; it is the one whose number is 0xFF.
  EXPECT_EQ(db.solution.substr(0, 4), "CATA");
  EXPECT_EQ(db.solution.substr(5), "OBOX");
  ASSERT_EQ(db.across.size(), 2u);
  // In the database a clue is one string, with number and direction put before the text and the
  // enumeration after it. The description keeps these apart, as ClueTexts shows with label and
  // enumeration.
  EXPECT_EQ(db.across[0].text, "1A. Pet that purrs (3)");
  EXPECT_EQ(db.across[1].text, "3A. Crate");
  ASSERT_EQ(db.down.size(), 2u);
  EXPECT_EQ(db.down[0].text, "1D. Taxi");
  EXPECT_EQ(db.down[1].text, "2D. Poison, briefly");
}

// Packs the tiny document in several ways and expects the very bytes that the plain document
// gives, so unpacking may neither lose nor add anything that reaches the database.
TEST(ImportJpz, ZippedGivesTheSameDatabase) {
  const Imported plain = import(tiny_jpz());
  ASSERT_EQ(plain.status, 0);
  // The member's name does not matter; folders and Mac OS extras beside it are passed over.
  const std::vector<std::vector<ZipEntry>> archives = {
      {{"3x.xml", tiny_jpz()}},
      {{"puzzle.jpz", tiny_jpz(), false}},
      {{"puzzles/", ""}, {"__MACOSX/puzzles/._p.xml", "\0\5\26\7"}, {"puzzles/.DS_Store", "x"}, {"puzzles/p.xml", tiny_jpz()}},
  };
  for (const auto& entries : archives) {
    // The last entry names the case, because the archive with a folder and extras has its puzzle
    // at the end. An archive added here should keep that order for the trace to be of use.
    SCOPED_TRACE(entries.back().name);
    const Imported zipped = import(make_zip(entries));
    EXPECT_EQ(zipped.status, 0) << zipped.err;
    EXPECT_EQ(zipped.out, plain.out);
  }
}

// Root elements, namespaces present, absent or wrong, prefixes, declarations and line ends: all
// read as the same puzzle.
TEST(DescribeJpz, ReadsTheDocumentWhateverItsDress) {
  const Imported baseline = import(tiny_jpz());
  ASSERT_EQ(baseline.status, 0);
  // Each variant starts from a fresh JpzParts, so a change made for one document cannot carry over
  // into the next. The parameter is auto so that any lambda taking a JpzParts& will do.
  auto variant = [](auto change) {
    JpzParts p;
    change(p);
    return jpz_text(p);
  };
  auto crlf = [](std::string text) {
    // Inserting at i pushes the line feed to i + 1, so the search resumes at i + 2. In "a\nb" the
    // feed is found at 1 and stands at 2 afterwards, and the search goes on from 3; starting from
    // i + 1 would find the same feed again without end.
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 2)) text.insert(i, "\r");
    return text;
  };
  // Every element with a prefix, declared on the root as real files do (or not at all).
  std::string prefixed;
  for (const char c : variant([](JpzParts& p) { p.root_attributes += " xmlns:rp=\"urn:x\""; })) {
    // Looks at what has been copied so far to tell whether c begins an element name: "<grid"
    // becomes "<rp:grid" and "</grid" becomes "</rp:grid". The XML declaration stays as it is,
    // since '?' and not a letter follows its bracket, and attribute names are left without a
    // prefix.
    if (c >= 'a' && c <= 'z' && (prefixed.ends_with('<') || prefixed.ends_with("</"))) prefixed += "rp:";
    prefixed += c;
  }
  // Pairs of a name for the trace and a document. The case with an outside DTD drops the XML
  // declaration because XML allows one only at the very start, where the doctype now stands. Such
  // a doctype is accepted as long as it merely names a DTD; one with declarations of its own is
  // refused, as RefusesHostileDocuments shows.
  const std::vector<std::pair<const char*, std::string>> documents = {
      {"crossword-compiler root", variant([](JpzParts& p) { p.root = "crossword-compiler"; })},
      {"puzzle as root", variant([](JpzParts& p) { p.root.clear(); })},
      {"no namespaces", variant([](JpzParts& p) { p.root_attributes.clear(); p.puzzle_attributes.clear(); })},
      {"wrong namespace", variant([](JpzParts& p) { p.puzzle_attributes = " xmlns=\"http://example.org/x\""; })},
      {"prefixed names", prefixed},
      {"no declaration", variant([](JpzParts& p) { p.declaration.clear(); })},
      {"single quotes", variant([](JpzParts& p) { p.declaration = "<?xml version='1.0' encoding='UTF-8'?>"; })},
      {"byte-order mark", "\xEF\xBB\xBF" + tiny_jpz()},
      {"Latin-1", variant([](JpzParts& p) { p.declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"; })},
      {"Windows-1252", variant([](JpzParts& p) { p.declaration = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"; })},
      {"CR LF line ends", crlf(tiny_jpz())},
      {"applet settings first", variant([](JpzParts& p) {
         p.before_puzzle = "<applet-settings><completion>Well done</completion></applet-settings>";
       })},
      {"outside DTD named", "<!DOCTYPE crossword-compiler-applet SYSTEM \"http://example.org/jpz.dtd\">" +
                                variant([](JpzParts& p) { p.declaration.clear(); })},
  };
  for (const auto& [what, document] : documents) {
    SCOPED_TRACE(what);
    const Imported r = import(document);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, baseline.out);
  }
}

// Settles what each kind of cell turns into, on grids of 2 by 2. Two rules are easy to break: a
// square no cell mentions is a block, and when two cells claim a square the earlier one wins, even
// if the later one is a block.
TEST(DescribeJpz, Squares) {
  struct Case {
    const char* what;
    std::string cells;
    std::vector<std::string> grid;
  };
  // In the file x is the column and y the row, both counted from 1, so cell(1, 2, ...) is the
  // first square of the second row.
  const auto cell = [](int x, int y, const std::string& attributes) {
    return "<cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" " + attributes + "/>";
  };
  // A fixed lower row that reads "DE", so that a case needs to vary only the upper one. The case
  // about cell order writes out all four cells itself.
  const std::string row2 = cell(1, 2, "solution=\"D\"") + cell(2, 2, "solution=\"E\"");
  const Case cases[] = {
      {"block, void and a clue square without a solution are blocks",
       cell(1, 1, "type=\"block\" solution=\"A\"") + cell(2, 1, "type=\"void\"") + row2, {"##", "DE"}},
      {"a clue square with a solution holds it", cell(1, 1, "type=\"clue\"") + cell(2, 1, "type=\"clue\" solution=\"B\"") + row2,
       {"#B", "DE"}},
      {"the first character of a rebus, lower case raised", cell(1, 1, "solution=\"XYZ\"") + cell(2, 1, "solution=\"q\"") + row2,
       {"XQ", "DE"}},
      {"digits and symbols give no letter", cell(1, 1, "solution=\"1\"") + cell(2, 1, "solution=\"$\"") + row2, {"  ", "DE"}},
      {"no solution, no letter", cell(1, 1, "") + cell(2, 1, "solution=\"\"") + row2, {"  ", "DE"}},
      {"a letter with a diacritic gives its base letter", cell(1, 1, "solution=\"\xC3\xA9t\xC3\xA9\"") +
                                                              cell(2, 1, "solution=\"\xC3\x91\"") + row2,
       {"EN", "DE"}},
      {"a square without a cell is a block", cell(2, 1, "solution=\"B\"") + row2, {"#B", "DE"}},
      {"the first cell for a square counts", cell(1, 1, "solution=\"A\"") + cell(1, 1, "type=\"block\"") +
                                                 cell(2, 1, "solution=\"B\"") + row2,
       {"AB", "DE"}},
      {"cells in any order, columns first", cell(2, 2, "solution=\"E\"") + cell(1, 2, "solution=\"D\"") +
                                                cell(2, 1, "solution=\"B\"") + cell(1, 1, "solution=\"A\""),
       {"AB", "DE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(with_cells(c.cells, "width=\"2\" height=\"2\""));
    ASSERT_TRUE(d.ok) << d.err;
    EXPECT_EQ(grid_of(d.puzzle), c.grid);
  }
}

// What the handheld cannot show of a white square: its circle, a ground of any colour but white,
// the letters of its solution after the first. Blocks and repeated cells count nothing.
TEST(DescribeJpz, CountsWhatTheHandheldCannotShow) {
  // Expected counts for one grid, in the order in which they are compared. The counts are of
  // squares and not of characters: "XYZ" adds one to several_letters, not two.
  struct Case {
    const char* what;
    std::string cells;
    int circled;
    int shaded;
    // Characters are counted after trimming and decoding, not bytes. " D " is a single letter, and
    // so is an E with an acute accent although it takes two bytes in UTF-8; the same letter
    // followed by T counts as several.
    int several_letters;
    // Set only by the last case and 0 elsewhere. A solution such as "3RD" is counted here and not
    // under several_letters, so one square does not appear in both counts.
    int no_letter = 0;
  };
  const auto cell = [](int x, int y, const std::string& attributes) {
    return "<cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" " + attributes + "/>";
  };
  const std::string row2 = cell(1, 2, "solution=\"D\"") + cell(2, 2, "solution=\"E\"");
  const Case cases[] = {
      {"circles, in any case", cell(1, 1, "solution=\"A\" background-shape=\"circle\"") +
                                   cell(2, 1, "solution=\"B\" background-shape=\" Circle \"") + row2,
       2, 0, 0},
      {"colours other than white", cell(1, 1, "solution=\"A\" background-color=\"#cccccc\"") +
                                       cell(2, 1, "solution=\"B\" background-color=\"#FFFFFF\"") +
                                       cell(1, 2, "solution=\"D\" background-color=\"white\"") +
                                       cell(2, 2, "solution=\"E\" background-color=\"#ffff00\""),
       0, 2, 0},
      {"solutions of several characters", cell(1, 1, "solution=\"XYZ\"") + cell(2, 1, "solution=\"\xC3\x89T\"") +
                                              cell(1, 2, "solution=\" D \"") + cell(2, 2, "solution=\"\xC3\x89\""),
       0, 0, 2},
      {"a block, a void and a repeated cell count nothing",
       cell(1, 1, "type=\"block\" background-color=\"#ff0000\" background-shape=\"circle\"") +
           cell(2, 1, "type=\"void\" solution=\"AB\" background-shape=\"circle\"") + row2 +
           cell(1, 2, "solution=\"DD\" background-shape=\"circle\""),
       0, 0, 0},
      {"solutions without a letter A to Z", cell(1, 1, "solution=\"3RD\"") + cell(2, 1, "solution=\"&amp;\"") + row2,
       0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(with_cells(c.cells, "width=\"2\" height=\"2\""));
    ASSERT_TRUE(d.ok) << d.err;
    EXPECT_EQ(c.circled, d.puzzle.losses.circled);
    EXPECT_EQ(c.shaded, d.puzzle.losses.shaded);
    EXPECT_EQ(c.several_letters, d.puzzle.losses.several_letters);
    EXPECT_EQ(c.no_letter, d.puzzle.losses.no_letter);
  }
}

// Checks the label kept for each square and the flag for bars. Labels are text rather than
// numbers, so "F-7" survives as written, and a square without one has an empty string.
TEST(DescribeJpz, LabelsAndBars) {
  const Described plain = describe(tiny_jpz());
  ASSERT_TRUE(plain.ok);
  EXPECT_EQ(plain.puzzle.label, (std::vector<std::string>{"1", "", "2", "", "", "", "3", "", ""}));
  EXPECT_FALSE(plain.puzzle.barred);
  EXPECT_FALSE(plain.puzzle.diagramless);

  // A label is the file's own text; a block's is dropped.
  const Described odd = describe(with_cells(R"(<cell x="1" y="1" solution="A" number="F-7"/>)"
                                            R"(<cell x="2" y="1" type="block" number="9"/>)",
                                            "width=\"2\" height=\"1\""));
  ASSERT_TRUE(odd.ok) << odd.err;
  EXPECT_EQ(odd.puzzle.label, (std::vector<std::string>{"F-7", ""}));

  // A single bar on a single side is enough to set barred for the whole puzzle. Each side is tried
  // once, and between them the values show that "true" counts in any letter case and that "1"
  // means the same.
  for (const char* bar : {"top-bar=\"true\"", "left-bar=\"true\"", "right-bar=\"TRUE\"", "bottom-bar=\"1\""}) {
    SCOPED_TRACE(bar);
    const Described d = describe(with_cells(std::string("<cell x=\"1\" y=\"1\" solution=\"A\" ") + bar + "/>",
                                            "width=\"1\" height=\"1\""));
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(d.puzzle.barred);
  }
  // The attribute's value decides, not its presence: top-bar="false" must leave the puzzle
  // unbarred.
  const Described unbarred = describe(with_cells(R"(<cell x="1" y="1" solution="A" top-bar="false"/>)",
                                                 "width=\"1\" height=\"1\""));
  EXPECT_FALSE(unbarred.puzzle.barred);
}

// A clue's first square is the first square of its word: the start of the word's ranges, or its
// first cells child (which may be a range itself).
TEST(DescribeJpz, CluesFindTheirWordsFirstSquares) {
  // The coordinates in the file count from 1 and the results from 0, row first. Word a with
  // x="2-3" y="3" starts in column 2 of row 3, which gives {2, 1}; word b with x="3" y="1-3" gives
  // {0, 2}. Of the two words with the id a the first counts, and a clue whose word is unknown, not
  // named or without a usable square gets {-1, -1}.
  JpzParts p;
  p.words = R"(<word id="a" x="2-3" y="3"/><word id="b" x="3" y="1-3"/>)"
            R"(<word id="c"><cells x="1-3" y="3"/><cells x="1" y="1"/></word>)"
            R"(<word id="a" x="1" y="1"/><word x="1" y="1"/><word id="d" x="9" y="x"/>)";
  const std::string across = R"(<clue word="a" number="1">First word of its id</clue>)"
                             R"(<clue word="b">Range down</clue><clue word="c">Cells child</clue>)"
                             R"(<clue word="zz" number="2">Unknown word</clue><clue>No word</clue>)"
                             R"(<clue word="d">Word without a square</clue><clue word="e">Word after the clues</clue>)";
  // A word may come after the clues that name it.
  p.clues = clue_list("Across", across) + R"(<word id="e"><cells x="3" y="2"/></word>)";
  const Described d = describe(jpz_text(p));
  ASSERT_TRUE(d.ok) << d.err;
  // "Word without a square" repeats the label and first square of "No word": it is left out at once.
  const std::vector<std::pair<int, int>> want = {{2, 1}, {0, 2}, {2, 0}, {-1, -1}, {-1, -1}, {1, 2}};
  // Seven clues go in and six remain. A repeat is judged by label and first square, not by text:
  // two clues have an empty label and {-1, -1}, so the later is dropped, while "Unknown word"
  // shares the square but stays because its label is "2".
  EXPECT_EQ(1, d.puzzle.left_out_clues);
  // An ASSERT and not an EXPECT, because the loop uses the indexes of want on the clue list and
  // would read past its end if that were shorter.
  ASSERT_EQ(d.puzzle.across.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(d.puzzle.across[i].text);
    EXPECT_EQ(d.puzzle.across[i].first_row, want[i].first);
    EXPECT_EQ(d.puzzle.across[i].first_col, want[i].second);
  }
  EXPECT_EQ(d.puzzle.across[0].label, "1");
  EXPECT_EQ(d.puzzle.across[1].label, "");
  // The document has an Across list only. That is accepted, and the other direction is simply
  // empty.
  EXPECT_TRUE(d.puzzle.down.empty());
}

// Follows a clue's content through XML parsing and then through clean_html_text. Markup can
// therefore arrive as elements, as escaped text or in a CDATA section and still vanish, and
// "&amp;eacute;" is decoded twice: to "&eacute;" by the parser, then to one letter by the
// cleaning.
TEST(DescribeJpz, ClueTexts) {
  struct Case {
    std::string clue;  // the clue element's content
    std::string text;
  };
  const Case cases[] = {
      {"Plain", "Plain"},
      {"With <b>bold</b>, <i>italic</i> and <b><i>both</i></b>", "With bold, italic and both"},
      {"H<sub>2</sub>O and E=mc<sup>2</sup>", "H2O and E=mc2"},
      {"\n      <span>Eagles member Joe who did </span><b>not</b>\n      <span> sing on <i>FM</i></span>\n   ",
       "Eagles member Joe who did not sing on FM"},
      {"Line<br/>break", "Line break"},
      {"Escaped &lt;i&gt;markup&lt;/i&gt; too", "Escaped markup too"},
      {"<![CDATA[Quoted <i>markup</i>]]>", "Quoted markup"},
      {"Sheep&#39;s cry &amp; more", "Sheep's cry & more"},
      {"Caf&#233; &#x2014; &#945;", "Caf\xE9 \x97 ?"},
      {"Caf&amp;eacute;", "Caf\xE9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clue);
    JpzParts p;
    p.clues = clue_list("Across", "<clue word=\"1\" number=\"1\">" + c.clue + "</clue>");
    const Described d = describe(jpz_text(p));
    ASSERT_TRUE(d.ok) << d.err;
    ASSERT_EQ(d.puzzle.across.size(), 1u);
    // The expected texts are in Windows-1252, one byte a character: an e with an acute accent is
    // \xE9 and a long dash \x97. A character which that set lacks, such as the Greek alpha, turns
    // into '?'.
    EXPECT_EQ(clean_html_text(d.puzzle.across[0].text), c.text);
  }
  // The number and format attributes are carried over as text into label and enumeration, so a
  // range like "1-3" is not cut down to its first number and the enumeration is not added to the
  // clue here.
  JpzParts p;
  p.clues = clue_list("Across", R"(<clue word="1" number="1-3" format="2, 3">Split</clue>)");
  const Described d = describe(jpz_text(p));
  ASSERT_EQ(d.puzzle.across.size(), 1u);
  EXPECT_EQ(d.puzzle.across[0].label, "1-3");
  EXPECT_EQ(d.puzzle.across[0].enumeration, "2, 3");
}

// Lists go by their titles, in any letter case and markup; untitled lists by their place; other
// lists are ignored.
TEST(DescribeJpz, ClueListsByTitle) {
  struct Case {
    std::string lists;
    std::vector<std::string> across;
    std::vector<std::string> down;
  };
  // Each clue made here has the number 1 and names no word, so clues differ by their text alone.
  // Two of them in the same direction count as repeats, which is why "a2" disappears when Across
  // is given twice.
  const auto list = [](const std::string& title, const std::string& text) {
    return clue_list(title, "<clue number=\"1\">" + text + "</clue>");
  };
  const Case cases[] = {
      {list("<b>Down</b>", "d") + list("<b>Across</b>", "a"), {"a"}, {"d"}},
      {list("ACROSS", "a") + list("\n  <span>down</span> clues ", "d"), {"a"}, {"d"}},
      {list("Across", "a") + list("Diagonal", "x") + list("Down", "d"), {"a"}, {"d"}},
      {"<clues><clue number=\"1\">a</clue></clues><clues><clue number=\"1\">d</clue></clues>", {"a"}, {"d"}},
      {list("", "a") + list("", "d") + list("", "third"), {"a"}, {"d"}},
      {list("Down", "d"), {}, {"d"}},
      {list("Across", "a1") + list("Across", "a2"), {"a1"}, {}},  // a2 repeats 1 Across
  };
  // The clue texts of both directions are gathered and compared as whole lists, so a clue from an
  // ignored list, such as Diagonal or a third untitled one, would show up as an extra entry on
  // either side.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lists);
    JpzParts p;
    p.clues = c.lists;
    const Described d = describe(jpz_text(p));
    ASSERT_TRUE(d.ok) << d.err;
    std::vector<std::string> across;
    std::vector<std::string> down;
    for (const DescribedClue& clue : d.puzzle.across) across.push_back(clue.text);
    for (const DescribedClue& clue : d.puzzle.down) down.push_back(clue.text);
    EXPECT_EQ(across, c.across);
    EXPECT_EQ(down, c.down);
  }
}

TEST(DescribeJpz, TitleAndNotes) {
  struct Case {
    // Stands where the metadata element goes in the document, but may hold more: some cases append
    // an instructions element after it, which makes that element a child of the puzzle.
    std::string metadata;
    std::string before_puzzle;
    const char* title;
    const char* notes;
  };
  const Case cases[] = {
      {"<metadata><title><b>Big</b>  Cat</title><creator>Ann</creator><copyright>\xC2\xA9 Bo</copyright></metadata>", "",
       "Big Cat", "Ann, \xA9 Bo"},
      {"<metadata><title/><creator>Ann</creator></metadata>", "", "tiny", "Ann"},
      {"", "", "tiny", ""},
      {"<metadata><rights>Syndicate</rights></metadata>", "", "tiny", "Syndicate"},
      {"<metadata><creator> </creator><rights>R</rights><copyright>C</copyright></metadata>", "", "tiny", "C"},
      {"<metadata><title></title><copyright/></metadata>",
       "<applet-settings><title>Settings title</title><copyright>Settings (c)</copyright></applet-settings>",
       "Settings title", "Settings (c)"},
      {"<metadata><title>Own</title><copyright>Own (c)</copyright></metadata>",
       "<applet-settings><title>Settings title</title><copyright>Settings (c)</copyright></applet-settings>", "Own",
       "Own (c)"},
      // Instructions take the notes line in the place of the creator, from the metadata or the puzzle.
      {"<metadata><creator>Ann</creator><instructions>Read <i>down</i><br/>first</instructions></metadata>", "",
       "tiny", "Read down first"},
      // U+0092 (a Windows-1252 quote read as Latin-1), written or as the XML reference &#146;, is ’.
      {"<metadata><creator>Ann</creator></metadata><instructions>It\xC2\x92s &amp; it&#146;s</instructions>", "",
       "tiny", "It\x92s & it\x92s"},
      {"<metadata><instructions>From the metadata</instructions></metadata><instructions>Later</instructions>", "",
       "tiny", "From the metadata"},
      {"<metadata><creator>Ann</creator><instructions> <br/> </instructions></metadata>", "", "tiny", "Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metadata);
    JpzParts p;
    p.metadata = c.metadata;
    p.before_puzzle = c.before_puzzle;
    // Goes through convert because the fallback title needs a name. Of "some/dir/tiny" only the
    // last part may appear, so the cases without a title expect "tiny".
    const Conversion d = convert(describe_jpz, jpz_text(p), "some/dir/tiny");
    ASSERT_TRUE(d.ok) << d.messages;
    EXPECT_EQ(d.record.title, c.title);
    EXPECT_EQ(d.record.notes, c.notes);
  }
}

// Each document fails at a different stage: not XML, a wrong root, no puzzle or one of another
// kind, no grid, no clue list. Positions count from 1. In the mismatched tag the second line has 2
// blanks, a start tag of 20 characters and "</", so the wrong name begins at 2 + 20 + 2 + 1 = 25.
TEST(DescribeJpz, RefusesWhatIsNoCrossword) {
  struct Case {
    const char* what;
    std::string document;
    std::string message;
  };
  const auto variant = [](auto change) {
    JpzParts p;
    change(p);
    return jpz_text(p);
  };
  const Case cases[] = {
      {"empty", "", "This probably isn't a JPZ file: no element found at line 1, column 1\n"},
      {"mismatched tag", "<crossword-compiler>\n  <rectangular-puzzle></crossword>",
       "This probably isn't a JPZ file: mismatched tag at line 2, column 25\n"},
      {"not UTF-8", "<crossword-compiler>\xFF</crossword-compiler>",
       "This probably isn't a JPZ file: not well-formed (invalid token) at line 1, column 21\n"},
      {"undefined entity", "<crossword-compiler>&eacute;</crossword-compiler>",
       "This probably isn't a JPZ file: undefined entity at line 1, column 21\n"},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><x/>",
       "This probably isn't a JPZ file: unknown encoding at line 1, column 31\n"},
      {"other root", "<html><body/></html>", "This probably isn't a JPZ file: its root element is html\n"},
      {"long root name", "<" + std::string(60, 'r') + "/>",
       "This probably isn't a JPZ file: its root element is " + std::string(40, 'r') + "...\n"},
      {"no puzzle", "<crossword-compiler-applet><applet-settings/></crossword-compiler-applet>",
       "This probably isn't a JPZ file: it holds no puzzle\n"},
      {"empty puzzle", "<rectangular-puzzle><metadata/></rectangular-puzzle>",
       "This probably isn't a JPZ file: it holds no puzzle\n"},
      {"coded", variant([](JpzParts& p) { p.kind = "coded"; }),
       "This probably isn't a JPZ file: it holds a coded puzzle, not a crossword\n"},
      {"acrostic", variant([](JpzParts& p) { p.kind = "acrostic"; }),
       "This probably isn't a JPZ file: it holds an acrostic puzzle, not a crossword\n"},
      {"no grid", variant([](JpzParts& p) { p.grid.clear(); }),
       "This probably isn't a JPZ file: its crossword has no grid\n"},
      {"no clue lists", variant([](JpzParts& p) { p.clues.clear(); }),
       "This probably isn't a JPZ file: it has no Across or Down clue list\n"},
      {"only other lists", variant([](JpzParts& p) { p.clues = clue_list("Diagonal", "<clue>x</clue>"); }),
       "This probably isn't a JPZ file: it has no Across or Down clue list\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.document);
    EXPECT_FALSE(d.ok);
    // The whole message is compared, including its line end. A root name longer than the limit is
    // cut, so 60 letters come back as 40 and three dots.
    EXPECT_EQ(d.err, c.message);
  }
}

TEST(DescribeJpz, RefusesGridsOfNoSize) {
  // Both sides must be whole numbers from 1 to 100. The cases are zero, one above the limit, a
  // missing width, trailing text, a negative number and one too large for 32 bits, which must be
  // refused and not wrapped into range.
  const char* sizes[] = {"width=\"0\" height=\"3\"", "width=\"3\" height=\"101\"", "height=\"3\"",
                         "width=\"3x\" height=\"3\"", "width=\"-3\" height=\"3\"", "width=\"99999999999\" height=\"3\""};
  for (const char* size : sizes) {
    SCOPED_TRACE(size);
    const Described d = describe(with_cells(jpz_builder::TINY_CELLS, size));
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.err, "Puzzle size out of range. Aborting\n");
  }
  const char* cells[] = {R"(<cell x="4" y="1" solution="A"/>)", R"(<cell x="0" y="1"/>)", R"(<cell x="1"/>)",
                         R"(<cell x="one" y="1"/>)"};
  for (const char* cell : cells) {
    SCOPED_TRACE(cell);
    // The faulty cell is added after the valid ones of the tiny grid, so it alone can cause the
    // refusal: a column beyond the width of 3, a zero, a missing y or a word in place of a number.
    const Described d = describe(with_cells(jpz_builder::TINY_CELLS + cell));
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.err, "Puzzle size out of range. Aborting\n");
  }
  // The largest grid there is reads; one square more is refused.
  std::string big;
  // Only the bottom row gets cells, at y="100", to reach the last valid coordinate. The other 9900
  // squares have none and become blocks, yet square must still hold all 100 * 100 entries.
  for (int x = 1; x <= 100; ++x) big += "<cell x=\"" + std::to_string(x) + "\" y=\"100\" type=\"block\"/>";
  const Described largest = describe(with_cells(big, "width=\"100\" height=\"100\""));
  EXPECT_TRUE(largest.ok) << largest.err;
  EXPECT_EQ(largest.puzzle.square.size(), 10000u);
}

// Documents made to exhaust memory, time or the stack are refused in one line, quickly.
TEST(DescribeJpz, RefusesHostileDocuments) {
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE crossword-compiler [\n <!ENTITY lol \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    laughs += " <!ENTITY lol" + std::to_string(i) + " \"";
    // Each entity consists of ten references to the one before, and the first refers to plain
    // "lol", which has no number. Expanded in full, lol9 would be 10 to the 9th copies of "lol".
    for (int k = 0; k < 10; ++k) laughs += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    laughs += "\">\n";
  }
  laughs += "]>\n<crossword-compiler>&lol9;</crossword-compiler>\n";
  const std::string external =
      "<!DOCTYPE crossword-compiler [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
      "<crossword-compiler>&secret;</crossword-compiler>";
  // Here a doctype would give cells a long default number. Like the two documents before it, it is
  // refused at the bracket that opens the declarations: "<!DOCTYPE crossword-compiler " has 29
  // characters, so the bracket is in column 30.
  const std::string attribute_defaults =
      "<!DOCTYPE crossword-compiler [<!ATTLIST cell number CDATA \"" + std::string(1000, '7') + "\">]>" + tiny_jpz().substr(39);
  std::string deep = "<crossword-compiler>";
  // The root is level 1, so the 256th <x> is level 257 and the first one too deep. It is reported
  // where its tag starts: 20 characters of root and 255 tags of 3 make 785, hence column 786. The
  // tags are never closed, so the refusal has to come before the end of the input is reached.
  for (int i = 0; i < 100000; ++i) deep += "<x>";
  std::string just_deep_enough = "<crossword-compiler>";
  // With 255 elements inside the root the depth is exactly 256, which is allowed. The document
  // then fails for holding no puzzle, and that message proves it got past the depth check.
  for (int i = 0; i < 255; ++i) just_deep_enough += "<x>";
  for (int i = 0; i < 255; ++i) just_deep_enough += "</x>";
  just_deep_enough += "</crossword-compiler>";
  struct Case {
    const char* what;
    std::string document;
    std::string message;
  };
  const Case cases[] = {
      {"billion laughs", laughs,
       "This probably isn't a JPZ file: it declares a document type of its own at line 2, column 30\n"},
      {"external entity", external,
       "This probably isn't a JPZ file: it declares a document type of its own at line 1, column 30\n"},
      {"attribute defaults", attribute_defaults,
       "This probably isn't a JPZ file: it declares a document type of its own at line 1, column 30\n"},
      {"deep nesting", deep,
       "This probably isn't a JPZ file: elements nested more than 256 deep at line 1, column 786\n"},
      {"nesting at the limit", just_deep_enough, "This probably isn't a JPZ file: it holds no puzzle\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(c.document);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.err, c.message);
  }
}

TEST(DescribeJpz, RefusesArchivesWithoutOnePuzzle) {
  const std::string big(17 * MIB, 'a');
  std::string exact_limit = tiny_jpz();
  // Blanks after the root element are legal XML, so the padded document is still the tiny puzzle,
  // now exactly 16 MiB long.
  exact_limit += std::string(16 * MIB - exact_limit.size(), ' ');
  struct Case {
    const char* what;
    // An entry's fourth value, where given, replaces the unpacked size the archive states. The
    // cases tell the two failures apart: 17 MiB honestly stated is too large, whereas a stated
    // size that disagrees with the data, above or below, makes the archive broken.
    std::vector<ZipEntry> entries;
    std::string message;
  };
  const Case cases[] = {
      {"no file", {{"folder/", ""}, {"__MACOSX/._x", "x"}},
       "This probably isn't a JPZ file: its zip archive holds no file\n"},
      {"two files", {{"a.xml", tiny_jpz()}, {"b.xml", tiny_jpz()}},
       "This probably isn't a JPZ file: its zip archive holds more than one file\n"},
      {"encrypted", {{"a.xml", tiny_jpz(), true, std::nullopt, std::nullopt, 1}},
       "This probably isn't a JPZ file: its zip archive is encrypted\n"},
      {"packed another way", {{"a.xml", tiny_jpz(), true, std::nullopt, 14}},
       "This probably isn't a JPZ file: its zip archive is packed in a way Kestrel cannot unpack\n"},
      {"too large, and says so", {{"a.xml", big}}, "File too large: its zip archive unpacks to more than 16 MiB\n"},
      {"too large, saying it is small", {{"a.xml", big, true, 1000}},
       "This probably isn't a JPZ file: its zip archive is broken\n"},
      {"too large, saying it is just small enough", {{"a.xml", big, true, 16 * MIB}},
       "This probably isn't a JPZ file: its zip archive is broken\n"},
      {"smaller than it says", {{"a.xml", tiny_jpz(), true, 5000}},
       "This probably isn't a JPZ file: its zip archive is broken\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Described d = describe(make_zip(c.entries));
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.err, c.message);
  }
  // Exactly 16 MiB unpacked is allowed.
  const Described d = describe(zip_one("a.xml", exact_limit));
  EXPECT_TRUE(d.ok) << d.err;
}

// Every truncation of an archive, and a damaged byte anywhere in its packed data, is refused in
// one line.
TEST(DescribeJpz, RefusesBrokenArchives) {
  const std::string archive = zip_one("3x.xml", tiny_jpz());
  // Runs from the empty input to one byte short of the full archive. The shortest pieces lack the
  // zip signature and are not taken for archives, so the messages vary with the length and only
  // their form is checked.
  for (std::size_t length = 0; length < archive.size(); ++length) {
    SCOPED_TRACE(length);
    const Described d = describe(archive.substr(0, length));
    EXPECT_FALSE(d.ok);
    expect_one_line(d.err);
  }
  // The 30 bytes are the fixed part of a zip local header, and 6 is the length of "3x.xml".
  // Renaming the member means changing this number too, or the loop damages the name or skips part
  // of the data.
  const std::size_t data_start = 30 + 6;  // the local header and the name
  // Finds the signature of the central directory, which follows the packed data in an archive with
  // a single member.
  const std::size_t data_end = archive.find(std::string_view("PK\1\2", 4));
  // (The packed data's last byte is left alone: its high bits may be padding after the end code.)
  for (std::size_t i = data_start; i + 1 < data_end; ++i) {
    SCOPED_TRACE(i);
    // Starts again from the intact archive, so each round has one damaged byte. The XOR flips a
    // single bit, which guarantees that the byte really changes.
    std::string damaged = archive;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x20);
    const Described d = describe(damaged);
    EXPECT_FALSE(d.ok);
    expect_one_line(d.err);
  }
}

// The limit is inclusive: with 5 allowed, "12345" is unpacked and "123456" is too large. Six bytes
// that the archive states to be 5 count as broken instead, because the stated size passes the
// limit and the data then contradicts it.
TEST(ZipMember, UnpacksTheOneFile) {
  // Starts with text in it to show that a successful read replaces the string and does not append
  // to it.
  std::string member = "left over";
  EXPECT_EQ(read_only_zip_member(zip_one("a/b.jpz", "<x/>"), 100, member), ZipMemberResult::OK);
  EXPECT_EQ(member, "<x/>");
  EXPECT_EQ(read_only_zip_member(zip_one("b.jpz", "12345"), 5, member), ZipMemberResult::OK);
  EXPECT_EQ(read_only_zip_member(zip_one("b.jpz", "123456"), 5, member), ZipMemberResult::TOO_LARGE);
  EXPECT_EQ(read_only_zip_member(make_zip({{"b.jpz", "123456", true, 5}}), 5, member), ZipMemberResult::BROKEN);
  EXPECT_TRUE(is_zip_archive(std::string_view("PK\3\4", 4)));
  // Only the signature of a local file header marks an archive. An archive without members begins
  // with the end record, PK\5\6, and is not recognised as one; neither is input shorter than the
  // signature.
  EXPECT_FALSE(is_zip_archive(std::string_view("PK\5\6", 4)));
  EXPECT_FALSE(is_zip_archive("PK"));
}

}  // namespace
