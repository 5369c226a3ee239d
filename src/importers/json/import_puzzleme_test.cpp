#include "importers/json/import_puzzleme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "described_support.h"
#include "importers/json/puzzleme_decode.h"

namespace {

std::string base64(std::string_view bytes) {
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned bits = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) bits |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) bits |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(bits >> 18) & 63];
    out += alphabet[(bits >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(bits >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[bits & 63] : '=';
  }
  return out;
}

// A 3 x 3 crossword CAT / A#O / BEE in PuzzleMe's shape (box column by column), `more` members
// first. `words` replaces the placed words.
const char* WORDS = R"([
    {"acrossNotDown": true, "clueNum": 1, "clue": {"clue": "Pet"}, "nBoxes": 3, "x": 0, "y": 0, "wordLens": [3]},
    {"acrossNotDown": true, "clueNum": "4", "clue": {"clue": "Buzzer &amp; more"}, "nBoxes": 3, "x": 0, "y": 2, "wordLens": [1, 2]},
    {"acrossNotDown": false, "clueNum": 1, "clue": {"clue": "Taxi"}, "nBoxes": 3, "x": 0, "y": 0},
    {"acrossNotDown": false, "clueNum": 3, "clue": {"clue": "Foot <i>digit</i>"}, "x": 2, "y": 0,
     "boxesForWord": [{"x": 2, "y": 0}, {"x": 2, "y": 1}, {"x": 2, "y": 2}]}])";

std::string crossword(const std::string& more = "", const std::string& box = R"([["C","A","B"],["A",null,"E"],["T","O","E"]])",
                      const std::string& words = WORDS) {
  return "{" + more + (more.empty() ? "" : ", ") + R"("title": "Small", "subtitle": "Not read", "author": "Ann Author",
  "copyright": "2024 The Daily", "puzzleType": "CROSSWORD", "w": 3, "h": 3, "box": )" +
         box + R"(, "clueNums": [[1, 0, 4], [0, 0, 0], ["3", null, 0]], "placedWords": )" + words + "}";
}

// The page's script holding the params object.
std::string params_page(const std::string& rawc) {
  return "<html><head><script type=\"application/json\" id=\"params\">{\"puzzleId\": \"x\", \"rawc\": \"" + rawc +
         "\"}</script></head><body></body></html>";
}

void expect_small_crossword(const Conversion& c) {
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("", c.messages);
  EXPECT_EQ("Small", c.record.title);
  EXPECT_EQ("Ann Author, 2024 The Daily", c.record.notes);
  EXPECT_EQ(std::string("\x01\x00\x03\x00\xFF\x00\x04\x00\x00", 9), c.record.numbers);
  EXPECT_EQ("CATA OBEE", std::string(c.record.solution).replace(4, 1, " "));
  ASSERT_EQ(2u, c.record.across.size());
  EXPECT_EQ("1A. Pet", c.record.across[0].text);  // lengths only when the puzzle enables them
  EXPECT_EQ("4A. Buzzer & more", c.record.across[1].text);
  ASSERT_EQ(2u, c.record.down.size());
  EXPECT_EQ("1D. Taxi", c.record.down[0].text);
  EXPECT_EQ("3D. Foot digit", c.record.down[1].text);
}

// The puzzle object, its wrapper, and a params object whose rawc hides it by each scheme all give
// the same crossword.
TEST(DescribePuzzleMe, ReadsEveryShapeOfTheFile) {
  const std::string json = crossword();
  const std::string hidden = base64(json);
  const std::string searched = reverse_segments(hidden, {3, 5, 2, 7, 4, 6, 9});
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"the puzzle object", json},
      {"the wrapper", R"({"meta": {}, "data": {"id": 1, "attributes": {"amuse_set": "x", "amuse_data": )" + json + "}}}"},
      {"plain base64", R"({"puzzleId": "x", "rawc": ")" + hidden + "\"}"},
      {"base64 without padding", R"({"rawc": ")" + hidden.substr(0, hidden.find('=')) + "\"}"},
      // Hex digits a, 0, 9 taken from the last: key 11, 2, 12.
      {"dotted", R"({"rawc": ")" + reverse_segments(hidden, {11, 2, 12}) + ".a09\"}"},
      {"a known key", R"({"rawc": ")" + reverse_segments(hidden, {18, 15, 7, 16, 14, 17, 12}) + "\"}"},
      {"a key found by the search", R"({"rawc": ")" + searched + "\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_small_crossword(convert(describe_puzzleme, c.file));
  }
  SCOPED_TRACE("a saved page");
  expect_small_crossword(convert(describe_puzzleme_page, params_page(searched)));
  expect_small_crossword(convert(describe_puzzleme_page, "<script>\n  window.rawc = '" + hidden + "';\n</script>"));
}

