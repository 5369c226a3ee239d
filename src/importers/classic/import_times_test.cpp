/*
 * Tests the three page searches directly and the importer as a whole, mostly through tables of
 * cases. A search case gives a text, a start and a pattern and expects a position or npos. An
 * importer case changes one part of a Page, turns it into text with page_text or edits that text,
 * and runs it through the local import helper, which gathers status, output bytes and messages
 * into a Result. Successful imports are compared with a database built by the support code, or
 * just in their grid bytes at a fixed offset. Failed imports are told apart by their exact message
 * text.
 */
#include "importers/classic/import_times.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <string>
#include <string_view>
#include <vector>

#include "times_pages.h"

namespace {

using namespace std::string_literals;
using times_pages::database;
using times_pages::DEFAULT_ACROSS;
using times_pages::DEFAULT_DOWN;
using times_pages::entries;
using times_pages::lattice_numbers;
using times_pages::Page;
using times_pages::page_text;

constexpr std::size_t NONE = std::string_view::npos;
constexpr std::size_t GRID_OFFSET = 208;  // prologue and record head up to the height

// What one import produced. On success `err` holds just the quoted title line; on failure it ends
// with the refusal, and `out` may be incomplete.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Starts each run with an empty `out` and new messages. import_times appends to `out`, so only an
// empty string puts the record at byte 0, which GRID_OFFSET counts from.
Result import(std::string_view page) {
  Result r;
  Messages messages;
  r.status = import_times(page, r.out, messages);
  r.err = stderr_text(messages);
  return r;
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty: an empty string is found at each position and the loop would
  // never end.
  for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
    text.replace(p, from.size(), to);
  }
  return text;
}

TEST(TimesSearch, Forward) {
  struct Case {
    std::string page;
    std::size_t from;
    const char* pattern;
    bool ignore_case;
    std::size_t want;
  };
  // Literals with a NUL need the `s` suffix, as a plain char pointer would end at it. In "ab\0abc"
  // the NUL is at 2: a search from 0 stops there, while one from 3 starts behind it and matches at
  // once. In "<b\0<b>" the first "<b" fails on the NUL, and the scan then stops at that NUL before
  // it reaches the complete tag at 3.
  const Case cases[] = {
      {"abcabc", 1, "abc", false, 3},      {"abc", 0, "abc", false, 0},     // a match may start at `from`
      {"xABC", 0, "abc", false, NONE},                                      // exact case
      {"ab\0abc"s, 0, "abc", false, NONE},                                  // a NUL ends the search
      {"ab\0abc"s, 3, "abc", false, 3},    {"xab", 0, "abc", false, NONE},  // a match cannot run past the end
      {"abc", 3, "abc", false, NONE},      {"abc", 9, "abc", false, NONE},
      {"x<b>", 0, "<B>", true, 1},         {"x<bR>", 0, "<br>", true, 1},
      {"xAbc", 0, "abc", true, NONE},  // the first byte compares exactly
      {"xaBC", 0, "abc", true, 1},         {"<b\0<b>"s, 0, "<B>", true, NONE},
      {"x{", 0, "[", true, NONE},  // only letters fold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page + " / " + c.pattern);
    const std::size_t got =
        c.ignore_case ? find_text_nocase(c.page, c.from, c.pattern) : find_text(c.page, c.from, c.pattern);
    EXPECT_EQ(c.want, got);
  }
}

