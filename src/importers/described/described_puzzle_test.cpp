#include "importers/described/described_puzzle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdb/crossword_record.h"
#include "pdb/pdb_reader.h"

namespace {

using namespace std::literals;

// A puzzle drawn row by row, rows separated by '/': '#' a block, a letter A..Z a square holding
// that solution letter, '.' a square without one.
DescribedPuzzle drawn(const std::string& drawing) {
  DescribedPuzzle p;
  int col = 0;
  for (const char c : drawing) {
    if (c == '/') {
      p.width = col;
      col = 0;
      ++p.height;
      continue;
    }
    p.square.push_back(c == '#' ? Square::BLOCK : Square::WHITE);
    p.letter.push_back(c == '#' || c == '.' ? ' ' : static_cast<unsigned char>(c));
    ++col;
  }
  p.width = col;
  ++p.height;
  p.label.assign(p.square.size(), "");
  return p;
}

DescribedClue clue(std::string label, std::string text, int row = -1, int col = -1) {
  DescribedClue c;
  c.label = std::move(label);
  c.text = std::move(text);
  c.first_row = row;
  c.first_col = col;
  return c;
}

struct Written {
  int status = 0;
  std::string err;
  std::string file;
  CrosswordDb db;
};

Written write(DescribedPuzzle p) {  // a copy: writing releases the clue texts
  Written w;
  Messages m;
  w.status = write_described_puzzle(p, w.file, m) ? 0 : -1;
  for (const std::string& line : m.lines) w.err += line + "\n";
  if (!m.refusal.empty()) w.err += m.refusal + "\n";
  if (w.status == 0) {
    std::string reason;
    EXPECT_TRUE(read_crossword_db(w.file, w.db, reason)) << reason;
  }
  return w;
}

// The entries of a section as "n:text" joined by '|'.
std::string entries(const std::vector<ClueEntry>& section) {
  std::string s;
  for (const ClueEntry& e : section) {
    if (!s.empty()) s += '|';
    s += std::to_string(e.number) + ":" + std::string(e.text);
  }
  return s;
}

std::string numbers(const CrosswordDb& db) {
  std::string s;
  for (std::size_t i = 0; i < db.numbers.size(); ++i) {
    if (i > 0) s += i % db.width == 0 ? " / " : " ";
    const auto n = static_cast<unsigned char>(db.numbers[i]);
    s += n == CELL_BLOCK ? std::string("#") : std::to_string(n);
  }
  return s;
}

TEST(WriteDescribedPuzzle, UsualRuleNumbersAndPlacesCluesByLabel) {
  DescribedPuzzle p = drawn("CAT/A#O/BOW");
  p.titles = {"A title of more than thirty-one characters"};
  p.authors = {"Ann Author"};
  p.copyrights = {"(c) 2026"};
  p.across = {clue("1", "Feline"), clue("4", "Bend", -1, -1)};
  p.across[0].enumeration = "3";
  p.down = {clue("1", "Taxi (3)"), clue("2", "Toe")};
  p.down[0].enumeration = "3";  // already at the end of the text: not repeated
  const Written w = write(p);
  ASSERT_EQ(0, w.status);
  EXPECT_EQ("1 clue could not be placed in the grid and was left out.\n"
            "The title was cut to the 31 characters of the title field.\n",
            w.err);
  EXPECT_EQ("A title of more than thirty-one", w.db.title);
  EXPECT_EQ("Ann Author, (c) 2026", w.db.notes);
  EXPECT_EQ("A title of more than thirty-one", std::string(w.file.c_str()));  // the database name
  EXPECT_EQ("1 0 2 / 0 # 0 / 3 0 0", numbers(w.db));
  EXPECT_EQ("CATA\0OBOW"sv, w.db.solution);  // 0 under the block
  EXPECT_EQ(std::string(9, ' '), w.db.fill);
  // "4" is beyond the grid's last number: left out.
  EXPECT_EQ("1:1A. Feline (3)", entries(w.db.across));
  EXPECT_EQ("1:1D. Taxi (3)|2:2D. Toe", entries(w.db.down));
}

TEST(WriteDescribedPuzzle, SectionsRunToTheLastClueWithGapsEmpty) {
  DescribedPuzzle p = drawn("..../..../..../....");
  p.across = {clue("5", "Fifth")};
  p.down = {clue("3", "Third"), clue("1", "First")};
  const Written w = write(p);
  ASSERT_EQ(0, w.status);
  const std::string stream = w.file.substr(w.file.find('\xFD'));
  EXPECT_EQ("\xFD\0\0\0\0" "5A. Fifth\0\xFE" "1D. First\0\0" "3D. Third\0\xFF"sv, stream);
}

TEST(WriteDescribedPuzzle, CopiedLabelsAreTheNumbers) {
  DescribedPuzzle p = drawn("CAT/A#O/BOW");
  p.label = {"1", "", "7", "", "", "", "12", "", ""};  // "" for the empty value and the block
  p.across = {clue("1-3", "Feline"), clue("•", "Bow", 2, 0), clue("4,5", "Nothing there")};
  p.down = {clue("7", "Toe"), clue("", "Cab", 0, 0)};
  const Written w = write(p);
  ASSERT_EQ(0, w.status);
  EXPECT_EQ("1 0 7 / 0 # 0 / 12 0 0", numbers(w.db));
  // "4,5" gives 4, which no square carries but is below the highest number: it is placed there.
  EXPECT_EQ("1:1A. Feline|4:4A. Nothing there|12:12A. Bow", entries(w.db.across));
  EXPECT_EQ("1:1D. Cab|7:7D. Toe", entries(w.db.down));
}

// A clue whose number the grid carries only where no word of its direction starts labels no word.
TEST(WriteDescribedPuzzle, CluesGoOnlyWhereTheirWordsStart) {
  DescribedPuzzle p = drawn("CAT/A#O/BOW");
  p.label = {"1", "", "7", "", "", "", "12", "", ""};
  p.across = {clue("7", "No across word at 7"), clue("12", "Bow")};
  p.down = {clue("12", "No down word at 12"), clue("7", "Toe"), clue("3", "No square carries 3")};
  const Written w = write(p);
  ASSERT_EQ(0, w.status);
  EXPECT_EQ("12:12A. Bow", entries(w.db.across));
  EXPECT_EQ("3:3D. No square carries 3|7:7D. Toe", entries(w.db.down));
  EXPECT_EQ("2 clues could not be placed in the grid and were left out.\n", w.err);

  // By the usual rule, a bar that cuts a word short takes its start away from the number.
  DescribedPuzzle barred = drawn("CAT/A#O/BOW");
  put_bars(barred, 1, BAR_LEFT);  // "C" alone, then "AT": 1 starts no across word
  barred.across = {clue("1", "Feline")};
  const Written b = write(barred);
  ASSERT_EQ(0, b.status);
  EXPECT_EQ("1 clue could not be placed in the grid and was left out.\n", b.err);
}

// A grid none of whose squares holds a letter gives no solution, not squares without letters.
TEST(WriteDescribedPuzzle, NoLetterAnywhereIsNoSolution) {
  DescribedPuzzle p = drawn("..");
  p.losses.no_letter = 2;
  EXPECT_EQ("The puzzle gives no solution.\n", write(p).err);
  DescribedPuzzle q = drawn("A.");
  q.losses.no_letter = 1;
  EXPECT_EQ("1 square holds no letter A to Z, which the handheld cannot show.\n", write(q).err);
}

// What a describer leaves on a block, and a first square outside the grid, count for nothing.
TEST(WriteDescribedPuzzle, BlocksAndSquaresOutsideTheGridCarryNothing) {
  DescribedPuzzle p = drawn("CAT/A#O/BOW");
  p.label = {"1", "", "7", "", "x", "", "12", "", ""};  // "x" on the block would end the copying
  p.letter[4] = 'X';
  const Written copied = write(p);
  ASSERT_EQ(0, copied.status);
  EXPECT_EQ("1 0 7 / 0 # 0 / 12 0 0", numbers(copied.db));
  EXPECT_EQ("CATA\0OBOW"sv, copied.db.solution);

  p.label.assign(9, "");
  p.across = {clue("", "Row 1, column 3 is no square, not square 6", 1, 3), clue("", "Cat", 0, 0)};
  const Written usual = write(p);
  ASSERT_EQ(0, usual.status);
  EXPECT_EQ("1:1A. Cat", entries(usual.db.across));
  EXPECT_EQ("1 clue could not be placed in the grid and was left out.\n", usual.err);
}

TEST(WriteDescribedPuzzle, LabelsThatAreNotAllNumbersLeaveTheUsualRule) {
  struct Case {
    const char* why;
    std::vector<std::string> labels;
    bool diagramless;
  };
  const Case cases[] = {
      {"a label that is not a number", {"2-3", "", "B", "", "", "", "1", "", ""}, false},
      {"a label above 254", {"300", "", "", "", "", "", "", "", ""}, false},
      {"a label of 0", {"0", "", "", "", "", "", "", "", ""}, false},
      {"no labels", {"", "", "", "", "", "", "", "", ""}, false},
      {"a diagramless grid", {"1", "", "2", "", "", "", "3", "", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DescribedPuzzle p = drawn("CAT/A#O/BOW");
    p.label = c.labels;
    p.diagramless = c.diagramless;
    const Written w = write(p);
    ASSERT_EQ(0, w.status);
    EXPECT_EQ("1 0 2 / 0 # 0 / 3 0 0", numbers(w.db));
  }
}

TEST(WriteDescribedPuzzle, UsualRuleTriesCellsThenTheLabelledSquareThenTheLabelsNumber) {
  DescribedPuzzle p = drawn("CAT/A#O/BOW");
  p.label = {"", "", "F-7", "", "", "", "2-3", "", ""};
  p.across = {clue("2-3", "By the labelled square"), clue("9", "By cells", 0, 0)};
  p.down = {clue("F-7", "Labelled square"), clue("1", "By number")};
  const Written w = write(p);
  ASSERT_EQ(0, w.status);
  EXPECT_EQ("1:1A. By cells|3:3A. By the labelled square", entries(w.db.across));
  EXPECT_EQ("1:1D. By number|2:2D. Labelled square", entries(w.db.down));

  // A diagramless grid's labels are not looked up: "2-3" gives 2 by its first number, where no
  // across word starts, so the clue is left out.
  p.diagramless = true;
  const Written d = write(p);
  ASSERT_EQ(0, d.status);
  EXPECT_EQ("1:1A. By cells", entries(d.db.across));
  EXPECT_EQ("2 clues could not be placed in the grid and were left out.\n"  // "F-7" down as before
            "The puzzle is diagramless; the handheld shows its blocks.\n",
            d.err);
}

TEST(WriteDescribedPuzzle, CluesWithoutASlotAreLeftOutAndCounted) {
  struct Case {
    const char* why;
    std::vector<DescribedClue> across;
    int dropped;
    const char* warning;
  };
  const Case cases[] = {
      {"all placed", {clue("1", "a")}, 0, ""},
      {"no cells and no number", {clue("1", "a"), clue("•", "b")}, 0,
       "1 clue could not be placed in the grid and was left out.\n"},
      {"a first cell without a number", {clue("1", "a"), clue("2", "b", 1, 1)}, 0,
       "1 clue could not be placed in the grid and was left out.\n"},
      {"a second clue for one slot; beyond the last number; below 1",
       {clue("1", "a"), clue("1", "b"), clue("6", "c"), clue("0", "d")}, 0,
       "3 clues could not be placed in the grid and were left out.\n"},
      {"clues the importer dropped", {clue("1", "a")}, 2,
       "2 clues could not be placed in the grid and were left out.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DescribedPuzzle p = drawn("CAT/A.O/BOW");
    p.across = c.across;
    p.left_out_clues = c.dropped;
    const Written w = write(p);
    ASSERT_EQ(0, w.status);
    EXPECT_EQ(c.warning, w.err);
    EXPECT_EQ("1:1A. a", entries(w.db.across));
  }
}

TEST(WriteDescribedPuzzle, BarsAreAWarning) {
  DescribedPuzzle p = drawn("AB/CD");
  p.barred = true;
  p.across = {clue("•", "x")};
  const Written w = write(p);
  EXPECT_EQ(0, w.status);
  EXPECT_EQ("Bars between squares cannot be shown on the handheld.\n"
            "1 clue could not be placed in the grid and was left out.\n",
            w.err);
}

TEST(WriteDescribedPuzzle, RefusesSizesAndGridsItCannotWrite) {
  DescribedPuzzle wide = drawn(std::string(101, '.'));
  DescribedPuzzle ragged = drawn("AB/CD");
  ragged.letter.pop_back();
  DescribedPuzzle empty;
  // Two rows of letter squares under every row of blocks, 30 wide: 310 numbers.
  std::string rows;
  for (int r = 0; r < 30; ++r) rows += std::string(30, r % 3 == 2 ? '#' : '.') + (r < 29 ? "/" : "");
  const DescribedPuzzle crowded = drawn(rows);
  const struct {
    const DescribedPuzzle* p;
    const char* message;
  } cases[] = {
      {&wide, "Puzzle size out of range. Aborting\n"},
      {&ragged, "Puzzle size out of range. Aborting\n"},
      {&empty, "Puzzle size out of range. Aborting\n"},
      {&crowded, "Too many clue numbers in the grid. Aborting\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Written w = write(*c.p);
    EXPECT_EQ(-1, w.status);
    EXPECT_EQ(c.message, w.err);
  }
  const Written largest = write(drawn(std::string(100, '.')));
  EXPECT_EQ(0, largest.status);
}

TEST(WriteDescribedPuzzle, TitleAndNotesFromTheTextsOrTheBaseName) {
  struct Case {
    std::vector<std::string> titles, authors, copyrights;
    TextMarkup markup;
    const char* base_name;
    const char* title;
    const char* notes;
  };
  const Case cases[] = {
      {{"<b>Big</b> &amp; bold"}, {"Ann"}, {"\xC2\xA9 2024"}, TextMarkup::HTML, "x", "Big & bold", "Ann, \xA9 2024"},
      {{"<b>Big</b>"}, {}, {"C"}, TextMarkup::PLAIN, "x", "<b>Big</b>", "C"},
      {{"<i></i>", "Second"}, {" "}, {"", "R"}, TextMarkup::HTML, "x", "Second", "R"},
      // One rule for the base name whatever the format: the directory goes, the text is cleaned
      // as plain text (no markup in a file name).
      {{}, {}, {}, TextMarkup::HTML, "some/dir/my  odd\tname &amp;", "my odd name &amp;", ""},
      {{" "}, {}, {}, TextMarkup::PLAIN, "Caf\xC3\xA9 puzzle", "Caf\xE9 puzzle", ""},
      {{}, {}, {}, TextMarkup::PLAIN, "dir/", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base_name);
    DescribedPuzzle p = drawn("AB/CD");
    p.titles = c.titles;
    p.authors = c.authors;
    p.copyrights = c.copyrights;
    p.markup = c.markup;
    p.base_name = c.base_name;
    const Written w = write(p);
    ASSERT_EQ(0, w.status) << w.err;
    EXPECT_EQ(c.title, w.db.title);
    EXPECT_EQ(c.notes, w.db.notes);
  }
}

// What the record cannot show is told after every other warning, once per kind, in one order; a
// puzzle without any of it says nothing more.
TEST(WriteDescribedPuzzle, LossesAreWarnedOfAfterTheOtherWarnings) {
  DescribedPuzzle p = drawn("AB/C.");
  p.barred = true;
  p.diagramless = true;
  p.losses.circled = 1;
  p.losses.shaded = 3;
  p.losses.several_letters = 2;
  EXPECT_EQ("Bars between squares cannot be shown on the handheld.\n"
            "1 square is circled, which the handheld cannot show.\n"
            "3 squares are shaded, which the handheld cannot show.\n"
            "2 squares hold more than one letter; only the first was kept.\n"
            "The puzzle is diagramless; the handheld shows its blocks.\n",
            write(p).err);
  EXPECT_EQ("", write(drawn("AB/C.")).err);
  EXPECT_EQ("The puzzle gives no solution.\n", write(drawn("../#.")).err);
  EXPECT_EQ("", write(drawn("##/##")).err);  // no square to solve: nothing is missing
}

// Instructions for the solver take the notes line in the place of the creator, cleaned as the
// other texts; longer than the line, they are cut to it and the cut is told.
TEST(WriteDescribedPuzzle, InstructionsTakeTheNotesLine) {
  DescribedPuzzle p = drawn("AB/CD");
  p.authors = {"Ann"};
  p.copyrights = {"C"};
  p.instructions = {"<i> </i>", "Circled <b>letters</b> &amp; more"};
  Written w = write(p);
  EXPECT_EQ("Circled letters & more", w.db.notes);
  EXPECT_EQ("", w.err);

  p.instructions = {std::string(79, 'x')};
  w = write(p);
  EXPECT_EQ(std::string(79, 'x'), w.db.notes);
  EXPECT_EQ("", w.err);

  p.instructions = {std::string(79, 'x') + "yz"};
  w = write(p);
  EXPECT_EQ(std::string(79, 'x'), w.db.notes);
  EXPECT_EQ("The puzzle's instructions were cut to the 79 characters of the notes line.\n", w.err);
}

// A 3 x 3 grid of white squares, cut by bars into 1 across (the first row's left two), 3 across
// (the whole second row) and so on: clues land on the words the bars make.
TEST(WriteDescribedPuzzle, BarsEndWordsInTheUsualRule) {
  DescribedPuzzle p = drawn("ABC/DEF/GHI");
  p.barred = true;
  p.bars.assign(9, 0);
  p.bars[2] = BAR_LEFT;  // between B and C
  p.bars[7] = BAR_TOP;   // between E and H
  p.across = {clue("", "AB", 0, 0), clue("", "DEF", 1, 0), clue("", "GHI", 2, 0)};
  p.down = {clue("", "ADG", 0, 0), clue("", "BE", 0, 1), clue("", "CFI", 0, 2)};
  const Written w = write(p);
  ASSERT_EQ(0, w.status);
  EXPECT_EQ("1 2 3 / 4 0 0 / 5 0 0", numbers(w.db));
  EXPECT_EQ("1:1A. AB|4:4A. DEF|5:5A. GHI", entries(w.db.across));
  EXPECT_EQ("1:1D. ADG|2:2D. BE|3:3D. CFI", entries(w.db.down));
  EXPECT_EQ("Bars between squares cannot be shown on the handheld.\n", w.err);
}

TEST(WordStarts, FirstSquaresInNumberOrder) {
  using Starts = std::vector<std::size_t>;
  // Numbered 1 . 2 / . # . / 3 . .: across words start at squares 0 and 6, down words at 0 and 2.
  DescribedPuzzle p = drawn("ABC/D#F/GHI");
  EXPECT_EQ((Starts{0, 6}), word_starts(p, Direction::ACROSS));
  EXPECT_EQ((Starts{0, 2}), word_starts(p, Direction::DOWN));
  // A square outside the shape ends a word as a block does; so does a bar.
  p.square[4] = Square::WHITE;
  p.square[8] = Square::NO_SQUARE;
  put_bars(p, 4, BAR_LEFT);
  EXPECT_EQ((Starts{0, 4, 6}), word_starts(p, Direction::ACROSS));
  EXPECT_EQ((Starts{0, 1, 2}), word_starts(p, Direction::DOWN));
}

TEST(PutBars, RightAndBottomEdgesAreTheNeighboursLeftAndTop) {
  struct Case {
    std::size_t square;
    unsigned char edges;
    std::vector<unsigned char> bars;  // of the 2 x 2 grid afterwards; empty when none were made
  };
  const Case cases[] = {
      {0, 0, {}},
      {3, BAR_LEFT | BAR_TOP, {0, 0, 0, BAR_LEFT | BAR_TOP}},
      {0, BAR_RIGHT | BAR_BOTTOM, {0, BAR_LEFT, BAR_TOP, 0}},
      {3, BAR_RIGHT | BAR_BOTTOM, {0, 0, 0, 0}},  // no neighbour past the grid's edge
      {1, BAR_RIGHT, {0, 0, 0, 0}},               // nor past the end of a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.square * 16 + c.edges);
    DescribedPuzzle p = drawn("AB/CD");
    put_bars(p, c.square, c.edges);
    EXPECT_EQ(c.bars, p.bars);
    EXPECT_FALSE(p.barred);
  }
}

TEST(AddClue, CountsARepeatOfLabelAndFirstSquareAsLeftOut) {
  DescribedPuzzle p;
  add_clue(p, Direction::ACROSS, clue("1", "a"));
  add_clue(p, Direction::ACROSS, clue("1", "again"));
  add_clue(p, Direction::ACROSS, clue("1", "elsewhere", 0, 0));
  add_clue(p, Direction::DOWN, clue("1", "down"));
  EXPECT_EQ(2u, p.across.size());
  EXPECT_EQ(1u, p.down.size());
  EXPECT_EQ(1, p.left_out_clues);
}

// Plain numbers and squares inside a grid are told apart by one number, other labels and squares
// by their text: no two different clues may meet either way.
TEST(AddClue, TellsLabelsAndSquaresApartExactly) {
  DescribedPuzzle p;
  const DescribedClue different[] = {
      clue("1", "t"),         clue("01", "t"),         clue("", "t"),          clue("0", "t"),
      clue("1", "t", 0, 0),   clue("1", "t", 0, 1),    clue("1", "t", 1, 0),   clue("10", "t", 0, 0),
      clue("1", "t", 100, 0), clue("1", "t", 101, 0),  clue("1", "t", 0, 101), clue("1", "t", -5, 0),
      clue("1a", "t"),        clue("999999999", "t"),  clue("1000000000", "t"), clue("1-3", "t", 2, 2),
  };
  for (const DescribedClue& c : different) add_clue(p, Direction::ACROSS, c);
  EXPECT_EQ(std::size(different), p.across.size());
  EXPECT_EQ(0, p.left_out_clues);
  for (const DescribedClue& c : different) add_clue(p, Direction::ACROSS, c, "again");
  EXPECT_EQ(std::size(different), p.across.size());
  EXPECT_EQ(static_cast<int>(std::size(different)), p.left_out_clues);
}

}  // namespace

TEST(SquareSolution, SeveralCharactersNoLetterAndColours) {
  struct Case {
    const char* solution;
    bool several;
    bool no_letter;
  };
  const Case cases[] = {
      {"A", false, false},
      {" e ", false, false},
      {"e\xCC\x81", false, false},  // e and a combining acute accent: one letter
      {"\xC3\x89T", true, false},
      {"THE", true, false},
      {"3RD", false, true},  // a first character without a letter counts as no letter only
      {"7", false, true},
      {"\xCE\xB1", false, true},  // Greek alpha
      {"", false, false},
      {"  ", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.solution);
    EXPECT_EQ(c.several, holds_several_characters(c.solution));
    EXPECT_EQ(c.no_letter, holds_no_letter(c.solution));
  }
  for (const char* colour : {"white", "#FFF", "ffffff", " none ", "Transparent"}) EXPECT_TRUE(is_white_colour(colour));
  for (const char* colour : {"#ccc", "grey", "#fffffe"}) EXPECT_FALSE(is_white_colour(colour));
}