TEST(DescribePuzzleMe, TellsBlocksFromWhiteSquares) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> picture;
  } cases[] = {
      {"every block value", crossword("", R"([["C","A","B"],["",".","#"],["-","\u0000",null]])",
                                      R"([{"acrossNotDown": false, "clueNum": 1, "clue": {"clue": "Taxi"}, "nBoxes": 3, "x": 0, "y": 0},
                                         {"acrossNotDown": true, "clueNum": 2, "clue": {"clue": "x"}, "nBoxes": 3, "x": 0, "y": 1}])"),
       {"C##", "A##", "B##"}},
      {"void squares, and a square no word crosses",
       crossword(R"("cellInfos": [{"x": 1, "y": 2, "isVoid": true}])", R"([["C","A","B"],["A","Q","E"],["T","O","E"]])"),
       {"CAT", "A#O", "B#E"}},
      {"a given square no word crosses stays, and a number is a square without a letter",
       crossword(R"("preRevealIdxs": [[false, false, false], [false, true, false], [false, false, false]])",
                 R"([["C","A","B"],["A",7,"E"],["T","O","E"]])"),
       {"CAT", "A.O", "BEE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DescribedPuzzle puzzle;
    Messages m;
    ASSERT_TRUE(describe_puzzleme(c.file, puzzle, m)) << m.refusal;
    EXPECT_EQ(c.picture, picture(puzzle));
  }
}

