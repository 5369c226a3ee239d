#include "importers/classic/import_cwe.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

constexpr std::size_t RECORD_START = 88;
constexpr std::size_t GRIDS_START = RECORD_START + 120;

// Markers of the clue stream, as one-byte strings.
const std::string ACROSS = "\xFD";
const std::string DOWN = "\xFE";
const std::string END = "\xFF";
const std::string GAP = "";  // an empty entry: a lone NUL

// A clue stream written out item by item: a marker is taken as it is, anything else is an entry
// and gets its terminating NUL.
std::string stream(std::initializer_list<std::string> items) {
  std::string out;
  for (const std::string& item : items) {
    if (item == ACROSS || item == DOWN || item == END) {
      out += item;
    } else {
      out += item;
      out += '\0';
    }
  }
  return out;
}

// A CWE file: width, height, 14 header bytes that carry nothing we use, the grid, the clue lines.
std::string cwe_file(unsigned width, unsigned height, const std::string& grid, const std::string& clues,
                     const std::string& rest_of_header = std::string(14, '\0')) {
  std::string file;
  file += static_cast<char>(width);
  file += static_cast<char>(height);
  file += rest_of_header;
  return file + grid + clues;
}

struct Conversion {
  int status;
  std::string out;
  std::string err;
};

Conversion convert(const std::string& file, std::string_view base_name = "puzzle") {
  Conversion r;
  Messages messages;
  r.status = import_cwe(file, r.out, base_name, messages);
  r.err = stderr_text(messages);
  return r;
}

// The clue stream of a database whose grid has `squares` squares.
std::string clue_stream_of(const std::string& db, std::size_t squares) {
  return db.size() < GRIDS_START + 3 * squares ? "(database too short)" : db.substr(GRIDS_START + 3 * squares);
}

const std::string EXAMPLE_CLUES =
    "Clues\nACROSS\n1 Feline (3)\n3 Upon (2)\nDOWN\n1 Firm, briefly (2)\n2 Article (2)\n";

TEST(ImportCwe, ConvertsTheThreeByTwoExample) {
  const Conversion r = convert(cwe_file(3, 2, "CATON#", EXAMPLE_CLUES), "cat");
  ASSERT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("cat" + std::string(29, '\0'), r.out.substr(0, 32));  // database name
  const std::string record =
      "\x00\x01\x01\x00"s + "cat" + std::string(29, '\0') + "cat   Imported from CWE format" +
      std::string(80 - 30, '\0') + "\x00\x03\x00\x02"s + "\x01\x02\x00\x03\x00\xFF"s + "CATON\0"s + "      " +
      stream({ACROSS, "1 Feline (3)", GAP, "3 Upon (2)", DOWN, "1 Firm, briefly (2)", "2 Article (2)", END});
  EXPECT_EQ(record, r.out.substr(RECORD_START));
}

