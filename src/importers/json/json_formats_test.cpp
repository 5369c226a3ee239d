/*
 * Checks that a JSON text is told to the right crossword format, and that reading it beside the
 * other readers on one parse gives what its own reader gives alone. `alone` and `shared` each run
 * one text on a fresh puzzle and message list, and `outcome` turns the result into one string of
 * database and messages, so that the two ways compare with a plain equality. The sample puzzles
 * are whole objects or pieces of one, which the tests cut at a brace and join to put one format's
 * members before another's. The last tests cover the nesting limit, the refusals and the
 * Windows-1252 decoding.
 */
#include "importers/json/json_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importers/json/import_guardian.h"
#include "importers/json/import_ipuz.h"
#include "importers/json/import_nyt.h"
#include "importers/json/import_puzzleme.h"
#include "importers/json/import_xwordinfo.h"
#include "test_support.h"

namespace {

// The refusal for a JSON object that meets no test. It has no line end, so a test comparing it
// with the printed messages adds one.
const char* const UNCLAIMED =
    "This probably isn't a crossword JSON file: no ipuz kind, no entries, and no grid with a size. Aborting";

// A .json file goes to the format whose test its top-level object meets first, in the order ipuz
// kind, entries, grid with size, PuzzleMe's shapes, the New York Times' shapes; the first member
// of a name counts.
TEST(JsonFormat, TellsTheFormatByTheTopLevelObject) {
  struct Case {
    const char* what;
    std::string json;
    JsonFormat format;
    // The reason expected with NONE. It is empty for a claimed text, since json_format writes its
    // `why` argument only when no format claims.
    const char* why;
  };
  // Several cases hold members of two formats, and the order of the table decides, not the order
  // in the text: with "box" first and then "grid" and "size", XWord Info still wins. The ipuz text
  // with bad JSON is claimed because its kind stops the parse at once and its test does not ask
  // for whole JSON, while "entries" before bad JSON ends as NONE. In the case with two "data"
  // members, the second is passed over as a repeated name, so its "entries" is not seen.
  const Case cases[] = {
      {"an ipuz kind", R"({"kind": ["http://ipuz.org/crossword#1"], "entries": [], "grid": [], "size": {}})",
       JsonFormat::IPUZ, ""},
      {"an ipuz kind as one text, before bad JSON", R"({"kind": "http://ipuz.org/sudoku#1", ])", JsonFormat::IPUZ,
       ""},
      {"a byte-order mark", "\xEF\xBB\xBF{\"kind\": [\"http://ipuz.org/crossword#1\"]}", JsonFormat::IPUZ, ""},
      {"a kind that is no ipuz kind", R"({"kind": ["https://example.com/"], "entries": []})", JsonFormat::GUARDIAN,
       ""},
      {"a second kind does not count", R"({"kind": 1, "kind": "http://ipuz.org/", "entries": 1})",
       JsonFormat::GUARDIAN, ""},
      {"entries under data", R"({"data": {"entries": []}, "grid": [], "size": 1})", JsonFormat::GUARDIAN, ""},
      {"entries in a later data", R"({"data": {}, "data": {"entries": []}})", JsonFormat::NONE,
       "no ipuz kind, no entries, and no grid with a size"},
      {"grid with size", R"({"size": {"cols": 1, "rows": 1}, "grid": ["A"]})", JsonFormat::XWORDINFO, ""},
      {"grid without size", R"({"grid": ["A"]})", JsonFormat::NONE, "no ipuz kind, no entries, and no grid with a size"},
      {"PuzzleMe's box", R"({"box": [["A"]], "title": "x"})", JsonFormat::PUZZLEME, ""},
      {"PuzzleMe's words", R"({"placedWords": []})", JsonFormat::PUZZLEME, ""},
      {"PuzzleMe wrapped", R"({"data": {"attributes": {"amuse_data": {"box": []}}}})", JsonFormat::PUZZLEME, ""},
      {"a wrapper without its puzzle object", R"({"data": {"attributes": {"amuse_data": "x"}}})", JsonFormat::NONE,
       "no ipuz kind, no entries, and no grid with a size"},
      {"PuzzleMe's saved params", R"({"rawc": "eyJib3gi", "id": 3})", JsonFormat::PUZZLEME, ""},
      {"a rawc that is no text", R"({"rawc": 1})", JsonFormat::NONE, "no ipuz kind, no entries, and no grid with a size"},
      {"XWord Info before PuzzleMe", R"({"box": 1, "grid": [], "size": {}})", JsonFormat::XWORDINFO, ""},
      {"the Times' body", R"({"body": [{"cells": [], "clues": []}, {}]})", JsonFormat::NYT, ""},
      {"the Times' body, second element", R"({"body": [{"cells": []}, {"cells": [], "clues": []}]})",
       JsonFormat::NONE, "no ipuz kind, no entries, and no grid with a size"},
      {"the Times' page data", R"({"gamePageData": {"meta": {}, "clues": [], "cells": []}})", JsonFormat::NYT, ""},
      {"the Times' acrostic", R"({"puzzle_data": {}})", JsonFormat::NYT, ""},
      {"PuzzleMe before the Times", R"({"puzzle_data": {}, "placedWords": []})", JsonFormat::PUZZLEME, ""},
      {"a saved error page", "<!DOCTYPE html>\n<html><title>The wait operation timed out</title>", JsonFormat::NONE,
       "not JSON"},
      {"entries, then bad JSON", R"({"entries": [], )", JsonFormat::NONE, "not JSON"},
      {"not UTF-8", "{\"title\": \"Caf\xE9\"}", JsonFormat::NONE, "not UTF-8"},
      {"a list", "[1]", JsonFormat::NONE, "the JSON value is not an object"},
      {"too deep", std::string(65, '[') + std::string(65, ']'), JsonFormat::NONE,
       "JSON nested more than 64 levels deep"},
      {"a short file", "{}", JsonFormat::NONE, "no ipuz kind, no entries, and no grid with a size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared afresh for each case: a claimed text leaves it untouched, so a reason from the case
    // before would otherwise remain and fail the comparison.
    std::string why;
    EXPECT_EQ(c.format, json_format(c.json, why));
    EXPECT_EQ(c.why, why);
  }
}

// What a describer or describe_json_file made of a file: the database, or the refusal.
std::string outcome(bool described, DescribedPuzzle& puzzle, Messages& messages) {
  std::string db;
  if (described) {
    // Both ways of reading get the same base name, so a difference between their databases can
    // come only from the reading.
    puzzle.base_name = "base";
    // Writing can fail too, and then counts as a refusal: `described` takes the writer's answer,
    // and the half below gives "refused" in place of the database.
    described = write_described_puzzle(puzzle, db, messages);
  }
  // The messages follow in either case, so a warning given by only one of the two ways shows as a
  // difference even when the databases agree.
  return (described ? db : std::string("refused")) + "|" + stderr_text(messages);
}

std::string alone(Describer describe, std::string_view in) {
  DescribedPuzzle puzzle;
  Messages messages;
  const bool described = describe(in, puzzle, messages);
  return outcome(described, puzzle, messages);
}

// `read` is handed back separately because the string says "refused" both for a reader's refusal
// and for a file that no format claims.
std::string shared(std::string_view in, JsonRead& read) {
  DescribedPuzzle puzzle;
  Messages messages;
  read = describe_json_file(in, puzzle, messages);
  return outcome(read == JsonRead::DESCRIBED, puzzle, messages);
}

// Left open after the comma, so that a test can put good or bad JSON behind the kind. The kind
// comes before the clue lists, which lets the shared parse read them on the way instead of
// starting again.
const std::string IPUZ_TOP = R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],)";
// Its "entries" alone would make the file the Guardian's, so a described ipuz file also shows that
// the kind outranks it. The blank at the front is what `substr(1)` drops when a member is put
// between the two pieces.
const std::string IPUZ_REST = R"( "dimensions": {"width": 2, "height": 1}, "puzzle": [[1, 0]],
  "solution": [["O", "K"]], "title": "Two", "entries": [1], "clues": {"Across": [[1, "Fine"]], "Down": []}})";