TEST(DescribePuzzleMe, WarnsOfWhatTheHandheldCannotShow) {
  struct Case {
    const char* what;
    std::string file;
    const char* messages;
    const char* notes;
  } cases[] = {
      {"circles, each square once, none on a block",
       crossword(R"("cellInfos": [{"x": 0, "y": 0, "isCircled": true}, {"x": 1, "y": 1, "isCircled": true}],
                    "backgroundShapeBoxes": [[0, 0], [2, 2]])"),
       "2 squares are circled, which the handheld cannot show.\n", "Ann Author, 2024 The Daily"},
      {"shading on white squares",
       crossword(R"("cellInfos": [{"x": 0, "y": 0, "bgColor": "#FFFFFF"}, {"x": 1, "y": 0, "bgColor": "#ffb929"}])"),
       "1 square is shaded, which the handheld cannot show.\n", "Ann Author, 2024 The Daily"},
      // The wall cuts 1 Across to one square, which starts no across word: its clue is left out.
      {"walls are bars", crossword(R"("cellInfos": [{"x": 0, "y": 0, "rightWall": true}])"),
       "Bars between squares cannot be shown on the handheld.\n"
       "1 clue could not be placed in the grid and was left out.\n",
       "Ann Author, 2024 The Daily"},
      {"several letters and no letter", crossword("", R"([["C","A","B"],["H/J",null,"E"],["XYZ","O","12"]])"),
       "2 squares hold more than one letter; only the first was kept.\n"
       "1 square holds no letter A to Z, which the handheld cannot show.\n",
       "Ann Author, 2024 The Daily"},
      {"given squares", crossword(R"("preRevealIdxs": [[true, true], [false, true], [false]])"),
       "2 squares are given as a start, which the handheld cannot show.\n", "Ann Author, 2024 The Daily"},
      {"pictures in the grid", crossword(R"("imagesInGrid": [{"url": "x.png"}])"),
       "The puzzle's pictures are not kept.\n", "Ann Author, 2024 The Daily"},
      {"no pictures", crossword(R"("imagesInGrid": [])"), "", "Ann Author, 2024 The Daily"},
      {"a clue's picture",
       crossword("", R"([["C","A","B"],["A",null,"E"],["T","O","E"]])",
                 std::string(WORDS).replace(std::string(WORDS).find(R"("Pet"})"), 6, R"("Pet", "media": "a.png"})")),
       "The puzzle's pictures are not kept.\n", "Ann Author, 2024 The Daily"},
      {"the description takes the notes line", crossword(R"("description": "<p></p>", "help": "Read <b>down</b>.")"), "",
       "Read down."},
      {"a long description is cut", crossword(R"("description": ")" + std::string(90, 'x') + "\""),
       "The puzzle's instructions were cut to the 79 characters of the notes line.\n",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion conversion = convert(describe_puzzleme, c.file);
    ASSERT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ(c.messages, conversion.messages);
    EXPECT_EQ(c.notes, conversion.record.notes);
  }
}

// A clue of number 0 is none; one of neither direction, and a repeat of a first square and
// direction, are left out.
TEST(DescribePuzzleMe, CluesTakeTheirLengthsAndSkipNumberZero) {
  const std::string words = std::string(WORDS).insert(1, R"({"acrossNotDown": true, "clueNum": "0", "clue": {"clue": "Hidden"}, "nBoxes": 3, "x": 0, "y": 0},
      {"clueNum": 7, "clue": {"clue": "Neither way"}, "x": 0, "y": 0},
      {"acrossNotDown": true, "clueNum": 1, "clue": {"clue": "A repeat"}, "nBoxes": 3, "x": 0, "y": 0},)");
  const Conversion c = convert(describe_puzzleme, crossword(R"("wordLengthsEnabled": true)", R"([["C","A","B"],["A",null,"E"],["T","O","E"]])", words));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("2 clues could not be placed in the grid and were left out.\n", c.messages);
  ASSERT_EQ(2u, c.record.across.size());
  EXPECT_EQ("1A. A repeat", c.record.across[0].text);  // the first of the two for 1A counts
  EXPECT_EQ("1D. Taxi", c.record.down[0].text);
  EXPECT_EQ("4A. Buzzer & more (1, 2)", c.record.across[1].text);
}

// A repeat is left out but still crosses its squares, here the only word to cross them: by more
// "nBoxes" than the clue it repeats (the squares after 4A's first), or by its "boxesForWord".
TEST(DescribePuzzleMe, RepeatsStillCrossTheirSquares) {
  const std::string words = R"([
    {"acrossNotDown": true, "clueNum": 1, "clue": {"clue": "Pet"}, "nBoxes": 3, "x": 0, "y": 0},
    {"acrossNotDown": true, "clueNum": 4, "clue": {"clue": "Buzzer"}, "nBoxes": 1, "x": 0, "y": 2},
    {"acrossNotDown": true, "clueNum": 4, "clue": {"clue": "Longer repeat"}, "nBoxes": 3, "x": 0, "y": 2},
    {"acrossNotDown": true, "clueNum": 4, "clue": {"clue": "Shorter repeat"}, "nBoxes": 2, "x": 0, "y": 2},
    {"acrossNotDown": false, "clueNum": 1, "clue": {"clue": "Taxi"}, "nBoxes": 3, "x": 0, "y": 0},
    {"acrossNotDown": false, "clueNum": 3, "clue": {"clue": "Foot"}, "x": 2, "y": 0},
    {"acrossNotDown": false, "clueNum": 3, "clue": {"clue": "Boxed repeat"}, "x": 2, "y": 0, "boxesForWord": [{"x": 2, "y": 1}]}])";
  const Conversion c = convert(describe_puzzleme, crossword("", R"([["C","A","B"],["A",null,"E"],["T","O","E"]])", words));
  ASSERT_TRUE(c.ok) << c.messages;
  EXPECT_EQ("3 clues could not be placed in the grid and were left out.\n", c.messages);
  EXPECT_EQ("CATA OBEE", std::string(c.record.solution).replace(4, 1, " "));
  ASSERT_EQ(2u, c.record.across.size());
  EXPECT_EQ("4A. Buzzer", c.record.across[1].text);
  ASSERT_EQ(2u, c.record.down.size());
  EXPECT_EQ("3D. Foot", c.record.down[1].text);
}

