#include "importers/classic/import_puz.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <string>
#include <vector>

#include "pdb/crossword_record.h"
#include "pdb/pdb_writer.h"
#include "puz_builder.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result convert(const std::string& file) {
  std::string out;
  Messages messages;
  const int status = import_puz(file, out, messages);
  return {status, out, stderr_text(messages)};
}

std::string be16(int v) {
  std::string s;
  put_be16(v, s);
  return s;
}

std::string field(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), '\0'); }

TEST(ImportPuz, ConvertsTheWholeRecord) {
  const Result r = convert(make_puz(three_by_three_puz()));
  ASSERT_EQ(0, r.status);
  EXPECT_EQ("", r.err);

  std::string want;
  write_db_header(want, "Tiny");
  want += std::string("\x00\x01\x01\x00", 4);
  want += field("Tiny", 32);
  want += field("TinyAnn", 80);
  want += be16(3) + be16(3);
  want += std::string("\x01\xFF\x02\x03\x00\x00\x00\xFF\x00", 9);
  want += std::string("C\0AOWLW\0E", 9);
  want += std::string(9, ' ');
  want += '\xFD';
  want += std::string("\0\0", 2) + std::string("3A. Across three\0", 17);
  want += '\xFE';
  want += std::string("1D. Down one\0", 13) + std::string("2D. Down two\0", 13) + std::string("\0", 1);
  want += '\xFF';
  EXPECT_EQ(want, r.out);
}

TEST(ImportPuz, RefusesSidesOver30BeforeWriting) {
  struct Case {
    int width, height;
    bool accepted;
  };
  const Case cases[] = {{30, 30, true}, {31, 1, false}, {1, 31, false}, {255, 0, false}, {0, 255, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PuzContents p{c.width, c.height, std::string(static_cast<std::size_t>(c.width) * c.height, '.'), {"T"}};
    const Result r = convert(make_puz(p));
    if (c.accepted) {
      EXPECT_EQ(0, r.status);
    } else {
      EXPECT_EQ(-1, r.status);
      EXPECT_EQ("This probably isn't a NYT file. Aborting\n", r.err);
      EXPECT_EQ("", r.out);
    }
  }
}

TEST(ImportPuz, EmptyGridHasOnlyTheMarkers) {
  for (auto [w, h] : {std::pair{0, 0}, {0, 7}, {7, 0}}) {
    const Result r = convert(make_puz({w, h, "", {"T", "A", ""}}));
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(be16(w) + be16(h) + "\xFD\xFE\xFF", r.out.substr(204));
  }
}

TEST(ImportPuz, EveryCutShortFileIsRefusedOrConverted) {
  const std::string whole = make_puz(three_by_three_puz());
  for (std::size_t len = 0; len <= whole.size(); ++len) {
    SCOPED_TRACE(len);
    const Result r = convert(whole.substr(0, len));
    if (len < 52 + 18) {
      EXPECT_EQ(-1, r.status);
      EXPECT_EQ("File ends inside the grid. Aborting\n", r.err);
    } else {
      // Cut strings read as empty: every entry is still written, from a number and a letter.
      ASSERT_EQ(0, r.status);
      EXPECT_EQ('\xFF', r.out.back());
    }
  }
}

TEST(ImportPuz, MissingCluesGiveBareLabels) {
  PuzContents p = three_by_three_puz();
  p.strings.resize(4);  // only "Down one"
  const Result r = convert(make_puz(p));
  ASSERT_EQ(0, r.status);
  const std::string stream = r.out.substr(208 + 27);
  EXPECT_EQ(std::string("\xFD\0\0" "3A. \0" "\xFE" "1D. Down one\0" "2D. \0" "\0\xFF", 29), stream);
}

TEST(ImportPuz, LongStringsAreKeptWhole) {
  PuzContents p = three_by_three_puz();
  const std::string long_clue(12000, 'x');  // reaches well past the first 10000 bytes of the file
  p.strings[5] = long_clue;
  const Result r = convert(make_puz(p));
  ASSERT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find("3A. " + long_clue + '\0'));
}

