#include "importers/classic/puz_unlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "importers/classic/import_puz.h"
#include "pdb/pdb_reader.h"
#include "puz_builder.h"
#include "test_support.h"

namespace {

std::string unscrambled(std::string letters, int key) {
  unscramble_letters(letters, key);
  return letters;
}

// Letters from a small generator, the same on every run.
std::string some_letters(std::size_t n, unsigned seed) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s += static_cast<char>('A' + (seed >> 16) % 26);
  }
  return s;
}

std::vector<int> every_key_that_fits(const std::string& letters, unsigned checksum) {
  std::vector<int> keys;
  for (int key = 0; key < KEY_COUNT; ++key) {
    if (key_fits(letters, key, checksum)) keys.push_back(key);
  }
  return keys;
}

TEST(UnscrambleLetters, TakesTheStepsFromTheLastDigitBack) {
  // Worked through by hand for 0001: the first round unshuffles to BDFHJLACEGIKM, turns it right
  // by one to MBDFHJLACEGIK and takes 1 off positions 3, 7 and 11; the three rounds of 0 only
  // unshuffle and take 0 off.
  struct Case {
    const char* scrambled;
    int key;
    const char* want;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLM", 1, "YBFHMBEGLBEGK"},
      {"ABCDEFGHIJKLM", 1000, "ICFIKADGJZCEG"},  // d1 is taken off every fourth letter in each round
      {"ABCDEFGHIJKL", 7844, "OBFGLEQONBLG"},    // an even length
      {"KESTRELHOVERSOVERGRASS", 1234, "PAEFGGAKIVCWPBLPMUJTYY"},
      {"ZZZZZZZZZZZZZ", 9999, "PPPPPPPPPPPPP"},  // 36 taken off each: Z less 10 letters
      {"ABCDEFGHIJKLM", 0, "CFILBEHKADGJM"},     // the unshuffles alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scrambled) + " " + std::to_string(c.key));
    EXPECT_EQ(c.want, unscrambled(c.scrambled, c.key));
  }
}

TEST(UnscrambleLetters, UndoesTheForwardSteps) {
  for (std::size_t n = 1; n <= 64; ++n) {
    const std::string letters = some_letters(n, static_cast<unsigned>(n));
    for (const int key : {0, 1, 10, 100, 1000, 1234, 7844, 9009, 9999}) {
      SCOPED_TRACE(std::to_string(n) + " letters, key " + std::to_string(key));
      const std::string locked = scramble_letters(letters, key);
      EXPECT_EQ(letters, unscrambled(locked, key));
    }
  }
}

TEST(KeysThatFit, FindsWhatTryingEveryKeyFinds) {
  // Each checksum is the one some key gives, so at least that key fits; by chance others do too.
  struct Case {
    std::size_t n;
    int key;
  };
  // Puzzles of a few letters too: a rotation by a digit larger than their count goes round more
  // than once.
  const Case cases[] = {{1, 1865}, {3, 9999}, {7, 1865}, {11, 4950}, {12, 7844}, {13, 1111}, {40, 9999},
                        {41, 5050}, {97, 1}, {200, 3000}, {361, 2468}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " letters, key " + std::to_string(c.key));
    const std::string letters = some_letters(c.n, static_cast<unsigned>(c.key));
    const unsigned checksum = puz_checksum(unscrambled(letters, c.key));
    const std::vector<int> fits = keys_that_fit(letters, checksum);
    EXPECT_EQ(every_key_that_fits(letters, checksum), fits);
    EXPECT_NE(fits.end(), std::find(fits.begin(), fits.end(), c.key));
  }
}

TEST(KeysThatFit, NoLettersFitNoKey) {
  EXPECT_TRUE(keys_that_fit("", 0).empty());
  EXPECT_FALSE(key_fits("", 0, 0));
  EXPECT_EQ(NO_KEY, find_key("", 0).key);
}

TEST(FindKey, PrefersTheMostVowelsThenTheLowestOfAllKeys) {
  // Checksums that several keys give, found by trying every key on one set of letters.
  const std::string letters = some_letters(30, 7);
  std::vector<std::vector<int>> by_checksum(0x10000);
  for (int key = 0; key < KEY_COUNT; ++key) by_checksum[puz_checksum(unscrambled(letters, key))].push_back(key);
  const auto vowels = [&](int key) {
    const std::string u = unscrambled(letters, key);
    return std::count_if(u.begin(), u.end(), [](char c) { return std::string_view("AEIOU").find(c) != std::string_view::npos; });
  };
  int tried = 0;
  for (unsigned checksum = 0; checksum < by_checksum.size() && tried < 24; ++checksum) {
    const std::vector<int>& keys = by_checksum[checksum];
    if (keys.size() < 2) continue;
    ++tried;
    int want = keys[0];
    for (const int k : keys) {
      if (vowels(k) > vowels(want)) want = k;
    }
    SCOPED_TRACE(checksum);
    const KeySearch found = find_key(letters, checksum);
    EXPECT_EQ(want, found.key);
    EXPECT_EQ(keys.size(), found.fits);
  }
  EXPECT_EQ(24, tried);
}

