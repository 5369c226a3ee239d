// The same small puzzle written in each modern syntax converts to one database, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "described_support.h"
#include "importers/json/import_guardian.h"
#include "importers/json/import_ipuz.h"
#include "importers/xml/import_jpz.h"
#include "importers/plaintext/import_xd.h"

namespace {

// C A T      numbered 1 . 2     Across: 1 Feline, 3 Bend
// A # O               . # .     Down:   1 Taxi, 2 Toe
// B O W               3 . .
// `meta` says whether the file gives a title, author and copyright; `barred` puts a bar on the
// left of the T, which ends no word here but must be warned about.
struct Variant {
  bool meta;
  // The place of the bar matters: CA is still a word of two squares, so clue 1 across keeps its
  // start, and T still starts 2 down. No clue is left out, and the bar warning is the only
  // message. A bar left of the A would leave C alone and cost the puzzle a clue.
  bool barred;
};

std::string ipuz(Variant v) {
  std::string f = R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
    "dimensions": {"width": 3, "height": 3},
    "puzzle": [[1, 0, )";
  // A plain square is just its number, but a style needs an object. Its cell member repeats the 2,
  // so the numbering is the same with and without the bar.
  f += v.barred ? R"({"cell": 2, "style": {"barred": "L"}})" : "2";
  f += R"(], [0, "#", 0], [3, 0, 0]],
    "solution": [["C", "A", "T"], ["A", "#", "O"], ["B", "O", "W"]],
    "clues": {"Across": [[1, "Feline"], [3, "Bend"]], "Down": [[1, "Taxi"], [2, "Toe"]]})";
  if (v.meta) f += R"(, "title": "Small", "author": "Ann", "copyright": "2026 Kestrel")";
  return f + "}\n";
}

// Clues reach their squares through word ids here: clue word="4" points to the word at x="3"
// y="1-3", which is TOW. The ids must stay in step between the two lists when the puzzle changes.
std::string jpz(Variant v) {
  std::string f = "<?xml version=\"1.0\"?>\n<crossword-compiler-applet><rectangular-puzzle>";
  if (v.meta) f += "<metadata><title>Small</title><creator>Ann</creator><copyright>2026 Kestrel</copyright></metadata>";
  f += R"(<crossword><grid width="3" height="3">
    <cell x="1" y="1" solution="C" number="1"/><cell x="2" y="1" solution="A"/>)";
  f += v.barred ? R"(<cell x="3" y="1" solution="T" number="2" left-bar="true"/>)"
                : R"(<cell x="3" y="1" solution="T" number="2"/>)";
  f += R"(<cell x="1" y="2" solution="A"/><cell x="2" y="2" type="block"/><cell x="3" y="2" solution="O"/>
    <cell x="1" y="3" solution="B" number="3"/><cell x="2" y="3" solution="O"/><cell x="3" y="3" solution="W"/>
    </grid>
    <word id="1" x="1-3" y="1"/><word id="2" x="1-3" y="3"/><word id="3" x="1" y="1-3"/><word id="4" x="3" y="1-3"/>
    <clues><title><b>Across</b></title><clue word="1" number="1">Feline</clue><clue word="2" number="3">Bend</clue></clues>
    <clues><title><b>Down</b></title><clue word="3" number="1">Taxi</clue><clue word="4" number="2">Toe</clue></clues>
    </crossword></rectangular-puzzle></crossword-compiler-applet>
)";
  return f;
}

// The grid gives letters only, with no numbers, so the numbers in A1 or D2 have to agree with
// those that follow from the grid's shape. The answer after each ~ must match the grid too.
std::string xd(Variant v) {
  std::string f = "## Metadata\n\n";
  if (v.meta) f += "Title: Small\nAuthor: Ann\nCopyright: 2026 Kestrel\n";
  f += "\n## Grid\n\nCAT\nA#O\nBOW\n\n## Clues\n\nA1. Feline ~ CAT\nA3. Bend ~ BOW\n\nD1. Taxi ~ CAB\nD2. Toe ~ TOW\n";
  // The style gives the letter L its meaning, and the small grid below it puts L on the third
  // square of the first row, the T.
  if (v.barred) f += "\n## Design\n\n<style>L { bar-left: true }</style>\n\n..L\n...\n...\n";
  return f;
}