// The raw string needs the delimiter J: the clue ends in a parenthesis followed by a quote, which
// would close a plain one. The text has a "grid" but no "size", and ends in its closing brace,
// which tests cut off to add a member.
const std::string GUARDIAN = R"J({"name": "G", "entries": [{"position": {"x": 0, "y": 0}, "length": 2,
  "direction": "across", "number": 1, "clue": "Fine (2)", "solution": "OK"}], "grid": ["OK"],
  "dimensions": {"cols": 2, "rows": 1}})J";
// Starts with its opening brace and ends with its closing one, with nothing outside them: tests
// drop the first character to put members in front, or the last to add some behind.
const std::string XWORDINFO = R"({"title": "X", "size": {"cols": 2, "rows": 1}, "grid": ["O", "K"],
  "gridnums": [1, 0], "clues": {"across": ["1. Fine"], "down": []}, "author": "A"})";
// The box is two lists of one letter, so the outer list runs along x: the across word of 2 boxes
// from x 0, y 0 takes the first letter of each list and reads OK.
const std::string PUZZLEME = R"({"title": "P", "box": [["O"], ["K"]], "placedWords": [{"x": 0, "y": 0,
  "acrossNotDown": true, "clueNum": 1, "nBoxes": 2, "clue": {"clue": "Fine"}}]})";