// --- The importer with a request ----------------------------------------------------------------

// A 5 x 5 grid of words with two blocks: 23 letters, enough to lock.
const std::string GRID = "HOVER" "ABA.E" "WRENS" "KEE.T" "STARS";
PuzContents five_by_five() {
  return {5, 5, GRID,
          {"Kestrel", "Ann", "(c)", "1A", "1D", "2D", "3D", "4D", "5D", "6A", "7A", "8A"}, 1};
}

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result convert(const std::string& file, UnlockRequest request) {
  std::string out;
  Messages messages;
  const int status = import_puz(file, out, messages, ImportOptions{{}, {}, request});
  return {status, out, stderr_text(messages)};
}

UnlockRequest search() { return {true, NO_KEY}; }
UnlockRequest key(int k) { return {false, k}; }

// The solution as the record holds it, '.' for what is not a letter.
std::string record_solution(const std::string& db) {
  CrosswordDb record;
  std::string reason;
  if (!read_crossword_db(db, record, reason)) return "unreadable: " + reason;
  std::string s;
  for (const char c : record.solution) s += c >= 'A' && c <= 'Z' ? c : '.';
  return s;
}

TEST(ImportPuzUnlock, OpensWhatTheKeyLocked) {
  const std::string plain = make_puz(five_by_five());
  Messages quiet;
  std::string plain_db;
  ASSERT_EQ(0, import_puz(plain, plain_db, quiet));
  const std::string locked = lock_puz(plain, 7844);
  ASSERT_NE(plain.substr(52, 25), locked.substr(52, 25));
  struct Case {
    const char* name;
    UnlockRequest request;
    std::string err;
  };
  const Case cases[] = {
      {"search", search(), "Unlocked with key 7844.\n"},
      {"key", key(7844), "Unlocked with key 7844.\n"},
      {"key and search", {true, 7844}, "Unlocked with key 7844.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = convert(locked, c.request);
    ASSERT_EQ(0, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(plain_db, r.out);  // the record of the file before it was locked, letters included
  }
}

TEST(ImportPuzUnlock, KeysWithALeadingZeroAreWrittenWithIt) {
  const std::string locked = lock_puz(make_puz(five_by_five()), 42);
  EXPECT_EQ("Unlocked with key 0042.\n", convert(locked, key(42)).err);
  const Result r = convert(locked, search());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("Unlocked with key 0042.\n", r.err);
  EXPECT_EQ(GRID, record_solution(r.out));
}

TEST(ImportPuzUnlock, NamesTheCountWhenSeveralKeysFit) {
  // Some key, locked with, lets another key of its group fit by chance as well.
  const std::string plain = make_puz(five_by_five());
  const unsigned checksum = puz_checksum(column_letters(GRID, 5, 5));
  for (int k = 1111; k <= 9999; k += 7) {
    const std::string locked = lock_puz(plain, k);
    const std::string letters = column_letters(std::string_view(locked).substr(52, 25), 5, 5);
    const std::size_t fits = keys_that_fit(letters, checksum).size();
    if (fits < 2 || find_key(letters, checksum).key != k) continue;
    const Result r = convert(locked, search());
    ASSERT_EQ(0, r.status);
    EXPECT_EQ("Unlocked with key " + std::to_string(k) + ", the likeliest of the " + std::to_string(fits) +
                  " keys that fit.\n",
              r.err);
    EXPECT_EQ(GRID, record_solution(r.out));
    return;
  }
  FAIL() << "no key lets another fit";
}

// The real key holds a zero and a wrong key without one fits as well: the wrong one must not win
// for coming first.
TEST(ImportPuzUnlock, AKeyWithAZeroWinsOverAWrongKeyWithout) {
  const std::string plain = make_puz(five_by_five());
  const unsigned checksum = puz_checksum(column_letters(GRID, 5, 5));
  const auto has_zero = [](int key) { return key < 1000 || std::to_string(key).find('0') != std::string::npos; };
  for (int k = 0; k < KEY_COUNT; k += 10) {  // every key here ends in 0
    const std::string locked = lock_puz(plain, k);
    const std::string letters = column_letters(std::string_view(locked).substr(52, 25), 5, 5);
    const std::vector<int> fits = keys_that_fit(letters, checksum);
    if (std::none_of(fits.begin(), fits.end(), [&](int f) { return !has_zero(f); })) continue;
    if (find_key(letters, checksum).key != k) continue;
    const Result r = convert(locked, search());
    ASSERT_EQ(0, r.status);
    char key_text[5];
    std::snprintf(key_text, sizeof key_text, "%04d", k);
    EXPECT_EQ(std::string("Unlocked with key ") + key_text + ", the likeliest of the " + std::to_string(fits.size()) +
                  " keys that fit.\n",
              r.err);
    EXPECT_EQ(GRID, record_solution(r.out));
    return;
  }
  FAIL() << "no key with a zero lets a key without one fit";
}

// However few its letters, a puzzle opens with its key, given or searched for.
TEST(ImportPuzUnlock, SmallPuzzlesOpen) {
  const PuzContents tiny = three_by_three_puz();
  const std::string locked = lock_puz(make_puz(tiny), 1865);
  const std::string want = "C.AOWLW.E";
  const Result keyed = convert(locked, key(1865));
  ASSERT_EQ(0, keyed.status);
  EXPECT_EQ("Unlocked with key 1865.\n", keyed.err);
  EXPECT_EQ(want, record_solution(keyed.out));
  const Result searched = convert(locked, search());
  ASSERT_EQ(0, searched.status);
  EXPECT_EQ(0u, searched.err.rfind("Unlocked with key ", 0)) << searched.err;
  const std::vector<int> fits = keys_that_fit(column_letters(std::string_view(locked).substr(52, 9), 3, 3),
                                              puz_checksum(column_letters(tiny.solution, 3, 3)));
  EXPECT_NE(fits.end(), std::find(fits.begin(), fits.end(), 1865));
}

TEST(ImportPuzUnlock, WithoutAFittingKey) {
  const std::string plain = make_puz(five_by_five());
  const std::string locked = lock_puz(plain, 7844);
  std::string plain_scrambled_db;
  Messages quiet;
  ASSERT_EQ(0, import_puz(locked, plain_scrambled_db, quiet));
  // A checksum no key gives, found by trying them all.
  std::string no_fit = locked;
  const std::string letters = column_letters(std::string_view(locked).substr(52, 25), 5, 5);
  for (unsigned checksum = 0; checksum < 0x10000; ++checksum) {
    if (!keys_that_fit(letters, checksum).empty()) continue;
    no_fit[30] = static_cast<char>(checksum & 0xFF);
    no_fit[31] = static_cast<char>(checksum >> 8);
    break;
  }
  ASSERT_NE(locked.substr(30, 2), no_fit.substr(30, 2));

  const Result searched = convert(no_fit, search());
  EXPECT_EQ(0, searched.status);
  EXPECT_EQ("Puzzle is scrambled, no solutions available.\nNo key unlocks it.\n", searched.err);
  EXPECT_EQ(plain_scrambled_db, searched.out);  // as without the option

  struct Case {
    std::string file;
    int key;
    const char* err;
  };
  const Case refused[] = {
      {locked, 7845, "Key 7845 does not unlock this puzzle. Aborting\n"},
      {locked, 0, "Key 0000 does not unlock this puzzle. Aborting\n"},
      {no_fit, 7844, "Key 7844 does not unlock this puzzle. Aborting\n"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.err);
    const Result r = convert(c.file, key(c.key));
    EXPECT_EQ(-1, r.status);
    EXPECT_EQ(c.err, r.err);
    // With the search asked for too, the key still counts.
    EXPECT_EQ(c.err, convert(c.file, {true, c.key}).err);
  }
}

TEST(ImportPuzUnlock, OtherFilesConvertAsWithoutTheRequest) {
  const std::string plain = make_puz(five_by_five());
  const std::string locked = lock_puz(plain, 7844);
  std::string bad_header = locked;
  bad_header[14] = static_cast<char>(bad_header[14] ^ 1);  // scrambled by its state byte alone
  std::string lock_word_zero = locked;
  lock_word_zero[50] = 0;  // the header checksum no longer matches: scrambled by its state byte
  const auto standard = [](std::string file, unsigned state) {
    file[50] = static_cast<char>(state);
    const unsigned header = puz_checksum(file.substr(44, 8));
    file[14] = static_cast<char>(header & 0xFF);
    file[15] = static_cast<char>(header >> 8);
    return file;
  };
  const std::string unlocked_word = standard(plain, 0);  // a standard header that says the solution is open
  const std::string no_solution = standard(plain, 2);    // one that says there is none
  for (const std::string& file : {plain, bad_header, lock_word_zero, unlocked_word, no_solution}) {
    std::string want;
    Messages messages;
    const int want_status = import_puz(file, want, messages);
    // A scrambled file whose lock the request cannot open says so.
    std::string want_err = stderr_text(messages);
    if (want_err.starts_with("Puzzle is scrambled")) {
      want_err += "The puzzle's lock cannot be opened: its header is not the standard one.\n";
    }
    for (const UnlockRequest& request : {search(), key(7844), key(1)}) {
      const Result r = convert(file, request);
      EXPECT_EQ(want_status, r.status);
      EXPECT_EQ(want_err, r.err);
      EXPECT_EQ(want, r.out);
    }
  }
}

}  // namespace