// The Guardian's JSON has no copyright and no bars: the puzzle without a title, author or copyright.
std::string guardian() {
  // Positions count from 0, so Toe, in the third column, is at x 2, y 0. The length is fixed at 3
  // because all four answers have three letters, and texts go in unescaped, so they must hold no
  // quotes or backslashes.
  const auto entry = [](int number, const char* direction, int x, int y, const char* clue, const char* solution) {
    return "{\"number\": " + std::to_string(number) + ", \"direction\": \"" + direction +
           "\", \"length\": 3, \"position\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           "}, \"clue\": \"" + clue + "\", \"solution\": \"" + solution + "\"}";
  };
  // No block is listed: the centre is the one square that none of the four entries covers.
  // Crossing entries must agree on their shared letter, as CAT and CAB do on C.
  return "{\"entries\": [" + entry(1, "across", 0, 0, "Feline", "CAT") + ", " + entry(3, "across", 0, 2, "Bend", "BOW") +
         ", " + entry(1, "down", 0, 0, "Taxi", "CAB") + ", " + entry(2, "down", 2, 0, "Toe", "TOW") +
         "], \"dimensions\": {\"cols\": 3, \"rows\": 3}}";
}

TEST(ModernFormats, TheGuardiansJsonGivesTheSameDatabase) {
  const Conversion from_ipuz = convert(describe_ipuz, ipuz({false, false}), "dir/name");
  // The base name must be the same as in the call above, because without a title it becomes the
  // title in the database.
  const Conversion from_guardian = convert(describe_guardian, guardian(), "dir/name");
  ASSERT_TRUE(from_guardian.ok) << from_guardian.messages;
  EXPECT_EQ("", from_guardian.messages);
  EXPECT_EQ(from_ipuz.db, from_guardian.db);
}

TEST(ModernFormats, OnePuzzleInEachSyntaxGivesOneDatabase) {
  const struct {
    Variant variant;
    const char* base_name;
    const char* title;
    const char* warning;
  } cases[] = {
      {{true, false}, "dir/name", "Small", ""},
      // Without a title every format falls back to the base name, cleaned the same way.
      {{false, false}, "some/dir/my  odd\tname", "my odd name", ""},
      {{true, true}, "dir/name", "Small", "Bars between squares cannot be shown on the handheld.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base_name + std::string(c.variant.barred ? " barred" : ""));
    const Conversion from_ipuz = convert(describe_ipuz, ipuz(c.variant), c.base_name);
    const Conversion from_jpz = convert(describe_jpz, jpz(c.variant), c.base_name);
    const Conversion from_xd = convert(describe_xd, xd(c.variant), c.base_name);
    // Each conversion must succeed before the databases are compared, so that two failures with
    // equal results cannot pass as a match.
    for (const Conversion* run : {&from_ipuz, &from_jpz, &from_xd}) {
      ASSERT_TRUE(run->ok) << run->messages;
      ASSERT_EQ("", run->reason);
      EXPECT_EQ(c.warning, run->messages);
    }
    // For the second case the folders are dropped, and the two spaces and the tab each become one
    // space: "some/dir/my  odd\tname" gives "my odd name".
    EXPECT_EQ(c.title, from_ipuz.record.title);
    EXPECT_EQ(c.variant.meta ? "Ann, 2026 Kestrel" : "", from_ipuz.record.notes);
    // The size is asserted first because the next line reads the second entry, which a shorter
    // list would not have.
    ASSERT_EQ(2u, from_ipuz.record.down.size());
    EXPECT_EQ("2D. Toe", from_ipuz.record.down[1].text);
    // The checks on the record above look at ipuz alone; byte equality carries them over to the
    // databases of the other two.
    EXPECT_EQ(from_ipuz.db, from_jpz.db);
    EXPECT_EQ(from_ipuz.db, from_xd.db);
  }
}

}  // namespace
