#include "importers/classic/import_usatoday.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace std::string_literals;

// Offsets in the database: the record starts at 88; title, notes, width, height, then the grids.
constexpr std::size_t NAME_AT = 0;
constexpr std::size_t TITLE_AT = 92;
constexpr std::size_t NOTES_AT = 124;
constexpr std::size_t WIDTH_AT = 204;
constexpr std::size_t HEIGHT_AT = 206;
constexpr std::size_t GRIDS_AT = 208;

const std::string ACROSS = "\xfd";
const std::string DOWN = "\xfe";
const std::string END = "\xff";

const char* const NOT_USATODAY = "Doesn't appear to be a USA Today Puzzle\n";
const char* const BAD_SIZE = "Puzzle size out of range. Aborting\n";
const char* const TRUNCATED = "File ends inside the grid. Aborting\n";

struct Conversion {
  int status = 0;
  std::string db;
  std::string out;  // standard output
  std::string err;  // standard error
};

Conversion convert(const std::string& text) {
  Conversion c;
  Messages messages;
  c.status = import_usatoday(text, c.db, messages);
  c.out = messages.output;
  c.err = stderr_text(messages);
  return c;
}

unsigned be16_at(const std::string& db, std::size_t at) {
  return static_cast<unsigned char>(db.at(at)) << 8 | static_cast<unsigned char>(db.at(at + 1));
}

std::size_t squares(const std::string& db) { return std::size_t{be16_at(db, WIDTH_AT)} * be16_at(db, HEIGHT_AT); }

// Grid 0 is the clue numbers, 1 the solution, 2 the solver's fill.
std::string grid(const std::string& db, int k) { return db.substr(GRIDS_AT + k * squares(db), squares(db)); }

std::string clue_stream(const std::string& db) { return db.substr(GRIDS_AT + 3 * squares(db)); }

std::string entry(const std::string& text) { return text + '\0'; }

std::string zeros(std::size_t n) { return std::string(n, '\0'); }

std::string padded(const std::string& text, std::size_t size) { return text + zeros(size - text.size()); }

TEST(ImportUsaToday, RefusesAnythingWithoutTheHeading) {
  const std::string cases[] = {
      "",
      "USA today \"T\"\n0,0\n",  // the heading is case-sensitive
      "USA Toda",
      " USA Today\n0,0\n",
      "\nUSA Today\n0,0\n",
      "USA\0Today \"T\"\n0,0\n"s,  // a NUL ends the line's text
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const Conversion c = convert(text);
    EXPECT_EQ(-1, c.status);
    EXPECT_EQ(NOT_USATODAY, c.err);
    EXPECT_EQ("", c.out);
    EXPECT_EQ("", c.db);
  }
}

TEST(ImportUsaToday, TitleComesFromTheFirstQuotedText) {
  struct Case {
    std::string line;  // line 1 without its LF
    std::string title;
  };
  const Case cases[] = {
      {"USA Today Crossword \"Tiny\"", "Tiny"},
      {"USA Today \"First\" and \"Second\"", "First"},
      {"USA Today Crossword", "UNTITLED"},
      {"USA Today \"\" empty", ""},  // empty quotes are an empty title, not UNTITLED
      {"USA Today \"" + std::string(40, 'x') + "\"", std::string(31, 'x')},
      {"USA Today \"open", "open\n"},  // never closed: the rest of the line, LF included
      {"USA Today\0 \"hidden\""s, "UNTITLED"},  // a quote after a NUL is not part of the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Conversion conv = convert(c.line + "\n0,0\n");
    ASSERT_EQ(0, conv.status);
    EXPECT_EQ(c.title + "\n", conv.out);
    EXPECT_EQ(padded(c.title, 32), conv.db.substr(NAME_AT, 32));
    EXPECT_EQ(padded(c.title, 32), conv.db.substr(TITLE_AT, 32));
    EXPECT_EQ("", conv.err);
  }
}

TEST(ImportUsaToday, NotesHoldLineOneAsRead) {
  const std::string long_line = "USA Today " + std::string(110, 'y') + "\n";
  const std::string line78 = "USA Today " + std::string(68, 'z') + "\n";  // 78 characters and the LF
  const std::string line79 = "USA Today " + std::string(69, 'z') + "\n";
  struct Case {
    std::string line;  // line 1 with its LF
    std::string notes;
  };
  const Case cases[] = {
      {"USA Today \"T\"\n", padded("USA Today \"T\"\n", 80)},
      {long_line, long_line.substr(0, 79) + zeros(1)},
      {line78, line78 + zeros(1)},
      {line79, line79.substr(0, 79) + zeros(1)},
      {"USA Today \"T\"\0after\tall\n"s, padded("USA Today \"T\"\0after\tall\n"s, 80)},  // raw bytes past a NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Conversion conv = convert(c.line + "0,0\n");
    ASSERT_EQ(0, conv.status);
    EXPECT_EQ(c.notes, conv.db.substr(NOTES_AT, 80));
  }
}