TEST(ImportPuz, TitleAndAuthorFillTheirFields) {
  PuzContents p = three_by_three_puz();
  const std::string title(40, 't');
  p.strings[0] = title;
  p.strings[1] = std::string(40, 'a');
  const Result r = convert(make_puz(p));
  ASSERT_EQ(0, r.status);
  EXPECT_EQ(field(std::string(29, 't'), 32), r.out.substr(0, 32));
  EXPECT_EQ(field(std::string(31, 't'), 32), r.out.substr(92, 32));
  EXPECT_EQ(field(std::string(31, 't') + std::string(32, 'a'), 80), r.out.substr(124, 80));
  EXPECT_EQ("The title was cut to the 31 characters of the title field.\n", r.err);
  p.strings[0] = std::string(31, 't');
  EXPECT_EQ("", convert(make_puz(p)).err);

  p.strings[0] = "T";
  p.strings[1] = "A";
  EXPECT_EQ(field("TA", 80), convert(make_puz(p)).out.substr(124, 80));
}

TEST(ImportPuz, DotsAndColonsAreTheOnlyBlocks) {
  // A 1 x 9 row: '.' and ':' are blocks; a to z are letters, upper-cased; a digit, a space, a
  // byte from 0x80 and a symbol are white squares without a letter, counted unless a space.
  const Result r = convert(make_puz({9, 1, std::string("Ab1 \xC1Z@.:", 9), {"T", "A", "", "Row clue"}}));
  ASSERT_EQ(0, r.status);
  EXPECT_EQ(std::string("\x01\x00\x00\x00\x00\x00\x00\xFF\xFF", 9), r.out.substr(208, 9));
  EXPECT_EQ(std::string("AB   Z \0\0", 9), r.out.substr(217, 9));
  EXPECT_NE(std::string::npos, r.out.find(std::string("\xFD" "1A. Row clue\0\xFE\0\xFF", 17)));
  EXPECT_EQ("3 squares hold no letter A to Z, which the handheld cannot show.\n", r.err);
}

TEST(ImportPuz, ASquareWithoutALetterKeepsTheCluesOnTheirWords) {
  // 2 x 2 whose last row is "1$": one across and one down word more than if those were blocks.
  const Result r = convert(make_puz({2, 2, "AB1$", {"T", "A", "", "1 across", "1 down", "2 down", "3 across"}}));
  ASSERT_EQ(0, r.status);
  EXPECT_NE(std::string::npos,
            r.out.find(std::string("\xFD" "1A. 1 across\0\0" "3A. 3 across\0\xFE" "1D. 1 down\0" "2D. 2 down\0\0\xFF", 53)));
  EXPECT_EQ("2 squares hold no letter A to Z, which the handheld cannot show.\n", r.err);
  // Without one letter anywhere, the puzzle gives no solution rather than squares without letters.
  EXPECT_EQ("The puzzle gives no solution.\n", convert(make_puz({2, 1, "1$", {"T", "A", "", "c"}})).err);
}

std::string with_checksum(std::string file, unsigned scrambled_word) {
  file[50] = static_cast<char>(scrambled_word & 0xFF);
  file[51] = static_cast<char>(scrambled_word >> 8);
  unsigned c = 0;
  for (std::size_t i = 44; i < 52; ++i) {
    c = (c >> 1) | ((c & 1) << 15);
    c = (c + static_cast<unsigned char>(file[i])) & 0xFFFF;
  }
  file[14] = static_cast<char>(c & 0xFF);
  file[15] = static_cast<char>(c >> 8);
  return file;
}