// PUZZLEME's grid and word, as base64.
const std::string RAWC =
    "eyJib3giOiBbWyJPIl0sIFsiSyJdXSwgInBsYWNlZFdvcmRzIjogW3sieCI6IDAsICJ5IjogMCwgImFjcm9zc05vdERvd24iOiB0cnVlLCAibkJv"
    "eGVzIjogMiwgImNsdWUiOiB7ImNsdWUiOiAiRmluZSJ9fV19";
// A single member without braces, so that it fits both in an element of "body" and in
// "gamePageData".
const std::string NYT_CELLS = R"("cells": [{"answer": "O", "label": "1"}, {"answer": "K"}])";
// Must stay below NYT_CELLS: strings at this level are built in the order they are defined, and
// this one is joined from it. The clue's "cells" 0 and 1 are positions in that list.
const std::string NYT = R"({"body": [{)" + NYT_CELLS + R"(, "clues": [{"cells": [0, 1], "direction": "Across",
  "label": "1", "text": [{"plain": "Fine"}]}], "dimensions": {"width": 2, "height": 1}}], "title": "N"})";

// Read on one parse beside the other readers, each file gives what its own reader alone gives it:
// the same database, or the same refusal.
TEST(DescribeJsonFile, GivesWhatTheClaimingReaderAloneGives) {
  struct Case {
    const char* what;
    std::string json;
    Describer reader;
    // Stated for each case because equal outcomes are not enough: a sample that both ways refused
    // in the same words would pass as equal even if it was meant to be described.
    JsonRead read;
  };
  // The cases with a late claim make the shared reading start again. With "entries" first, the
  // Guardian's test holds and the ipuz reader is dropped; the kind that follows claims the file
  // after all, and describe_ipuz reads it alone. An ipuz kind after its clues drops nobody, but
  // the clue lists were passed over by then, which leads to the same second reading.
  const Case cases[] = {
      {"ipuz", IPUZ_TOP + IPUZ_REST, describe_ipuz, JsonRead::DESCRIBED},
      {"ipuz within blanks", "\n  " + IPUZ_TOP + IPUZ_REST + "\r\n", describe_ipuz, JsonRead::DESCRIBED},
      {"ipuz whose kind follows its clues",
       R"({"clues": {"Across": [[1, "Fine"]]}, "dimensions": {"width": 2, "height": 1}, "puzzle": [[1, 0]],
         "kind": ["http://ipuz.org/crossword#1"]})",
       describe_ipuz, JsonRead::DESCRIBED},
      {"ipuz with bad JSON after its kind", IPUZ_TOP + "\n  \"title\": ]  \n", describe_ipuz, JsonRead::REFUSED},
      {"ipuz cut short", IPUZ_TOP + "  \n\n", describe_ipuz, JsonRead::REFUSED},
      {"ipuz with a NUL byte", IPUZ_TOP + R"( "title": "a"})" + std::string(1, '\0'), describe_ipuz,
       JsonRead::REFUSED},
      {"ipuz too deep", IPUZ_TOP + "\"x\": " + std::string(70, '['), describe_ipuz, JsonRead::REFUSED},
      {"ipuz of another kind", R"({"kind": ["http://ipuz.org/sudoku#1"], "entries": []})", describe_ipuz,
       JsonRead::REFUSED},
      {"the Guardian", GUARDIAN, describe_guardian, JsonRead::DESCRIBED},
      {"the Guardian under data", R"({"data": )" + GUARDIAN + "}", describe_guardian, JsonRead::DESCRIBED},
      {"the Guardian without a size", R"({"entries": [{"position": {"x": 0, "y": 0}}], "grid": [], "size": 1})",
       describe_guardian, JsonRead::REFUSED},
      {"the Guardian with no entry", R"({"entries": [], "size": 1, "grid": 2})", describe_guardian,
       JsonRead::REFUSED},
      {"XWord Info", XWORDINFO, describe_xwordinfo, JsonRead::DESCRIBED},
      {"XWord Info without clues", R"({"grid": ["A"], "size": {"cols": 1, "rows": 1}})", describe_xwordinfo,
       JsonRead::REFUSED},
      // A format that claims the file by a member coming after another format's.
      {"an ipuz kind after the Guardian's entries", R"({"entries": [1], "kind": "http://ipuz.org/crossword#1",
         "dimensions": {"width": 1, "height": 1}, "puzzle": [[1]], "clues": {"Across": [[1, "A"]]}})",
       describe_ipuz, JsonRead::DESCRIBED},
      {"the Guardian's entries after XWord Info's members", XWORDINFO.substr(0, XWORDINFO.size() - 1) +
       R"(, "data": )" + GUARDIAN + "}", describe_guardian, JsonRead::DESCRIBED},
      {"XWord Info's members after PuzzleMe's", R"({"box": [], )" + XWORDINFO.substr(1), describe_xwordinfo,
       JsonRead::DESCRIBED},
      {"PuzzleMe's members after the New York Times's", R"({"body": [{)" + NYT_CELLS + R"(, "clues": []}], )" +
       PUZZLEME.substr(1), describe_puzzleme, JsonRead::DESCRIBED},
      {"PuzzleMe", PUZZLEME, describe_puzzleme, JsonRead::DESCRIBED},
      {"PuzzleMe wrapped", R"({"data": {"attributes": {"amuse_data": )" + PUZZLEME + "}}}", describe_puzzleme,
       JsonRead::DESCRIBED},
      {"PuzzleMe hidden in a rawc", R"({"puzzleId": "x", "rawc": ")" + RAWC + "\"}", describe_puzzleme,
       JsonRead::DESCRIBED},
      {"PuzzleMe with a rawc hiding nothing", R"({"rawc": "eyJ9"})", describe_puzzleme, JsonRead::REFUSED},
      {"PuzzleMe without placed words", R"({"box": [["O"]]})", describe_puzzleme, JsonRead::REFUSED},
      {"the New York Times", NYT, describe_nyt, JsonRead::DESCRIBED},
      {"the New York Times's page data", R"({"gamePageData": {)" + NYT_CELLS + R"(, "clues": [{"cells": [0, 1],
         "direction": "Across", "text": "Fine"}], "dimensions": {"columnCount": 2, "rowCount": 1},
         "meta": {"title": "N"}}})",
       describe_nyt, JsonRead::DESCRIBED},
      {"the New York Times's acrostic", R"({"puzzle_data": {"answerKey": "AB"}})", describe_nyt, JsonRead::REFUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsonRead read;
    // Comes before the check of `read`, which has no value until `shared` sets it.
    const std::string got = shared(c.json, read);
    EXPECT_EQ(c.read, read);
    EXPECT_EQ(alone(c.reader, c.json), got);
  }
}