TEST(ImportUsaToday, SizeLineGivesWidthThenHeight) {
  struct Case {
    std::string line;
    unsigned width;
    unsigned height;
  };
  const Case cases[] = {
      {"15 , 15", 15, 15},
      {"15,15", 15, 15},
      {"15, 15", 15, 15},
      {"15 15", 15, 0},  // no comma: the height is never read
      {"15", 15, 0},
      {"15,", 15, 0},
      {"x,3", 0, 0},
      {"", 0, 0},
      {" +3 ,\t2 and more", 3, 2},
      {"3,2,9", 3, 2},
      {"007,-0", 7, 0},
      {"0,2", 0, 2},
      {"100,1", 100, 1},
      {"3\0,2"s, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = "USA Today \"T\"\n" + c.line + "\n";
    for (unsigned i = 0; i < 2 * c.height; ++i) text += "1\n";
    const Conversion conv = convert(text);
    ASSERT_EQ(0, conv.status);
    EXPECT_EQ(c.width, be16_at(conv.db, WIDTH_AT));
    EXPECT_EQ(c.height, be16_at(conv.db, HEIGHT_AT));
    EXPECT_EQ(GRIDS_AT + 3 * c.width * c.height + 3, conv.db.size());  // then both markers and the end
    EXPECT_EQ(END, conv.db.substr(conv.db.size() - 1));
  }
}

TEST(ImportUsaToday, TallestGridIsAccepted) {
  std::string text = "USA Today \"T\"\n0,32767\n";
  text.append(2 * 32767, '\n');
  text += "A,1,x\n";
  const Conversion c = convert(text);
  ASSERT_EQ(0, c.status);
  EXPECT_EQ(32767u, be16_at(c.db, HEIGHT_AT));
  EXPECT_EQ(ACROSS + entry(" 1A. x") + DOWN + END, clue_stream(c.db));
}

TEST(ImportUsaToday, RefusesSizesOutOfRangeAsWritten) {
  const std::string cases[] = {
      "101,1", "-1,1", "1,32768", "1,-1",
      "65541,2",        // would be width 5 if cut to 16 bits first
      "4294967297,1",   // would be width 1 if cut to 32 bits first
      "99999999999,1", "1,99999999999", "1,-99999999999999999999999",
  };
  for (const std::string& line : cases) {
    SCOPED_TRACE(line);
    const Conversion c = convert("USA Today \"T\"\n" + line + "\n1\na\n");
    EXPECT_EQ(-1, c.status);
    EXPECT_EQ(BAD_SIZE, c.err);
    EXPECT_EQ("T\n", c.out);  // line 1 was read and its title shown before the size
  }
}

TEST(ImportUsaToday, RefusesFilesThatEndInsideTheGrid) {
  const std::string cases[] = {
      "USA Today \"T\"\n",
      "USA Today \"T\"",
      "USA Today \"T\"\n2,2\n",
      "USA Today \"T\"\n2,2\n1,2\n3,4\n",
      "USA Today \"T\"\n2,2\n1,2\n3,4\na,b\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const Conversion c = convert(text);
    EXPECT_EQ(-1, c.status);
    EXPECT_EQ(TRUNCATED, c.err);
    EXPECT_EQ("T\n", c.out);
  }
  // Nothing of the database is written before the grid is read.
  EXPECT_EQ("", convert("USA Today \"T\"").db);
}

TEST(ImportUsaToday, LastGridLineNeedsNoLineFeed) {
  const Conversion c = convert("USA Today \"T\"\n2,2\n1,2\n3,4\na,b\nc,d");
  ASSERT_EQ(0, c.status);
  EXPECT_EQ("ABCD", grid(c.db, 1));
  EXPECT_EQ(ACROSS + DOWN + END, clue_stream(c.db));
  // A height of 0 needs nothing after the size line.
  EXPECT_EQ(0, convert("USA Today\n4,0").status);
}

TEST(ImportUsaToday, EveryPrefixOfAPuzzleEndsCleanly) {
  const std::string text =
      "USA Today Crossword \"Tiny\"\n3,2\n1,2,0\n3,0,-1\nc,a,t\no,n,\nA,1,Pet that purrs\nD,1,Corn holder\n";
  for (std::size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    const Conversion c = convert(text.substr(0, n));
    if (c.status == 0) {
      EXPECT_EQ("", c.err);
      EXPECT_EQ(END, c.db.substr(c.db.size() - 1));
    } else {
      EXPECT_EQ(-1, c.status);
      EXPECT_TRUE(c.err == NOT_USATODAY || c.err == TRUNCATED) << c.err;
    }
  }
}

TEST(ImportUsaToday, NumberRowsStoreTheLowByteOfEachField) {
  struct Case {
    std::string row1;
    std::string row2;
    std::string numbers;  // both rows as written
  };
  const Case cases[] = {
      {"1,,2", "3,4,5", "\x01\x02\x00\x03\x04\x05"s},       // the row buffer starts as zeros
      {"-1,255,0", "256,511,-256", "\xff\xff\x00\x00\xff\x00"s},
      {"1,2,3", "9", "\x01\x02\x03\x09\x02\x03"s},           // a short row keeps the squares it misses
      {"1,2,3,4,5", "6", "\x01\x02\x03\x06\x02\x03"s},       // fields past the width are dropped
      {" 5, +6,\t7", "x5,5x,", "\x05\x06\x07\x00\x05\x00"s},  // a trailing comma leaves the LF as a field
      {"1,2,3", "", "\x01\x02\x03\x00\x02\x03"s},             // a blank line is one field, 0
      {"1,2,3", "4\0,5,6"s, "\x01\x02\x03\x04\x02\x03"s},     // a NUL ends the row
      {"4294967297,-99999999999999999999999,99999999999999999999999", ",,,",
       "\x01\x00\xff\x00\x00\xff"s},  // far out of range; a row of commas keeps only its LF as a field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row1 + " / " + c.row2);
    const Conversion conv = convert("USA Today \"T\"\n3,2\n" + c.row1 + "\n" + c.row2 + "\na,b,c\nd,e,f\n");
    ASSERT_EQ(0, conv.status);
    EXPECT_EQ(c.numbers, grid(conv.db, 0));
    EXPECT_EQ("ABCDEF", grid(conv.db, 1));
    EXPECT_EQ("      ", grid(conv.db, 2));
  }
}

TEST(ImportUsaToday, LetterRowsStoreTheFirstCharacterOfEachCell) {
  struct Case {
    std::string row;
    std::string letters;
  };
  // The number row before them is 1,2,3: a short letter row keeps those bytes.
  const Case cases[] = {
      {"A,,B", "A B"},
      {",A", " A\x03"},
      {"A,", "A \x03"},
      {" q ,x,y", "QXY"},
      {"#,1,.", "#1."},
      {"ab,cd,\tz\t", "ACZ"},
      {"", " \x02\x03"},
      {"a\0,b,c"s, "A\x02\x03"},
      {"\xe9,\v,~", "\xe9\v~"},  // other bytes are stored as they are
      {"a,b,c,d,e", "ABC"},
      {std::string(600, 'm') + ",," + std::string(600, 'n'), "M N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const Conversion conv = convert("USA Today \"T\"\n3,1\n1,2,3\n" + c.row + "\n");
    ASSERT_EQ(0, conv.status);
    EXPECT_EQ("\x01\x02\x03", grid(conv.db, 0));
    EXPECT_EQ(c.letters, grid(conv.db, 1));
    EXPECT_EQ("   ", grid(conv.db, 2));
  }
}

TEST(ImportUsaToday, ClueLinesFillTheSectionsByNumber) {
  struct Case {
    std::string lines;
    std::string stream;
  };
  const std::string long_text(700, 'z');
  const Case cases[] = {
      {"A,1,Pet\nA,3,<i>Atop</i>\nD,1,Corn\nD,2, Article",
       ACROSS + entry(" 1A. Pet") + zeros(1) + entry(" 3A. Atop") + DOWN + entry(" 1D. Corn") + entry(" 2D. Article") + END},
      {"A, 5, <b>Big</b>\tdeal ", ACROSS + zeros(4) + entry(" 5A. Big deal") + DOWN + END},
      {"A, 1, Hello, world", ACROSS + entry(" 1A. Hello, world") + DOWN + END},
      {"A,,1,,,x,,y,", ACROSS + entry(" 1A. x,,y,") + DOWN + END},  // runs of commas before the text are one separator
      {"A,1", ACROSS + entry(" 1A. ") + DOWN + END},
      {"A,1,a\x01\x7f\xe9" "b", ACROSS + entry(" 1A. a   b") + DOWN + END},
      {"A,1,ab\0cd"s, ACROSS + entry(" 1A. ab") + DOWN + END},
      {"A,1,x<br", ACROSS + entry(" 1A. x") + DOWN + END},
      {"a,1," + long_text, ACROSS + entry(" 1A. " + long_text) + DOWN + END},
      // blank lines and headings write no entry and leave the numbering alone
      {"A,1,x\n\nA,2,y", ACROSS + entry(" 1A. x") + entry(" 2A. y") + DOWN + END},
      {"Across\nA,1,x\nDown\nD,2,y", ACROSS + entry(" 1A. x") + DOWN + zeros(1) + entry(" 2D. y") + END},
      {"Across", ACROSS + DOWN + END},
      {"  a ,1,x\n d,1,y", ACROSS + entry(" 1A. x") + DOWN + entry(" 1D. y") + END},
      // numbers 0 and below, also after the cut to 16 bits, write nothing and keep the last number
      {"A,1,x\nA,0,y\nA,-3,z\nA,65535,w\nA,32768,v\nA,99999999999999999999,u\nA,2,t",
       ACROSS + entry(" 1A. x") + entry(" 2A. t") + DOWN + END},
      {"A,65537,x", ACROSS + entry(" 1A. x") + DOWN + END},
      {"A, 12abc,x", ACROSS + zeros(11) + entry("12A. x") + DOWN + END},
      // gaps, repeats and numbers out of order
      {"A,1,a\nA,4,b", ACROSS + entry(" 1A. a") + zeros(2) + entry(" 4A. b") + DOWN + END},
      {"A,3,a\nA,3,b\nA,2,c", ACROSS + zeros(2) + entry(" 3A. a") + entry(" 3A. b") + entry(" 2A. c") + DOWN + END},
      {"A,7,x\nD,100,y", ACROSS + zeros(6) + entry(" 7A. x") + DOWN + zeros(99) + entry("100D. y") + END},
      // a down line before any across line starts the down section after an empty across section
      {"D,1,x\nd,3,y\nA,4,z", ACROSS + DOWN + entry(" 1D. x") + zeros(1) + entry(" 3D. y") + entry(" 4D. z") + END},
      {"Down\nD,2,y", ACROSS + DOWN + zeros(1) + entry(" 2D. y") + END},
      // a clue of neither direction before any across line starts the across section
      {"X,2,x\nD,1,y", ACROSS + zeros(1) + entry(" 2A. x") + DOWN + entry(" 1D. y") + END},
      {"?,1,x", ACROSS + entry(" 1A. x") + DOWN + END},
      {"Puzzle,0,none\nA,1,x", ACROSS + entry(" 1A. x") + DOWN + END},
      // the down section is never left
      {"A,1,x\nD,1,y\nA,2,z\nDown", ACROSS + entry(" 1A. x") + DOWN + entry(" 1D. y") + entry(" 2D. z") + END},
      {"A,1,x\nA,2,y", ACROSS + entry(" 1A. x") + entry(" 2A. y") + DOWN + END},  // no down line: an empty down section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const Conversion conv = convert("USA Today \"T\"\n1,1\n1\na\n" + c.lines + "\n");
    ASSERT_EQ(0, conv.status);
    EXPECT_EQ(c.stream, clue_stream(conv.db));
    EXPECT_EQ("", conv.err);
  }
}

TEST(ImportUsaToday, LongLinesAreOneLineEach) {
  std::string numbers = "1,2,3";
  for (int i = 0; i < 400; ++i) numbers += ",9";
  const std::string heading = "USA Today \"Long\" " + std::string(1000, 'h');
  const std::string text = heading + "\n3,1\n" + numbers + "\na,b," + std::string(600, 'x') + "\nA,1," +
                           std::string(700, 'z') + ",more\n";
  const Conversion c = convert(text);
  ASSERT_EQ(0, c.status);
  EXPECT_EQ("Long\n", c.out);
  EXPECT_EQ(heading.substr(0, 79) + zeros(1), c.db.substr(NOTES_AT, 80));
  EXPECT_EQ("\x01\x02\x03", grid(c.db, 0));
  EXPECT_EQ("ABX", grid(c.db, 1));
  EXPECT_EQ(ACROSS + entry(" 1A. " + std::string(700, 'z') + ",more") + DOWN + END, clue_stream(c.db));
}

}  // namespace