TEST(DescribePuzzleMe, RefusesWhatIsNoPuzzleMeCrossword) {
  const std::string box = R"([["C","A","B"],["A",null,"E"],["T","O","E"]])";
  std::string wide_box = R"(["A"])";
  for (int i = 1; i < 101; ++i) wide_box += R"(, ["A"])";
  struct Case {
    const char* what;
    std::string file;
    const char* want;
  } cases[] = {
      {"not JSON", "<!DOCTYPE html>", "This probably isn't a PuzzleMe crossword: not JSON. Aborting\n"},
      {"not an object", "[]", "This probably isn't a PuzzleMe crossword: the JSON value is not an object. Aborting\n"},
      {"no shape", R"({"title": "x"})",
       "This probably isn't a PuzzleMe crossword: no box and no placedWords list. Aborting\n"},
      {"no box", R"({"placedWords": []})", "This probably isn't a PuzzleMe crossword: no box. Aborting\n"},
      {"no word list", R"({"box": [["A"]], "placedWords": {}})",
       "This probably isn't a PuzzleMe crossword: no placedWords list. Aborting\n"},
      {"a box that is no list", R"({"box": 5, "rawc": "eyJ9"})", "This probably isn't a PuzzleMe crossword: no box. Aborting\n"},
      {"rawc hiding nothing", R"({"rawc": "eyJub3QiOiAicHV6emxlIn0="})",
       "This probably isn't a PuzzleMe crossword: its puzzle data could not be decoded. Aborting\n"},
      {"rawc of no base64", R"({"rawc": "%%%"})",
       "This probably isn't a PuzzleMe crossword: its puzzle data could not be decoded. Aborting\n"},
      {"another puzzle type", crossword(R"("puzzleType": "WORDSEARCH")"),
       "This probably isn't a PuzzleMe crossword: its puzzle type is not CROSSWORD. Aborting\n"},
      {"a Rows Garden by its sections", crossword(R"("clueSections": ["Rows", "Blooms"])"),
       "This probably isn't a PuzzleMe crossword: it is a Rows Garden. Aborting\n"},
      {"a Rows Garden by a word",
       crossword("", box, R"([{"acrossNotDown": true, "clueSection": "Blooms", "clueNum": 1, "clue": {"clue": "x"}}])"),
       "This probably isn't a PuzzleMe crossword: it is a Rows Garden. Aborting\n"},
      {"a Marching Bands",
       R"({"box": [["A"]], "placedWords": [{"acrossNotDown": true, "clueNum": 1, "clue": {"clue": "Row 1: x"}}]})",
       "This probably isn't a PuzzleMe crossword: it is a Marching Bands puzzle. Aborting\n"},
      {"a ragged box", crossword("", R"([["C","A","B"],["A","E"],["T","O","E"]])"), "Puzzle size out of range. Aborting\n"},
      {"an empty box", crossword("", "[]"), "Puzzle size out of range. Aborting\n"},
      {"a box too wide", R"({"box": [)" + wide_box + R"(], "placedWords": []})", "Puzzle size out of range. Aborting\n"},
      {"no word across or down", crossword("", box, R"([{"clueNum": 1, "x": 0, "y": 0}])"),
       "This probably isn't a PuzzleMe crossword: no placed word is across or down. Aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DescribedPuzzle puzzle;
    bool ok = true;
    EXPECT_EQ(c.want, refusal_of(describe_puzzleme, c.file, puzzle, ok));
    EXPECT_FALSE(ok);
  }
}

TEST(PuzzleMePage, ClaimsByTheParamsScriptOrARawcLine) {
  struct Case {
    const char* what;
    std::string page;
    bool claimed;
  } cases[] = {
      {"params script", params_page("abc"), true},
      {"params script, id unquoted and upper-case tag", "<SCRIPT id=params>{\"rawc\": \"abc\"}</SCRIPT>", true},
      {"params without rawc", "<script id=\"params\">{\"rawp\": \"abc\"}</script>", false},
      {"rawc that is no string", "<script id=\"params\">{\"rawc\": 5}</script>", false},
      {"only the first params script counts",
       "<script id=\"params\">{}</script><script id=\"params\">{\"rawc\": \"abc\"}</script>", false},
      {"another script's id", "<script id=\"paramsx\">{\"rawc\": \"abc\"}</script>", false},
      {"window.rawc", "<script>\nwindow.rawc = 'abc';\n</script>", true},
      {"window.puzzleEnv.rawc", "<script>window.puzzleEnv.rawc='abc'</script>", true},
      {"a quote left open on its line", "<script>window.rawc = 'abc\n';</script>", false},
      {"a Guardian page", "<gu-island name=\"CrosswordComponent\" props=\"{}\"></gu-island>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.claimed, is_puzzleme_page(c.page));
  }
  DescribedPuzzle puzzle;
  bool ok = true;
  EXPECT_EQ("This probably isn't a PuzzleMe crossword: the page holds no PuzzleMe puzzle data. Aborting\n",
            refusal_of(describe_puzzleme_page, "<html></html>", puzzle, ok));
  EXPECT_EQ("This probably isn't a PuzzleMe crossword: its puzzle data could not be decoded. Aborting\n",
            refusal_of(describe_puzzleme_page, params_page("abc"), puzzle, ok));
}

}  // namespace