// The nesting limit holds inside the members a reader passes over, alone or beside the others
// (where the content table refuses the file first).
TEST(DescribeJsonFile, CountsTheNestingOfWhatIsPassedOver) {
  // n arrays, one inside the other.
  const auto nested = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  const std::string deep = nested(64);  // one level too many in a member of the puzzle object
  // Each text reaches level 65, one over the limit, by a different way. The puzzle object is level
  // 1, so a member of it needs 64 arrays. An entry is an object in a list in the object, level 3,
  // so it needs 62. The "answers" object is level 2, so it needs 63.
  struct Case {
    std::string json;
    Describer reader;
    // Without the "refused|" in front and the line end, which the check adds. For ipuz the column
    // follows from the text: 74 characters up to the kind's comma and 14 for the new member's
    // name, colon and blank, so the 64 brackets fill columns 89 to 152, and the last one opens
    // level 65. A change to IPUZ_TOP moves it.
    const char* refusal;
  } cases[] = {
      {GUARDIAN.substr(0, GUARDIAN.size() - 1) + R"(, "more": )" + deep + "}", describe_guardian,
       "This probably isn't a Guardian crossword: JSON nested more than 64 levels deep. Aborting"},
      {R"({"entries": [{"group": )" + nested(62) + "}]}", describe_guardian,
       "This probably isn't a Guardian crossword: JSON nested more than 64 levels deep. Aborting"},
      {XWORDINFO.substr(0, XWORDINFO.size() - 1) + R"(, "answers": {"a": )" + nested(63) + "}}", describe_xwordinfo,
       "This probably isn't an XWord Info crossword: JSON nested more than 64 levels deep. Aborting"},
      {IPUZ_TOP + R"("extensions": )" + deep + "," + IPUZ_REST.substr(1), describe_ipuz,
       "This probably isn't an ipuz file: JSON nested more than 64 levels deep at line 1, column 152"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(std::string("refused|") + c.refusal + "\n", alone(c.reader, c.json));
    JsonRead read;
    const std::string got = shared(c.json, read);
    if (c.reader == describe_ipuz) {  // its kind claims the file before the parse goes too deep
      EXPECT_EQ(alone(c.reader, c.json), got);
    } else {
      // "entries", or "grid" with "size", has been seen by then, but these tests count only once
      // the whole text has proved to be JSON. The parse ended too deep, so no format claims the
      // file and the reason is the parse's own.
      EXPECT_EQ("refused|This probably isn't a crossword JSON file: JSON nested more than 64 levels deep. Aborting\n",
                got);
    }
    // One level less is read.
    std::string shallower = c.json;
    // Four brackets in a row occur only in the nested arrays: the samples' own lists open at most
    // two at once.
    const std::size_t at = shallower.find("[[[[");
    shallower.erase(at, 1);
    // The first closing bracket after `at` belongs to the nested arrays too, so one pair goes and
    // the text stays balanced, at exactly 64 levels.
    shallower.erase(shallower.find(']', at), 1);
    // Looks only for the nesting refusal. The reader may still turn the text down for another
    // reason, as an entry holding nothing but "group" has no position or length.
    EXPECT_EQ(std::string::npos, alone(c.reader, shallower).find("levels deep"));
  }
}

// A file no test claims gets the table's refusal; one that PuzzleMe or the New York Times claims,
// its reader's.
TEST(DescribeJsonFile, RefusesWhatNoReaderTakes) {
  // The two texts that no format claims must stay first, as the check of `read` below tells them
  // from the claimed ones by their index.
  const std::string cases[] = {"{}", R"({"title": "a"} x)", R"({"box": [["A"]], "placedWords": []})",
                               R"({"puzzle_data": {}})"};
  // Runs parallel to `cases`, whose size bounds the loop, so a text added there needs its refusal
  // at the same place here.
  const std::string why[] = {
      UNCLAIMED, "This probably isn't a crossword JSON file: not JSON. Aborting",
      "This probably isn't a PuzzleMe crossword: no placed word is across or down. Aborting",
      "This probably isn't a New York Times crossword: it has no grid of squares (an acrostic or another variety "
      "puzzle). Aborting"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i]);
    JsonRead read;
    EXPECT_EQ("refused|" + why[i] + "\n", shared(cases[i], read));
    EXPECT_EQ(i < 2 ? JsonRead::UNCLAIMED : JsonRead::REFUSED, read);
  }
}