TEST(ImportPuz, ScrambledPuzzlesLoseOnlyTheirLetters) {
  const std::string plain = make_puz(three_by_three_puz());
  const std::string plain_out = convert(plain).out;
  struct Case {
    const char* name;
    std::string file;
    const char* err;  // empty when the letters are kept
  };
  const auto state = [&](unsigned char s) {
    std::string f = plain;
    f[14] = static_cast<char>(s);
    return f;
  };
  const char* const scrambled = "Puzzle is scrambled, no solutions available.\n";
  // A standard header says how its lock is checked, so the search could open it.
  const char* const openable = "Puzzle is scrambled, no solutions available.\nRun kestrel --unlock to search for its key.\n";
  const Case cases[] = {
      {"state 1", state(1), ""},
      {"state 2", state(2), ""},
      {"state 0", state(0), scrambled},
      {"state 4", state(4), scrambled},
      {"checksummed, word 0", with_checksum(plain, 0), ""},
      {"checksummed, word 4", with_checksum(plain, 4), openable},
      {"checksummed, word 1", with_checksum(plain, 1), openable},
      {"checksummed, word 0x0200", with_checksum(plain, 0x0200), openable},
      // The value the writer gives a puzzle without a solution: blank, but not locked.
      {"checksummed, word 2", with_checksum(plain, 2), "The puzzle gives no solution.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = convert(c.file);
    ASSERT_EQ(0, r.status);
    if (*c.err == '\0') {
      EXPECT_EQ("", r.err);
      EXPECT_EQ(plain_out.substr(217, 9), r.out.substr(217, 9));
      continue;
    }
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(std::string(" \0     \0 ", 9), r.out.substr(217, 9));
    // Everything else is as for the plain file.
    EXPECT_EQ(plain_out.substr(0, 217), r.out.substr(0, 217));
    EXPECT_EQ(plain_out.substr(226), r.out.substr(226));
  }
}

// An extra section after the notepad: name, length, checksum, data, NUL; `checksum_delta` spoils
// the checksum.
std::string section(const std::string& name, const std::string& data, unsigned checksum_delta = 0) {
  const unsigned sum = (puz_checksum(data) + checksum_delta) & 0xFFFF;
  std::string s = name;
  s += static_cast<char>(data.size() & 0xFF);
  s += static_cast<char>(data.size() >> 8);
  s += static_cast<char>(sum & 0xFF);
  s += static_cast<char>(sum >> 8);
  return s + data + '\0';
}

// What the handheld cannot show is told after the other warnings, and the record is the one the
// plain file gives. The grid C#A / OWL / W#E: squares 1 and 7 are blocks.
TEST(ImportPuz, TellsWhatTheHandheldCannotShow) {
  const std::string plain = make_puz(three_by_three_puz());
  const std::string plain_out = convert(plain).out;
  const auto grid_bytes = [](std::initializer_list<std::pair<std::size_t, char>> set) {
    std::string g(9, '\0');
    for (const auto& [i, b] : set) g[i] = b;
    return g;
  };
  const std::string circles = grid_bytes({{0, '\x80'}, {2, '\xC0'}, {4, '\x40'}, {1, '\x80'}});  // a block's mark is not counted
  const std::string one_circle = grid_bytes({{8, '\x80'}});
  const std::string rebus = grid_bytes({{3, 1}, {4, 2}, {5, 3}, {6, 9}});  // entries 0, 1, 2 and 8
  const std::string table = " 0:OWL; 1:W;2:WL;";  // entry 8 is not in the table
  struct Case {
    const char* name;
    std::string tail;  // the notepad and what follows it
    const char* err;
  };
  const Case cases[] = {
      {"nothing after the clues", "", ""},
      {"an empty notepad", std::string(1, '\0'), ""},
      {"a notepad", std::string("Circle the birds.\0", 18), "The puzzle's notepad is not kept.\n"},
      {"a notepad of blanks", std::string(" \t\r\n\0", 5) + section("GEXT", one_circle),
       "1 square is circled, which the handheld cannot show.\n"},
      {"circles", std::string(1, '\0') + section("GEXT", circles), "2 squares are circled, which the handheld cannot show.\n"},
      {"one circle", std::string(1, '\0') + section("GEXT", one_circle), "1 square is circled, which the handheld cannot show.\n"},
      {"rebus squares", std::string(1, '\0') + section("RTBL", table) + section("GRBS", rebus),
       "2 squares hold more than one letter; only the first was kept.\n"},
      {"everything, in order", std::string("Note\0", 5) + section("GRBS", rebus) + section("RTBL", table) + section("GEXT", circles),
       "2 squares are circled, which the handheld cannot show.\n"
       "2 squares hold more than one letter; only the first was kept.\n"
       "The puzzle's notepad is not kept.\n"},
      // Damaged or missing sections are passed over without a word.
      {"a wrong checksum", std::string(1, '\0') + section("GEXT", circles, 1), ""},
      {"a wrong checksum, then a sound section", std::string(1, '\0') + section("LTIM", "0,1", 1) + section("GEXT", one_circle),
       "1 square is circled, which the handheld cannot show.\n"},
      {"a length past the end", std::string(1, '\0') + section("GEXT", circles).substr(0, 12), ""},
      {"no NUL after the data", std::string(1, '\0') + section("GEXT", circles).substr(0, 17), ""},
      {"a grid section of the wrong size", std::string(1, '\0') + section("GEXT", circles + '\x80'), ""},
      {"squares without their table", std::string(1, '\0') + section("GRBS", rebus), ""},
      {"a table without squares", std::string(1, '\0') + section("RTBL", table), ""},
      {"a table that does not read", std::string(1, '\0') + section("GRBS", rebus) + section("RTBL", "x:OWL;1;:WL;  :AB;"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = convert(plain + c.tail);
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(plain_out, r.out);
  }

  // The header's clue count, when it is more than the grid's words, says where the notepad is.
  std::string counted = plain + std::string("Spare clue\0", 11) + std::string("Note\0", 5) + section("GEXT", one_circle);
  counted[46] = 4;
  EXPECT_EQ("1 square is circled, which the handheld cannot show.\nThe puzzle's notepad is not kept.\n",
            convert(counted).err);
  counted[46] = 2;  // a damaged header's smaller count gives way to the grid's three words
  EXPECT_EQ("The puzzle's notepad is not kept.\n", convert(counted).err);
  EXPECT_EQ(plain_out, convert(counted).out);

  // The puzzle type word says diagramless; a puzzle without a solution is told after the others.
  std::string diagramless = plain;
  diagramless[48] = 1;
  diagramless[49] = 4;
  const Result d = convert(diagramless);
  EXPECT_EQ("The puzzle is diagramless; the handheld shows its blocks.\n", d.err);
  EXPECT_EQ(plain_out, d.out);
  const Result none = convert(with_checksum(plain, 2) + std::string("Note\0", 5) + section("GEXT", one_circle));
  EXPECT_EQ("1 square is circled, which the handheld cannot show.\nThe puzzle gives no solution.\n"
            "The puzzle's notepad is not kept.\n",
            none.err);
}

// A file named .puz may carry a line before its header; it converts as if the line were not
// there. Other names, and a header beyond the first 1,024 bytes, are read from byte 0.
TEST(ImportPuz, APreambleIsPassedOverInPuzFiles) {
  const std::string plain = make_puz(three_by_three_puz());
  const std::string plain_out = convert(plain).out;
  const auto import_named = [](const std::string& file, std::string_view extension) {
    std::string out;
    Messages messages;
    const int status = import_puz(file, out, messages, ImportOptions{"x", extension, {}});
    return Result{status, out, stderr_text(messages)};
  };
  for (const std::string_view extension : {"puz", "PUZ", "2026.Puz"}) {
    SCOPED_TRACE(extension);
    for (const std::size_t preamble : {1, 13, 1010}) {
      const Result r = import_named(std::string(preamble, 'p') + plain, extension);
      EXPECT_EQ(0, r.status);
      EXPECT_EQ(plain_out, r.out);
    }
  }
  // Not a .puz name, or the header's magic ending past byte 1,024: not found.
  for (const auto& [extension, preamble] : {std::pair<std::string_view, std::size_t>{"dat", 13}, {"puz.bak", 13}, {"puz", 1011}}) {
    SCOPED_TRACE(extension);
    EXPECT_NE(plain_out, import_named(std::string(preamble, 'p') + plain, extension).out);
  }
}

TEST(ImportPuz, RefusesMoreThan254Numbers) {
  // 30 x 30 with a row of blocks after every two letter rows needs 310 numbers.
  std::string grid;
  for (int r = 0; r < 30; ++r) grid += std::string(30, r % 3 == 2 ? '.' : 'A');
  PuzContents p{30, 30, grid, {"T"}, 0};
  const Result r = convert(make_puz(p));
  EXPECT_EQ(-1, r.status);
  EXPECT_EQ("Puzzle is scrambled, no solutions available.\nToo many clue numbers in the grid. Aborting\n", r.err);
}

TEST(ImportPuz, PrintsNumbersAtTheirNaturalWidth) {
  // One 27-square row with a block after every second square: across words numbered 1 to 9.
  std::string row;
  for (int i = 0; i < 9; ++i) row += "AA.";
  std::vector<std::string> strings = {"T", "A", ""};
  for (int i = 1; i <= 9; ++i) strings.push_back("c" + std::to_string(i));
  const Result r = convert(make_puz({27, 1, row, strings}));
  ASSERT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find(std::string("\xFD" "1A. c1\0" "2A. c2\0", 15)));
  EXPECT_NE(std::string::npos, r.out.find(std::string("9A. c9\0\xFE", 8)));
}

TEST(ImportPuz, FilesOfVersion2AndLaterHaveTheirUtf8TextsConverted) {
  PuzContents p = three_by_three_puz();
  p.strings = {"Caf\u00E9 \u201CNoir\u201D", "Zo\u00EB \u0141uk", "(c)", "Down \u2014 one", "\uFB01ne", "Ac\u0159oss"};
  const std::string converted_title = "Caf\xE9 \x93Noir\x94";
  const std::string converted_clues = std::string("\xFD\0\0" "3A. Across\0" "\xFE" "1D. Down \x97 one\0" "2D. fine\0" "\0\xFF", 41);
  struct Case {
    std::string version;
    bool utf8;
  };
  const Case cases[] = {
      {"2.0", true}, {"3.1", true}, {"12.0", true}, {"9.", true},
      {"1.3", false}, {"1.2c", false}, {"0.9", false}, {"", false},
      {"2", false},    // no dot after the major number
      {"2x0", false}, {"A2.0", false}, {".2.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const Result r = convert(with_version(make_puz(p), c.version));
    ASSERT_EQ(0, r.status);
    const std::string title = c.utf8 ? converted_title : p.strings[0];
    const std::string author = c.utf8 ? "Zo\xEB Luk" : p.strings[1];
    EXPECT_EQ(field(title, 32), r.out.substr(0, 32));
    EXPECT_EQ(field(title, 32), r.out.substr(92, 32));
    EXPECT_EQ(field(title + author, 80), r.out.substr(124, 80));
    if (c.utf8) {
      EXPECT_EQ(converted_clues, r.out.substr(208 + 27));
    } else {
      EXPECT_NE(std::string::npos, r.out.find("1D. " + p.strings[3] + '\0'));
      EXPECT_NE(std::string::npos, r.out.find("3A. " + p.strings[5] + '\0'));
    }
  }
}

TEST(ImportPuz, Utf8TextsAreCutAfterConversion) {
  // Two bytes of UTF-8 per character, one byte each once converted: the fields fill with
  // characters, never with half of one.
  PuzContents p = three_by_three_puz();
  std::string title, author;
  for (int i = 0; i < 40; ++i) title += "\u00E9", author += "\u0142";
  p.strings[0] = title;
  p.strings[1] = author;
  const Result r = convert(with_version(make_puz(p), "2.0"));
  ASSERT_EQ(0, r.status);
  EXPECT_EQ(field(std::string(29, '\xE9'), 32), r.out.substr(0, 32));
  EXPECT_EQ(field(std::string(31, '\xE9'), 32), r.out.substr(92, 32));
  EXPECT_EQ(field(std::string(31, '\xE9') + std::string(32, 'l'), 80), r.out.substr(124, 80));
}

}  // namespace
