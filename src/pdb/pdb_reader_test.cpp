/*
 * Runs read_crossword_db on a small hand-made 3 x 2 database and on changed copies of it. Two
 * tests read good files and compare the fields; the others cut, insert or overwrite bytes and look
 * at the reason given or, where a changed file is still accepted, at the views. The offsets are
 * worked out for this one database, so a change to its clues or grids shifts the positions and
 * reasons expected below.
 */
#include "pdb/pdb_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db_builder.h"

namespace {

std::string bytes(std::initializer_list<unsigned> values) { return db_bytes(values); }

std::string good_db() { return hand_made_db(); }
// Prologue, record head and three grids of 3 x 2 squares: 88 + 120 + 18 = 226, the offset of the
// across marker.
const std::size_t STREAM_AT = 88 + 120 + 18;

TEST(PdbReader, ReadsEveryFieldOfTheRecord) {
  // The views in db point into this string, so it has to live until the last check.
  const std::string file = good_db();
  CrosswordDb db;
  std::string reason;
  ASSERT_TRUE(read_crossword_db(file, db, reason)) << reason;
  EXPECT_EQ("Tiny", db.title);
  EXPECT_EQ("Tiny notes", db.notes);
  EXPECT_EQ(3, db.width);
  EXPECT_EQ(2, db.height);
  // The first, second and fourth squares begin entries; the last is a block, written 255 here and
  // 0 in the solution.
  EXPECT_EQ(bytes({1, 2, 0, 3, 0, 255}), db.numbers);
  EXPECT_EQ(std::string("CATON") + '\0', db.solution);
  EXPECT_EQ("      ", db.fill);
  // ASSERT ends the test on a wrong count, so the indexing below cannot go past the vector.
  ASSERT_EQ(2u, db.across.size());
  EXPECT_EQ(1u, db.across[0].number);
  EXPECT_EQ("1A. Feline", db.across[0].text);
  EXPECT_EQ(3u, db.across[1].number);
  EXPECT_EQ("3A. Upon", db.across[1].text);
  ASSERT_EQ(2u, db.down.size());
  EXPECT_EQ(1u, db.down[0].number);
  EXPECT_EQ("1D. Firm", db.down[0].text);
  EXPECT_EQ(2u, db.down[1].number);
  EXPECT_EQ("2D. Article", db.down[1].text);
}

TEST(PdbReader, ReadsAnEmptyGridWithoutClues) {
  // Keeps everything up to the width at offset 204, then writes width 0, height 0 and the three
  // markers, so the grids take no bytes and both sections are empty.
  std::string file = good_db().substr(0, 88 + 116) + bytes({0, 0, 0, 0, 253, 254, 255});
  CrosswordDb db;
  std::string reason;
  ASSERT_TRUE(read_crossword_db(file, db, reason)) << reason;
  EXPECT_EQ(0, db.width);
  EXPECT_EQ(0, db.height);
  EXPECT_TRUE(db.numbers.empty());
  EXPECT_TRUE(db.across.empty());
  EXPECT_TRUE(db.down.empty());
}

// Each case damages a fresh copy and pins the exact reason, with offsets as they stand after the
// damage: erasing the down marker moves the end marker from 271 to 270. For the largest size, 3 x
// 65535 x 65535 = 12884508675 is past 32 bits, which exercises the 64-bit arithmetic.
TEST(PdbReader, NamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  // After the across marker come "1A. Feline" with its NUL (11 bytes), an empty entry (1) and "3A.
  // Upon" with its NUL (9): 226 + 22 = 248.
  const std::size_t down_at = STREAM_AT + 1 + 11 + 1 + 9;
  const std::size_t end_at = good_db().size() - 1;
  // The byte before the end marker is an empty entry of its own, so a 253 put there is seen as a
  // marker and not as part of a clue.
  const Case cases[] = {
      {"empty file", [](std::string& f) { f.clear(); }, "file is 0 bytes, shorter than the 88-byte database header"},
      {"cut inside the prologue", [](std::string& f) { f.resize(87); },
       "file is 87 bytes, shorter than the 88-byte database header"},
      {"another type and creator", [](std::string& f) { f.replace(60, 8, "TEXtREAd"); },
       "not a crossword database (type \"TEXt\" creator \"REAd\", not \"DATa\" \"XWrd\")"},
      {"creator with unprintable bytes", [](std::string& f) { f.replace(64, 4, bytes({'X', 0, '\n', 0xE9})); },
       "not a crossword database (type \"DATa\" creator \"X\\x00\\n\\xe9\", not \"DATa\" \"XWrd\")"},
      {"name without NUL", [](std::string& f) { f.replace(0, 32, std::string(32, 'N')); },
       "database name has no terminating NUL"},
      {"no record", [](std::string& f) { f[77] = 0; }, "database holds 0 records, not 1"},
      {"two records", [](std::string& f) { f[76] = 1; f[77] = 2; }, "database holds 258 records, not 1"},
      {"record elsewhere", [](std::string& f) { f[78] = 1; }, "record starts at offset 16777304, not 88"},
      {"record cut inside its head", [](std::string& f) { f.resize(88 + 119); },
       "record is 119 bytes, shorter than its 120-byte head"},
      {"lead words swapped", [](std::string& f) { f.replace(88, 4, bytes({1, 0, 0, 1})); },
       "lead words are 256 and 1, not 1 and 256"},
      {"title without NUL", [](std::string& f) { f.replace(92, 32, std::string(32, 'T')); },
       "title field has no terminating NUL"},
      {"notes without NUL", [](std::string& f) { f.replace(124, 80, std::string(80, 'n')); },
       "notes field has no terminating NUL"},
      {"width too large for the record", [](std::string& f) { f.replace(204, 2, bytes({1, 44})); },
       "grid of 300 x 2 squares needs 1800 bytes, but only 64 follow the record head"},
      {"largest size", [](std::string& f) { f.replace(204, 4, bytes({255, 255, 255, 255})); },
       "grid of 65535 x 65535 squares needs 12884508675 bytes, but only 64 follow the record head"},
      {"smaller grid leaves bytes before the stream", [](std::string& f) { f.replace(204, 4, bytes({0, 0, 0, 0})); },
       "clue stream starts with byte 1 at offset 208, not the across marker 253"},
      {"record ends with the grids", [](std::string& f) { f.resize(STREAM_AT); },
       "record ends after the grids, without a clue stream"},
      {"stream starts with the down marker", [&](std::string& f) { f[STREAM_AT] = static_cast<char>(254); },
       "clue stream starts with byte 254 at offset 226, not the across marker 253"},
      {"no down marker", [&](std::string& f) { f.erase(down_at, 1); },
       "end marker 255 at offset 270 comes before the down marker 254"},
      {"second across marker", [&](std::string& f) { f.insert(down_at, 1, static_cast<char>(253)); },
       "second across marker 253 at offset 248"},
      {"across marker among the down entries", [&](std::string& f) { f[end_at - 1] = static_cast<char>(253); },
       "across marker 253 in the down section at offset 270"},
      {"second down marker", [&](std::string& f) { f.insert(end_at, 1, static_cast<char>(254)); },
       "second down marker 254 at offset 271"},
      {"cut before the down marker", [&](std::string& f) { f.resize(down_at); },
       "clue stream ends before the down marker 254"},
      {"no end marker", [&](std::string& f) { f.resize(end_at); }, "clue stream ends without the end marker 255"},
      {"entry without NUL", [&](std::string& f) { f.resize(end_at - 3); },
       "clue entry at offset 258 runs to the end of the file without its NUL"},
      {"a byte after the end", [](std::string& f) { f += 'x'; }, "1 byte follows the end marker 255 at offset 271"},
      {"bytes after the end", [](std::string& f) { f += bytes({0, 255}); },
       "2 bytes follow the end marker 255 at offset 271"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = good_db();
    c.damage(file);
    CrosswordDb db;
    std::string reason;
    EXPECT_FALSE(read_crossword_db(file, db, reason));
    EXPECT_EQ(c.reason, reason);
  }
}

TEST(PdbReader, RefusesEveryTruncation) {
  const std::string good = good_db();
  // The full length is left out, as it is the one that must be accepted.
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    CrosswordDb db;
    std::string reason;
    // The shortened string dies at the end of this statement and leaves any views in db dangling,
    // so only the reason is looked at afterwards.
    EXPECT_FALSE(read_crossword_db(good.substr(0, n), db, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(std::string::npos, reason.find('\n'));
  }
}

// Any single byte changed anywhere: either a reason or a record whose views all lie in the file
// and whose grids have width x height bytes. The sanitizer build checks the reads.
TEST(PdbReader, StaysInsideTheFileWhateverTheBytes) {
  const std::string good = good_db();
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Besides small values and a space, the list holds 0, which ends texts, and the marker bytes
    // 253 to 255, which can split the stream anew.
    for (unsigned value : {0u, 1u, 3u, 32u, 253u, 254u, 255u}) {
      std::string file = good;
      file[i] = static_cast<char>(value);
      CrosswordDb db;
      std::string reason;
      // A changed byte may still leave a good file, for instance inside the title, so both
      // outcomes are allowed.
      if (!read_crossword_db(file, db, reason)) {
        EXPECT_FALSE(reason.empty());
        continue;
      }
      const std::size_t squares = static_cast<std::size_t>(db.width) * db.height;
      EXPECT_EQ(squares, db.numbers.size());
      EXPECT_EQ(squares, db.solution.size());
      EXPECT_EQ(squares, db.fill.size());
      for (const auto* section : {&db.across, &db.down}) {
        for (const ClueEntry& e : *section) {
          EXPECT_GE(e.text.data(), file.data());
          EXPECT_LE(e.text.data() + e.text.size(), file.data() + file.size());
        }
      }
    }
  }
}

}  // namespace
