/*
 * Checks the bytes that write_crossword_db produces against strings spelled out by hand. The first
 * test compares everything up to the end of an empty clue stream. The others pass an empty
 * RecordParts, so the grids take no bytes and the stream starts right after the record head, and
 * they drive it from a lambda.
 */
#include "pdb/crossword_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pdb/pdb_writer.h"

namespace {

using namespace std::string_literals;

TEST(WriteCrosswordDb, WritesHeadGridsAndFillBeforeTheClues) {
  const std::vector<unsigned char> numbers = {1, CELL_BLOCK};
  const std::vector<unsigned char> solution = {'A', 0};
  // The notes field keeps its bytes as they stand, NULs too, up to 79 of them.
  const std::string notes = "line 1\0kept\n"s + std::string(100, 'n');
  const RecordParts parts{"database name", "T", notes, 2, 1, numbers, solution};
  std::string out;
  ASSERT_TRUE(write_crossword_db(out, parts, [](ClueStream&) { return true; }));

  std::string expected;
  write_db_header(expected, "database name");
  expected += "\x00\x01\x01\x00"s + "T" + std::string(31, '\0');
  // The notes are 112 bytes long (12 and 100); 79 are kept, and one NUL fills the 80-byte field.
  expected += notes.substr(0, 79) + '\0';
  expected += "\x00\x02\x00\x01"s;
  expected += "\x01\xff"s + "A\0"s + "  "s;
  expected += "\xfd\xfe\xff"s;  // no clues: both sections, empty
  EXPECT_EQ(expected, out);
}

// In "across after down", mark_down has already written both markers, so the later mark_across
// adds nothing and "a" lands in the down section.
TEST(WriteCrosswordDb, ClueStreamAlwaysHoldsBothMarkersOnceInOrder) {
  using Step = std::function<void(ClueStream&)>;
  const Step across = [](ClueStream& c) { mark_across(c); };
  const Step down = [](ClueStream& c) { mark_down(c); };
  const Step a = [](ClueStream& c) { put_entry(c, "a"); };
  const Step b = [](ClueStream& c) { put_entry(c, "b"); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string stream;
  };
  // The literals are split because a hex escape takes every hex digit after it: "\xfda" would be
  // one escape, not a marker and an "a".
  const Case cases[] = {
      {"nothing", {}, "\xfd\xfe\xff"s},
      {"both sections", {across, a, down, b}, "\xfd" "a\0\xfe" "b\0\xff"s},
      {"across only", {across, a}, "\xfd" "a\0\xfe\xff"s},
      {"down only", {down, b}, "\xfd\xfe" "b\0\xff"s},
      {"across twice", {across, a, across, a, down}, "\xfd" "a\0a\0\xfe\xff"s},
      {"down twice", {across, down, b, down, b}, "\xfd\xfe" "b\0b\0\xff"s},
      {"across after down", {down, b, across, a}, "\xfd\xfe" "b\0a\0\xff"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    ASSERT_TRUE(write_crossword_db(out, RecordParts{}, [&](ClueStream& clues) {
      for (const Step& step : c.steps) step(clues);
      return true;
    }));
    EXPECT_EQ(c.stream, out.substr(DB_HEADER_SIZE + RECORD_HEAD_SIZE));
  }
}

TEST(WriteCrosswordDb, AnEntryNeverStartsWithAMarkerByte) {
  std::string out;
  ASSERT_TRUE(write_crossword_db(out, RecordParts{}, [](ClueStream& clues) {
    mark_across(clues);
    put_entry(clues, "\xff" "1 x");
    put_entry(clues, "\xfdy\xfe");
    put_entry(clues, "1 \xfe");  // only the first byte could be misread
    return true;
  }));
  // The split before "1" keeps "\0" from being read together with it as the octal escape \01.
  EXPECT_EQ("\xfd 1 x\0 y\xfe\0" "1 \xfe\0\xfe\xff"s, out.substr(DB_HEADER_SIZE + RECORD_HEAD_SIZE));
}

TEST(WriteCrosswordDb, StopsWhereTheCluesRefuse) {
  std::string out;
  std::string refusal;
  EXPECT_FALSE(write_crossword_db(out, RecordParts{}, [&](ClueStream& clues) {
    mark_across(clues);
    EXPECT_TRUE(put_empty_entries(clues, 3, refusal));
    // A count equal to the limit passes the first test in put_empty_entries, but leaves room for 0
    // bytes, and `out` already holds some, so the second test refuses it.
    return put_empty_entries(clues, MAX_DATABASE_BYTES, refusal);
  }));
  EXPECT_EQ("Clue list too long. Aborting", refusal);
  // The three entries accepted earlier stay; MARK_DOWN and MARK_END are absent because
  // finish_clue_stream is not reached.
  EXPECT_EQ("\xfd\0\0\0"s, out.substr(DB_HEADER_SIZE + RECORD_HEAD_SIZE));
}

}  // namespace