TEST(TimesSearch, Backward) {
  struct Case {
    std::string page;
    std::size_t from;
    const char* pattern;
    std::size_t want;
  };
  // In "<b>x<B>y" the tags start at 0 and 4. From 7 the walk down meets 4 first; from 3 it can
  // only reach 0. A match may extend beyond `from`, as in "a<B>" from 1, because just its start
  // has to lie at or before it.
  const Case cases[] = {
      {"<b>x<B>y", 7, "<B>", 4},     {"<b>x<B>y", 3, "<B>", 0}, {"<b>x<B>y", 4, "<B>", 4},  // at `from` itself
      {"a<B>", 1, "<B>", 1},                                  // the match reads forward from its start
      {"<B>x\0xx"s, 5, "<B>", NONE},                          // a NUL ends the search
      {"<B>x", 4, "<B>", NONE},                               // `from` at the end of the page reads as a NUL
      {"abc", 2, "<B>", NONE},       {"xAb", 2, "ab", NONE},  // the first byte compares exactly
      {"xaB", 2, "ab", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(c.want, find_text_back_nocase(c.page, c.from, c.pattern));
  }
}

TEST(ImportTimes, VariantDecidesSizeAndTitleStart) {
  struct Case {
    const char* variant;
    const char* heading;
    int size;
    const char* title;
  };
  // With the daily headings the title starts 8 bytes after the start of "<H1>", which skips the
  // tag and "No. ", leaving "23,456". Times Two skips the 4 bytes of the tag alone. The third page
  // names both puzzles with Times Two first in the text, yet it must come out as 15 x 15, since
  // the order of the variant table decides and not the order in the page.
  const Case cases[] = {
      {"The Times Crossword", "<H1>No. 23,456</H1>", 15, "23,456"},
      {"Times Two Crossword", "<H1>Times Two 789</H1>", 13, "Times Two 789"},
      {"Times Two Crossword &amp; The Times Crossword", "<H1>No. 23,457</H1>", 15, "23,457"},
      {"The Sunday Times Crossword", "<H1>No. 4,321</H1>", 15, "4,321"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    Page page;
    page.variant = c.variant;
    page.heading = c.heading;
    page.size = c.size;
    const Result r = import(page_text(page));
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("'"s + c.title + "'\n", r.err);
    EXPECT_EQ(database(c.title, c.size, lattice_numbers(c.size), DEFAULT_ACROSS, DEFAULT_DOWN), r.out);
  }
}

TEST(ImportTimes, TitleLine) {
  struct Case {
    std::string heading;
    std::string title;
  };
  // The title is cut to 31 characters, and only after markup is removed: the 300-letter tag would
  // otherwise use up the whole field and "Long tag" would be lost. In the last case the LF is byte
  // 7 after the start of "<H1>" and the title starts at byte 8, so it is taken from the next line,
  // where "</H1>" is stripped to nothing.
  const Case cases[] = {
      {"<H1>No. <I>Cryptic</I> 1</H1>", "Cryptic 1"},
      {"<H1>No. First line\nsecond</H1>", "First line"},  // the line ends at its LF
      {"<H1>No. 12345678901234567890123456789012345</H1>", "1234567890123456789012345678901"},
      {"<H1>No. <" + std::string(300, 'a') + ">Long tag</H1>", "Long tag"},  // the line is taken whole
      {"<H1>No. " + std::string(500, 'b') + "</H1>", std::string(31, 'b')},
      {"<H1>No.\n</H1>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading.substr(0, 40));
    Page page;
    page.heading = c.heading;
    const Result r = import(page_text(page));
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("'" + c.title + "'\n", r.err);
    EXPECT_EQ(database(c.title, 15, lattice_numbers(15), DEFAULT_ACROSS, DEFAULT_DOWN), r.out);
  }
}

TEST(ImportTimes, TitleStartPastTheEndOfThePageIsEmpty) {
  Page page;
  // The importer uses the first "<H1>" in the page, so the normal heading has to go for the
  // appended one to count.
  page.heading = "";
  // These tails end 4, 6 and 7 bytes after the start of "<H1>", short of the title start at 8.
  // Taking a substring there without the bounds check would throw std::out_of_range.
  for (const char* tail : {"<H1>", "<H1>ab", "<H1>abc"}) {
    SCOPED_TRACE(tail);
    const Result r = import(page_text(page) + tail);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("''\n", r.err);
    EXPECT_EQ(database("", 15, lattice_numbers(15), DEFAULT_ACROSS, DEFAULT_DOWN), r.out);
  }
  // Four bytes on, the title starts just at the end of the page.
  const Result r = import(page_text(page) + "<H1>abcd");
  EXPECT_EQ("''\n", r.err);
}

// Grid table lines: `lines`, then `empties` squares named "empty".
std::string grid_starting_with(const std::vector<std::string>& lines, int empties = 225) {
  // The default of 225 empty squares fills a 15 x 15 grid by itself. With extra lines in front
  // there are more images than squares, and the surplus is left unread.
  std::string grid;
  for (const std::string& line : lines) grid += line + "\n";
  // Each image needs its own line, because the scan continues from the end of the line on which an
  // image name starts.
  for (int i = 0; i < empties; ++i) grid += "<TD><IMG SRC=\"/img/empty.gif\"></TD>\n";
  return grid;
}

TEST(ImportTimes, SquareImageNames) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<unsigned char> want;  // the first NumberGrid bytes
  };
  // Numbers keep their low 8 bits, so 300 becomes 300 - 256 = 44. "empty" is compared in exact
  // case and as a prefix: "emptysquare" gives 0 but "Empty" gives 255, the block value. A name
  // with nothing before ".gif" is neither a number nor "empty" and is a block too.
  const Case cases[] = {
      {{"<TD><IMG SRC=\"/img/7.gif\"></TD>"}, {7}},
      {{"<TD><IMG SRC=\"/img/12.gif\"></TD>"}, {12}},
      {{"<TD><IMG SRC=\"/img/300.gif\"></TD>"}, {44}},  // one byte
      {{"<TD><IMG SRC=\"/img/5a.gif\"></TD>"}, {5}},
      {{"<TD><IMG SRC=\"/img/empty.gif\"></TD>"}, {0}},
      {{"<TD><IMG SRC=\"/img/emptysquare.gif\"></TD>"}, {0}},
      {{"<TD><IMG SRC=\"/img/Empty.gif\"></TD>"}, {255}},
      {{"<TD><IMG SRC=\"/img/black.gif\"></TD>"}, {255}},
      {{"<TD><IMG SRC=\"/img/.gif\"></TD>"}, {255}},
      {{"<TD><IMG SRC=\"http://x/a.b/9.gif\"></TD>"}, {9}},
      // Not an image reference as far as the scan goes: the next ".gif" stands in for the square.
      {{"<TD><IMG SRC=\"/img/7.GIF\"></TD>", "<TD><IMG SRC=\"/img/5.gif\"></TD>", "<TD><IMG SRC=\"/img/6.gif\"></TD>"},
       {5, 6}},
      // Only the first image on a line is a square.
      {{"<TD><IMG SRC=\"/img/3.gif\"></TD><TD><IMG SRC=\"/img/4.gif\"></TD>", "<TD><IMG SRC=\"/img/6.gif\"></TD>"},
       {3, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    Page page;
    page.grid = grid_starting_with(c.lines);
    const Result r = import(page_text(page));
    ASSERT_EQ(0, r.status);
    // substr throws when its start is beyond the end of the string, so the length is checked
    // first.
    ASSERT_GT(r.out.size(), GRID_OFFSET + c.want.size());
    EXPECT_EQ(std::string(c.want.begin(), c.want.end()), r.out.substr(GRID_OFFSET, c.want.size()));
    // The squares behind the listed ones come from the "empty" images and must be 0, which also
    // shows that no listed line was counted twice.
    EXPECT_EQ(std::string(225 - c.want.size(), '\0'), r.out.substr(GRID_OFFSET + c.want.size(), 225 - c.want.size()));
  }
}

// An image whose name reaches back over a line end: the scan goes back to the line where the name
// starts, finds the same image again, and every remaining square gets the same value.
TEST(ImportTimes, ImageNameReachingBackStaysOnThatImage) {
  struct Case {
    const char* label;
    std::string page;
    std::vector<unsigned char> want;  // the whole NumberGrid
  };
  std::vector<unsigned char> two_then_block(225, 255);
  two_then_block[0] = 2;
  // No '/' anywhere before the first image: its name starts at the first byte of the page.
  const std::string no_slash = "9 The Times Crossword\n<H1>No. 1\n<TABLE>\n<TABLE>\n" +
                               replaced(grid_starting_with({}), "/", "") + "<B>Across</B>\n" +
                               "<B>1</B> a<br></TD>\n<B>Down</B>\n<B>1</B> b<br></TD>\n";
  // Without a slash the name starts at byte 0, so the first square reads the 9 there. The scan
  // then moves back to the end of line one, finds the same image, gets 9 again and fills the rest.
  // In the other page the first square is 2; the second name starts behind the slash of "</TD>" on
  // line one, whose end is where the scan already stands, so 255 fills the remaining squares and
  // the 7 is never read.
  const Case cases[] = {
      {"no slash in the page", no_slash, std::vector<unsigned char>(225, 9)},
      // The second image's name starts after the last '/' of the line before: "TD>\n<TD><IMG SRC=7", a block.
      {"slash on the line before", page_text([] {
         Page p;
         p.grid = grid_starting_with({"<TD><IMG SRC=\"/img/2.gif\"></TD>", "<TD><IMG SRC=7.gif>"});
         return p;
       }()),
       two_then_block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result r = import(c.page);
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(std::string(c.want.begin(), c.want.end()), r.out.substr(GRID_OFFSET, 225));
  }
}

TEST(ImportTimes, AcrossList) {
  struct Case {
    const char* label;
    std::string list;
    std::string want;  // the across section
  };
  // Far longer than the title field, to show that clue text is not cut.
  const std::string long_text = std::string(500, 'w') + " (4)";
  // A gap is filled by comparing a clue's number with the previous number plus one. After "1", a
  // "4" gives 4 - 2 = 2 empty entries. "A clue" reads as 0, so 1 is expected next and "2" adds
  // one. After "-2" the next expected is -1, so "1" adds two. A number below the expected one adds
  // none. 65538 keeps its low 16 bits, 2, for the count, while the entry text stays as written.
  const Case cases[] = {
      {"gaps", "<B>1</B> One<br>\n<B>4</B> Four<br>\n<B>5</B> Five<br>\n",
       entries({"1 One", "", "", "4 Four", "5 Five"})},
      {"first clue 3", "<B>3</B> Three<br>\n", entries({"", "", "3 Three"})},
      {"no number", "<B>A</B> clue<br>\n<B>2</B> Two<br>\n", entries({"A clue", "", "2 Two"})},
      {"number going down", "<B>5</B> Five<br>\n<B>2</B> Two<br>\n", entries({"", "", "", "", "5 Five", "2 Two"})},
      {"line break", "<B>1</B> Over\nthe line (4)<br>\n", entries({"1 Over\nthe line (4)"})},
      {"mixed case tags", "<b>1</b> One<BR>\n<B>2</B> Two<bR>\n<b>3</b> Three<Br>\n",
       entries({"1 One", "2 Two", "3 Three"})},
      {"markup inside", "<B>1</B> <I>It</I>alic (6)<br>\n", entries({"1 Italic (6)"})},
      {"blanks and sign", "<B> +2</B> Two<br>\n", entries({"", " +2 Two"})},
      {"negative number", "<B>-2</B> a<br>\n<B>1</B> b<br>\n", entries({"-2 a", "", "", "1 b"})},
      {"sixteen bits", "<B>65538</B> a<br>\n", entries({"", "65538 a"})},
      {"long text", "<B>1</B> " + long_text + "<br>\n", entries({"1 " + long_text})},
      {"text between clues", "<B>1</B> One<br>\nnoise <I>x</I>\n<B>2</B> Two<br>\n", entries({"1 One", "2 Two"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Page page;
    page.across = c.list;
    const Result r = import(page_text(page));
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(database("23,456", 15, lattice_numbers(15), c.want, DEFAULT_DOWN), r.out);
  }
}

// The clue search starts one byte into "<B>Down</B>"; from the heading's own "<B>" the first entry
// would begin with the word Down. Numbering starts again at 1 for this list, so a first clue 2
// gets one empty entry before it, whatever number the across list ended on.
TEST(ImportTimes, DownListStartsAfterItsHeading) {
  Page page;
  page.down = "<B>2</B> Two<br>\n<b>3</b> Three\n(5)<BR>\n";
  const Result r = import(page_text(page));
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(database("23,456", 15, lattice_numbers(15), DEFAULT_ACROSS, entries({"", "2 Two", "3 Three\n(5)"})), r.out);
}

TEST(ImportTimes, Failures) {
  const std::string good = page_text(Page{});
  const std::string not_times = "This probably isn't a London Times file. Aborting\n";
  const std::string title = "'23,456'\n";
  // Splits the page so that a case can change the "</TD>" tags behind the heading and leave those
  // of the grid as they are.
  const std::size_t across_heading = good.find("Across");
  Page no_bold_lists;  // then nothing bold is left after the grid but the two headings
  no_bold_lists.across = "";
  no_bold_lists.down = "";
  Page unended_across = no_bold_lists;
  unended_across.across = "<B>1</B> No end\n";
  Page empty_down;
  empty_down.down = "";
  Page unended_down;
  unended_down.down = "<B>1</B> No end\n";
  Page short_grid;
  // One image fewer than the 225 squares of the default grid.
  short_grid.grid = grid_starting_with({}, 224);

  struct Case {
    const char* label;
    std::string page;
    std::string err;
  };
  // The cases follow the order of the importer's steps. Refusals from B on come after the title
  // line, since the title is reported before the tables are looked for. In "no <B> after Across"
  // an empty bold pair before the heading satisfies the backward search, so the failure moves on
  // to the forward one. The search for "<br>" does not stop at the list's end, so the unended
  // across clue needs a page with no later "<br>" in either case. With an empty down list the
  // backward search finds the heading's own "<B>", and the refusal is G, not F.
  const Case cases[] = {
      {"empty page", "", not_times},
      {"no variant", replaced(good, "The Times Crossword", "The Times Puzzle"), not_times},
      {"variant after a NUL", "<H1>\0The Times Crossword"s, not_times},
      {"variant in lower case", replaced(good, "The Times", "The times"), not_times},
      {"no <H1>", replaced(good, "<H1>", "<h1>"), "Error reading file A\n"},
      {"no table", replaced(good, "<TABLE", "<table"), title + "Error reading file B\n"},
      {"one table", replaced(good, "<TABLE CELL", "<table CELL"), title + "Error reading file C\n"},
      {"too few images", page_text(short_grid), title + "Error reading file H\n"},
      {"images in capitals", replaced(good, ".gif", ".GIF"), title + "Error reading file H\n"},
      {"no Across", replaced(good, "Across", "ACROSS"), title + "Error reading file D\n"},
      {"no </TD> after Across",
       good.substr(0, across_heading) + replaced(good.substr(across_heading), "</TD>", "</td>"),
       title + "Error reading file E\n"},
      {"no <B> before the list's end", replaced(page_text(no_bold_lists), "<B>Across</B>", "Across"),
       title + "Error reading file F\n"},
      {"no <B> after Across",
       replaced(replaced(page_text(no_bold_lists), "<B>Across</B>", "<B></B>Across"), "<B>Down</B>", "Down"),
       title + "Error reading file G\n"},
      {"no <br> after a clue", replaced(page_text(unended_across), "<BR>", "<P>"), title + "Error reading file H\n"},
      {"Down heading in lower case", replaced(good, "<B>Down</B>", "<b>Down</b>"), title + "Error reading file D\n"},
      {"no </TD> after Down", replaced(good, "</TD>\n</TR></TABLE>", "</td>\n</TR></TABLE>"),
       title + "Error reading file E\n"},
      {"no clue after Down", page_text(empty_down), title + "Error reading file G\n"},
      {"no <br> after a down clue", page_text(unended_down), title + "Error reading file H\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Result r = import(c.page);
    EXPECT_EQ(-1, r.status);
    // The whole text is compared, so a title line that is missing or comes too early fails as well
    // as a wrong letter.
    EXPECT_EQ(c.err, r.err);
  }
}

}  // namespace
