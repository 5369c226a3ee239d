// London Times pages converted by the real program: the three variants byte for byte, failures
// that leave no file behind, and pages far larger than a saved page usually is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "times_pages.h"

namespace {

using times_pages::database;
using times_pages::entries;
using times_pages::lattice_numbers;
using times_pages::Page;
using times_pages::page_text;

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct VariantCase {
  const char* label;
  Page page;
  bool crlf;  // saved with CR LF line ends
  std::string title;
  std::string across;
  std::string down;
};

std::vector<VariantCase> variant_cases() {
  std::vector<VariantCase> cases(3);

  VariantCase& daily = cases[0];
  daily.label = "The Times Crossword";
  daily.page.variant = "The Times Crossword No. 23,456";
  daily.page.heading = "<H1>No. 23,456</H1>";
  daily.page.across =
      "<B>1</B> Fifteen letters, some of them odd (15)<br>\n"
      "<B>9</B> <I>Nine</I> across (15)<br>\n"
      "<B>10</B> Ten across (15)<br>\n";
  daily.page.down =
      "<B>1</B> First down (15)<br>\n"
      "<B>2</B> Second down (15)<br>\n"
      "<B>3</B> Third,\nover two lines (15)<br>\n";
  daily.crlf = false;
  daily.title = "23,456";
  daily.across = entries({"1 Fifteen letters, some of them odd (15)", "", "", "", "", "", "", "", "9 Nine across (15)",
                          "10 Ten across (15)"});
  daily.down = entries({"1 First down (15)", "2 Second down (15)", "3 Third,\nover two lines (15)"});

  VariantCase& two = cases[1];
  two.label = "Times Two Crossword";
  two.page.variant = "Times Two Crossword";
  two.page.heading = "<H1>Times Two 1,234</H1>";
  two.page.size = 13;
  two.page.across = "<B>1</B> Quick one (13)<br>\n<B>8</B> Quick eight (13)<br>\n";
  two.page.down = "<B>1</B> Down one (13)<br>\n<B>2</B> Down two (13)<br>\n";
  two.crlf = false;
  two.title = "Times Two 1,234";
  two.across = entries({"1 Quick one (13)", "", "", "", "", "", "", "8 Quick eight (13)"});
  two.down = entries({"1 Down one (13)", "2 Down two (13)"});

  VariantCase& sunday = cases[2];
  sunday.label = "The Sunday Times Crossword, CR LF";
  sunday.page.variant = "The Sunday Times Crossword";
  sunday.page.heading = "<H1>No. <I>4,321</I></H1>";
  sunday.page.across = "<b>3</b> Starts at three (5)<BR>\n<b>4</b> Four (4)<BR>\n";
  sunday.page.down = "<B>2</B> Two, line\nbroken (3)<br>\n";
  sunday.crlf = true;
  sunday.title = "4,321";
  sunday.across = entries({"", "", "3 Starts at three (5)", "4 Four (4)"});
  sunday.down = entries({"", "2 Two, line\nbroken (3)"});
  return cases;
}

TEST(TimesCli, EachVariantConvertsByteForByte) {
  for (const VariantCase& c : variant_cases()) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    const std::string text = page_text(c.page);
    write_file(dir / "puzzle.htm", c.crlf ? with_crlf(text) : text);
    const RunResult r = run_kestrel({"puzzle.htm"}, dir.path());
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("'" + c.title + "'\n", r.err);
    EXPECT_EQ("", r.out);
    const std::string db = read_file(dir / "puzzle.pdb");
    EXPECT_EQ(database(c.title, c.page.size, lattice_numbers(c.page.size), c.across, c.down), db);
    // Landmarks of the record: the size at 204, the clue stream right behind three grids.
    const std::size_t squares = static_cast<std::size_t>(c.page.size * c.page.size);
    ASSERT_GT(db.size(), 208 + 3 * squares);
    EXPECT_EQ(std::string({'\0', static_cast<char>(c.page.size), '\0', static_cast<char>(c.page.size)}),
              db.substr(204, 4));
    EXPECT_EQ('\xFD', db[208 + 3 * squares]);
    EXPECT_EQ('\xFF', db.back());
  }
}