// A file that is not UTF-8 is Windows-1252 unless it holds a byte Windows-1252 leaves unassigned.
TEST(ReadAsWindows1252, DecodesWhatIsNotUtf8) {
  // In these literals a \x escape takes in as many hex digits as follow it, so a letter from a to
  // f must not come directly after one: the blank between \x85 and "caf" keeps them apart.
  struct Case {
    std::string json;
    bool decoded;
    // Empty where the answer is false, because `decoded` is written only after the whole text has
    // passed. The case with E9 and then 81 shows it: E9 could be decoded, but 81 stops the check
    // before anything is.
    std::string text;
  } cases[] = {
      {"{\"t\": \"Caf\xC3\xA9\"}", false, ""},
      {"{\"t\": \"Wait\x85 caf\xE9\"}", true, "{\"t\": \"Wait\xE2\x80\xA6 caf\xC3\xA9\"}"},
      {"{\"t\": \"\x93quoted\x94 \x80\"}", true, "{\"t\": \"\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC\"}"},
      {"{\"t\": \"caf\xE9\x81\"}", false, ""},  // unassigned: left to be refused
      {"{\"t\": \"\x9D\"}", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string decoded;
    EXPECT_EQ(c.decoded, read_as_windows_1252(c.json, decoded));
    EXPECT_EQ(c.text, decoded);
  }
}

}  // namespace