TEST(ImportCwe, TakesTitleAndNotesFromTheBaseName) {
  const std::string name40 = "dir/" + std::string(36, 'n');
  const std::string name60(60, 'm');
  struct Case {
    std::string base;
    std::string title_field;
    std::string notes_field;
  } cases[] = {
      {name40, name40.substr(0, 31) + '\0', name40 + "   Imported from CWE format" + std::string(13, '\0')},
      {name60, name60.substr(0, 31) + '\0', name60 + "   Imported from CW" + '\0'},
      {"", std::string(32, '\0'), "   Imported from CWE format" + std::string(53, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    const Conversion r = convert(cwe_file(0, 0, "", ""), c.base);
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(c.title_field, r.out.substr(0, 32));
    EXPECT_EQ(c.title_field, r.out.substr(RECORD_START + 4, 32));
    EXPECT_EQ(c.notes_field, r.out.substr(RECORD_START + 36, 80));
  }
}

TEST(ImportCwe, TakesHeaderAndGridBytesAsStored) {
  // Only upper-case letters are letter squares. Bytes 13 and 26 are ordinary black squares here,
  // and the unused header bytes may hold anything; the clue part is still read in full.
  const std::string grid = "AZa0 \x80\xFF\r\x1A\0@["s;
  const std::string header_rest = "\r\x1A\r\n\xFF\0\0\0\0\0\0\0\0\x1A"s;
  const Conversion r = convert(cwe_file(4, 3, grid, "ACROSS\n1 Two (2)\n", header_rest));
  ASSERT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("\x00\x04\x00\x03"s, r.out.substr(GRIDS_START - 4, 4));
  const std::string blocks(10, '\xFF');
  EXPECT_EQ("\x01\x00"s + blocks, r.out.substr(GRIDS_START, 12));              // NumberGrid
  EXPECT_EQ("AZ"s + std::string(10, '\0'), r.out.substr(GRIDS_START + 12, 12));  // SolutionGrid
  EXPECT_EQ(std::string(12, ' '), r.out.substr(GRIDS_START + 24, 12));         // FillGrid
  EXPECT_EQ(stream({ACROSS, "1 Two (2)", DOWN, END}), clue_stream_of(r.out, 12));
}

TEST(ImportCwe, AcceptsEmptyAndLargestGrids) {
  const Conversion empty = convert(cwe_file(0, 7, "", "ACROSS\n1 x\n"));
  ASSERT_EQ(0, empty.status);
  EXPECT_EQ("\x00\x00\x00\x07"s + stream({ACROSS, "1 x", DOWN, END}), empty.out.substr(GRIDS_START - 4));

  const Conversion largest = convert(cwe_file(50, 50, std::string(2500, 'E'), ""));
  ASSERT_EQ(0, largest.status);
  EXPECT_EQ("", largest.err);
  EXPECT_EQ("\x00\x32\x00\x32"s, largest.out.substr(GRIDS_START - 4, 4));
  EXPECT_EQ(ACROSS + DOWN + END, clue_stream_of(largest.out, 2500));
}

TEST(ImportCwe, PlacesClueLinesByNumber) {
  const std::string long_clue = "1 " + std::string(97, 'x') + "7 is no clue of its own (" + std::string(40, 'y') + ")";
  struct Case {
    const char* what;
    std::string clues;
    std::string expected;
  } cases[] = {
      {"worked example", EXAMPLE_CLUES,
       stream({ACROSS, "1 Feline (3)", GAP, "3 Upon (2)", DOWN, "1 Firm, briefly (2)", "2 Article (2)", END})},
      {"no headings: both sections, empty", "1 Lost\n2 Also lost\n", stream({ACROSS, DOWN, END})},
      {"no DOWN heading: an empty down section", "ACROSS\n1 a\n2 b\n", stream({ACROSS, "1 a", "2 b", DOWN, END})},
      {"headings are tested by their start", "ACROSSWORD\n1 a\nDOWNTOWN\n1 b\n",
       stream({ACROSS, "1 a", DOWN, "1 b", END})},
      {"'Across' is no heading", "Across\n1 pre\nACROSS\nAcross\n1 a\n", stream({ACROSS, "1 a", DOWN, END})},
      {"lines without a number are skipped", "ACROSS\n\n1 a\n(continued)\n0 Zero\n   \n2 b\n",
       stream({ACROSS, "1 a", "2 b", DOWN, END})},
      {"gaps before the first down clue and between clues", "ACROSS\n1 a\n4 d\nDOWN\n2 b\n",
       stream({ACROSS, "1 a", GAP, GAP, "4 d", DOWN, GAP, "2 b", END})},
      {"a second ACROSS writes no marker and keeps the last number", "ACROSS\n1 a\nACROSS\n3 c\n",
       stream({ACROSS, "1 a", GAP, "3 c", DOWN, END})},
      {"ACROSS after DOWN writes no marker", "ACROSS\n1 a\nDOWN\n1 b\n2 c\nACROSS\n4 d\n",
       stream({ACROSS, "1 a", DOWN, "1 b", "2 c", GAP, "4 d", END})},
      {"DOWN before ACROSS: an empty across section first", "DOWN\n2 b\nACROSS\n1 a\n",
       stream({ACROSS, DOWN, GAP, "2 b", "1 a", END})},
      {"DOWN alone", "DOWN\n1 b\n", stream({ACROSS, DOWN, "1 b", END})},
      {"a long line stays whole", "ACROSS\n" + long_clue + "\n2 b\n", stream({ACROSS, long_clue, "2 b", DOWN, END})},
      {"blanks at the end stay", "ACROSS\n1 a  \t \n", stream({ACROSS, "1 a  \t ", DOWN, END})},
      {"CRLF line ends", "ACROSS\r\n1 a\r\n\r\nDOWN\r\n1 b\r\n", stream({ACROSS, "1 a", DOWN, "1 b", END})},
      {"a CR inside a line is dropped", "ACROSS\n1 a\rb\n", stream({ACROSS, "1 ab", DOWN, END})},
      {"Ctrl-Z ends the clues", "ACROSS\n1 a\n2 b\x1A\n3 c\nDOWN\n1 d\n", stream({ACROSS, "1 a", "2 b", DOWN, END})},
      {"a NUL ends the line's text", "ACROSS\n1 a\0junk\n\0DOWN\nAC\0ROSS\n2\0 9 b\n"s,
       stream({ACROSS, "1 a", "2", DOWN, END})},
      {"last line without a line end", "ACROSS\n1 a", stream({ACROSS, "1 a", DOWN, END})},
      {"numbers at or below the last one get no gaps", "ACROSS\n3 c\n1 a\n1 again\n",
       stream({ACROSS, GAP, GAP, "3 c", "1 a", "1 again", DOWN, END})},
      {"negative numbers count up through zero", "ACROSS\n-2 m\n1 a\n",
       stream({ACROSS, "-2 m", GAP, GAP, "1 a", DOWN, END})},
      {"numbers keep their low 16 bits", "ACROSS\n65539 c\n", stream({ACROSS, GAP, GAP, "65539 c", DOWN, END})},
      {"blanks and a sign before the number", "ACROSS\n \t+2 b\n", stream({ACROSS, GAP, " \t+2 b", DOWN, END})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion r = convert(cwe_file(3, 2, "CATON#", c.clues));
    ASSERT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    EXPECT_EQ(c.expected, clue_stream_of(r.out, 6));
  }
}

TEST(ImportCwe, RefusesBadFilesWithOneMessage) {
  const std::string truncated = "File ends inside the grid. Aborting\n";
  const std::string not_cwe = "This probably isn't a CWE file. Aborting\n";
  struct Case {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"empty file", "", truncated},
      {"short header", std::string("\x03\x02", 2) + std::string(13, '\0'), truncated},
      {"short header is tested before the size", "\x3C\x3C" + std::string(13, '\0'), truncated},
      {"width 51", cwe_file(51, 1, std::string(51, 'A'), ""), not_cwe},
      {"height 51", cwe_file(1, 51, std::string(51, 'A'), ""), not_cwe},
      {"width byte 128", cwe_file(128, 1, "", ""), not_cwe},
      {"height byte 255", cwe_file(1, 255, "", ""), not_cwe},
      {"size is tested before the grid's length", cwe_file(51, 51, "", ""), not_cwe},
      {"grid one byte short", cwe_file(3, 2, "CATON", ""), truncated},
      {"no grid at all", cwe_file(50, 50, "", ""), truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion r = convert(c.file);
    EXPECT_EQ(-1, r.status);
    EXPECT_EQ(c.message, r.err);
  }
}

TEST(ImportCwe, RefusesGridsWithMoreThan254Numbers) {
  // 16 rows of fifteen "AA#" groups: 30 numbers in the top row and 15 in each other row, 255 in all.
  std::string grid;
  for (int row = 0; row < 16; ++row) {
    for (int group = 0; group < 15; ++group) grid += "AA#";
  }
  const Conversion over = convert(cwe_file(45, 16, grid, ""));
  EXPECT_EQ(-1, over.status);
  EXPECT_EQ("Too many clue numbers in the grid. Aborting\n", over.err);

  grid[grid.size() - 2] = '#';  // the last square that starts a word no longer does: 254 numbers
  const Conversion limit = convert(cwe_file(45, 16, grid, ""));
  ASSERT_EQ(0, limit.status);
  EXPECT_EQ("", limit.err);
  EXPECT_EQ('\xFE', limit.out[GRIDS_START + grid.size() - 6]);  // number 254 at row 15, column 39
}

TEST(ImportCwe, RefusesClueNumbersThatBlowUpTheDatabase) {
  // Each pair of lines jumps from the lowest number to the highest: 65534 empty entries apiece.
  std::string clues = "ACROSS\n";
  for (int i = 0; i < 600; ++i) clues += "-32768\n32767\n";
  const Conversion r = convert(cwe_file(0, 0, "", clues));
  EXPECT_EQ(-1, r.status);
  EXPECT_EQ("Clue list too long. Aborting\n", r.err);
}

}  // namespace