TEST(TimesCli, FailureLeavesNoOutputFile) {
  Page no_down_clues;
  no_down_clues.down = "";
  Page short_grid;
  short_grid.grid = "<TD><IMG SRC=\"/img/1.gif\"></TD>\n";
  struct Case {
    const char* label;
    std::string page;
    std::string err;
  };
  const Case cases[] = {
      {"not a Times page", "<HTML><H1>Crossword</H1></HTML>\n", "This probably isn't a London Times file. Aborting\n"},
      {"no <H1>", "The Times Crossword\n", "Error reading file A\n"},
      {"grid runs out", page_text(short_grid), "'23,456'\nError reading file H\n"},
      {"no down clue", page_text(no_down_clues), "'23,456'\nError reading file G\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    write_file(dir / "puzzle.htm", c.page);
    const RunResult r = run_kestrel({"puzzle.htm", "out.pdb"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(std::vector<std::string>{"puzzle.htm"}, list_dir(dir.path()));
  }
}

// `count` bytes of page furniture that the importer must pass over: lines of text with slashes
// and markup, but no image, no bold text and no line break tag.
std::string filler(std::size_t count) {
  const std::string line = "<P CLASS=\"ad\">See <A HREF=\"/news/today/index.html\">today's news</A></P>\n";
  std::string text;
  while (text.size() + line.size() <= count) text += line;
  text.append(count - text.size(), ' ');
  return text;
}

// Everything from the grid on lies beyond the first 40000 bytes of the page.
TEST(TimesCli, PageLargerThanFortyThousandBytes) {
  Page page;
  std::string text = page_text(page);
  text.insert(text.find("<H1>"), filler(45000));
  ASSERT_GT(text.find("<TABLE"), 40000u);
  ScratchDir dir;
  write_file(dir / "big.htm", text);
  const RunResult r = run_kestrel({"big.htm"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("'23,456'\n", r.err);
  EXPECT_EQ(database("23,456", 15, lattice_numbers(15), times_pages::DEFAULT_ACROSS, times_pages::DEFAULT_DOWN),
            read_file(dir / "big.pdb"));
}

// Megabytes of furniture before the grid, between its squares and between the clues, and a clue
// of a hundred thousand bytes.
TEST(TimesCli, PageOfSeveralMegabytes) {
  const std::vector<unsigned char> numbers = lattice_numbers(15);
  Page page;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    page.grid += "<TD><IMG SRC=\"/crossword/images/" + times_pages::image_name(numbers[i]) + ".gif\"></TD>\n";
    page.grid += filler(4000);
  }
  const std::string long_clue = "1 " + std::string(100000, 'q') + " (9)";
  page.across = "<B>1</B> " + std::string(100000, 'q') + " (9)<br>\n" + filler(500000) + "<B>3</B> Three (3)<br>\n";
  page.down = filler(500000) + "<B>2</B> Two (2)<br>\n";
  std::string text = page_text(page);
  text.insert(text.find("<H1>"), filler(2000000));
  ASSERT_GT(text.size(), 3000000u);

  ScratchDir dir;
  write_file(dir / "huge.htm", text);
  const RunResult r = run_kestrel({"huge.htm"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("'23,456'\n", r.err);
  EXPECT_EQ(database("23,456", 15, numbers, entries({long_clue, "", "3 Three (3)"}), entries({"", "2 Two (2)"})),
            read_file(dir / "huge.pdb"));
}

TEST(TimesCli, ExamplePageConverts) {
  ScratchDir dir;
  const std::string example =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "examples/times-two.htm").string();
  write_file(dir / "example.htm", read_file(example));
  const RunResult r = run_kestrel({"example.htm"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("'Times Two 4,107'\n", r.err);
  const std::string db = read_file(dir / "example.pdb");
  ASSERT_GT(db.size(), 208u + 3 * 169);
  const std::vector<unsigned char> numbers = lattice_numbers(13);
  EXPECT_EQ(std::string(numbers.begin(), numbers.end()), db.substr(208, 169));
}

}  // namespace
