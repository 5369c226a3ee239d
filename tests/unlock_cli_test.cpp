// kestrel --unlock and kestrel --key NNNN: the options, their errors, and locked puzzles opened
// by the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/convert_bytes.h"
#include "importers/classic/import_puz.h"
#include "puz_builder.h"
#include "test_support.h"

namespace {

const char* const BANNER =
    "Kestrel 1.0 - crossword puzzle converter for Palm OS handhelds\n"
    "Converts a crossword puzzle file into a Palm OS database; kestrel --formats lists the formats it reads.\n"
    "Usage: kestrel [--unlock | --key NNNN] filename [output-file-path]\n";

PuzContents small_puzzle() {
  return {5, 5, "HOVER" "ABA.E" "WRENS" "KEE.T" "STARS",
          {"Kestrel", "Ann", "(c)", "1A", "1D", "2D", "3D", "4D", "5D", "6A", "7A", "8A"}, 1};
}

std::string converted(const std::string& puz) {
  std::string out;
  Messages messages;
  import_puz(puz, out, messages);
  return out;
}

TEST(UnlockCli, OptionsWithoutAFileNamePrintTheBanner) {
  const std::vector<std::vector<std::string>> cases = {
      {"--unlock"}, {"--key", "7844"}, {"--unlock", "--key", "7844"}, {"--key", "7844", "--unlock"}, {"--unlock", "--"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    ScratchDir dir;
    const RunResult r = run_kestrel(args, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(BANNER, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_TRUE(list_dir(dir.path()).empty());
  }
}

TEST(UnlockCli, AKeyIsExactlyFourDigits) {
  for (const char* key : {"784", "78440", "78a4", "-784", "", " 784", "7844 ", "+784", "\xEF\xBC\x97" "844"}) {
    SCOPED_TRACE(key);
    ScratchDir dir;
    write_file(dir / "in.puz", lock_puz(make_puz(small_puzzle()), 7844));
    write_file(dir / "out.pdb", "old");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--key", key, "in.puz", "out.pdb"}, {"--unlock", "--key", key, "in.puz", "out.pdb"},
          {"in.puz", "out.pdb", "--key"}}) {
      const RunResult r = run_kestrel(args, dir.path());
      EXPECT_EQ(1, r.status);
      EXPECT_EQ("A key is four digits, such as 7844.\n", r.err);
      EXPECT_EQ("old", read_file(dir / "out.pdb"));
      EXPECT_EQ((std::vector<std::string>{"in.puz", "out.pdb"}), list_dir(dir.path()));
    }
  }
}

TEST(UnlockCli, OpensALockedPuzzle) {
  const std::string plain = make_puz(small_puzzle());
  const std::string locked = lock_puz(plain, 7844);
  struct Case {
    std::vector<std::string> args;
    std::string output;
  };
  const Case cases[] = {
      {{"--unlock", "in.puz"}, "in.pdb"},
      {{"--unlock", "in.puz", "out.pdb"}, "out.pdb"},
      {{"--key", "7844", "in.puz", "out.pdb"}, "out.pdb"},
      {{"--key", "7844", "--unlock", "in.puz", "out.pdb"}, "out.pdb"},
      {{"--unlock", "--key", "7844", "in.puz", "out.pdb"}, "out.pdb"},
      // The options may stand anywhere.
      {{"in.puz", "--unlock"}, "in.pdb"},
      {{"in.puz", "--unlock", "out.pdb"}, "out.pdb"},
      {{"in.puz", "out.pdb", "--key", "7844"}, "out.pdb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ScratchDir dir;
    write_file(dir / "in.puz", locked);
    const RunResult r = run_kestrel(c.args, dir.path());
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("Unlocked with key 7844.\n", r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(converted(plain), read_file(dir / c.output));
  }
}

// "--" ends the options: what follows names files, however it is spelt.
TEST(UnlockCli, TwoDashesEndTheOptions) {
  const std::string plain = make_puz(small_puzzle());
  const std::string locked = lock_puz(plain, 7844);
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string output;
    const char* err;
    std::string want;
  };
  const Case cases[] = {
      {{"--", "--unlock"}, "--unlock", "--unlock.pdb", "", converted(plain)},
      {{"--unlock", "--", "--key", "--"}, "--key", "--", "Unlocked with key 7844.\n", converted(plain)},
      {{"--", "--key", "out.pdb", "--unlock"}, "--key", "out.pdb",
       "Puzzle is scrambled, no solutions available.\nRun kestrel --unlock to search for its key.\n", converted(locked)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    ScratchDir dir;
    write_file(dir / c.input, c.input == "--unlock" ? plain : locked);
    const RunResult r = run_kestrel(c.args, dir.path());
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(c.want, read_file(dir / c.output));
  }
}

// A .puz file with a line before its header converts, and unlocks, as the file without the line;
// the program reads on past its first bytes to find the header.
TEST(UnlockCli, APreambleBeforeTheHeaderIsPassedOver) {
  const std::string plain = make_puz(small_puzzle());
  const std::string preamble = "Puzzles/2026/washpost-1218.puz\n" + std::string(600, ' ') + "\n";
  ScratchDir dir;
  write_file(dir / "plain.puz", plain);
  write_file(dir / "wp.puz", preamble + plain);
  write_file(dir / "locked.PUZ", preamble + lock_puz(plain, 1050));
  ASSERT_EQ(0, run_kestrel({"plain.puz"}, dir.path()).status);
  const RunResult r = run_kestrel({"wp.puz"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(read_file(dir / "plain.pdb"), read_file(dir / "wp.pdb"));
  const RunResult unlocked = run_kestrel({"locked.PUZ", "--unlock"}, dir.path());
  EXPECT_EQ(0, unlocked.status);
  EXPECT_EQ(0u, unlocked.err.rfind("Unlocked with key 1050", 0)) << unlocked.err;
  EXPECT_EQ(read_file(dir / "plain.pdb"), read_file(dir / "locked.pdb"));
}

TEST(UnlockCli, AWrongKeyLeavesTheOutputAsItWas) {
  const std::string locked = lock_puz(make_puz(small_puzzle()), 7844);
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    ScratchDir dir;
    write_file(dir / "in.puz", locked);
    if (existing) write_file(dir / "out.pdb", "old");
    // The key counts over the search, which would have found 7844.
    const RunResult r = run_kestrel({"--unlock", "--key", "7845", "in.puz", "out.pdb"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("Key 7845 does not unlock this puzzle. Aborting\n", r.err);
    if (existing) {
      EXPECT_EQ("old", read_file(dir / "out.pdb"));
      EXPECT_EQ((std::vector<std::string>{"in.puz", "out.pdb"}), list_dir(dir.path()));
    } else {
      EXPECT_EQ(std::vector<std::string>{"in.puz"}, list_dir(dir.path()));
    }
  }
}

// The web page's way in: the request goes with the bytes; without it, nothing changes.
TEST(UnlockCli, ConvertBytesOpensOnRequest) {
  const std::string plain = make_puz(small_puzzle());
  const std::string locked = lock_puz(plain, 7844);
  struct Case {
    UnlockRequest request;
    std::string want_db;
    const char* err;
  };
  std::string scrambled_db;
  Messages quiet;
  ASSERT_EQ(0, import_puz(locked, scrambled_db, quiet));
  const Case cases[] = {
      {{true, NO_KEY}, converted(plain), "Unlocked with key 7844.\n"},
      {{}, scrambled_db, "Puzzle is scrambled, no solutions available.\nRun kestrel --unlock to search for its key.\n"},
      // The web page tells its own way to ask.
      {{false, NO_KEY, "Tick 'Unlock scrambled puzzles' to search for its key."}, scrambled_db,
       "Puzzle is scrambled, no solutions available.\nTick 'Unlock scrambled puzzles' to search for its key.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    std::string db;
    Messages messages;
    EXPECT_EQ(0, convert_bytes("locked.puz", locked, db, messages, c.request));
    EXPECT_EQ(c.err, stderr_text(messages));
    EXPECT_EQ(c.want_db, db);
  }
  std::string db;
  Messages messages;
  EXPECT_EQ(0, convert_bytes("locked.puz", locked, db, messages));
  EXPECT_EQ(scrambled_db, db);
}

// Files that are not locked, of every format, convert exactly as without the options.
TEST(UnlockCli, OtherFilesConvertAsBefore) {
  std::vector<std::string> names = list_dir(EXAMPLES);
  for (const std::string& name : names) {
    if (name.ends_with(".pdb") || name.ends_with(".svg") || name == "jan05-locked.puz") continue;
    SCOPED_TRACE(name);
    ScratchDir dir;
    write_file(dir / name, read_file(std::string(EXAMPLES) + "/" + name));
    const RunResult plain = run_kestrel({name, "plain.pdb"}, dir.path());
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--unlock"}, {"--key", "1234"}}) {
      std::vector<std::string> args = options;
      args.push_back(name);
      args.push_back("unlocked.pdb");
      const RunResult r = run_kestrel(args, dir.path());
      EXPECT_EQ(plain.status, r.status);
      EXPECT_EQ(plain.err, r.err);
      EXPECT_EQ(plain.out, r.out);
      EXPECT_EQ(read_file(dir / "plain.pdb"), read_file(dir / "unlocked.pdb"));
    }
  }
}

// The real locked sample opens with the key it is publicly known to open with, into words.
TEST(UnlockCli, TheLockedSampleOpens) {
  const std::string samples = SAMPLES;
  if (!file_exists(samples + "/puz/nyt_locked.puz")) GTEST_SKIP() << "no sample files at " << samples;
  const std::string path = samples + "/puz/nyt_locked.puz";
  ScratchDir dir;
  const RunResult plain = run_kestrel({path, dir / "plain.pdb"});
  ASSERT_EQ(0, plain.status);
  EXPECT_EQ("Puzzle is scrambled, no solutions available.\nRun kestrel --unlock to search for its key.\n", plain.err);
  const RunResult searched = run_kestrel({"--unlock", path, dir / "searched.pdb"});
  ASSERT_EQ(0, searched.status);
  EXPECT_EQ("Unlocked with key 7844.\n", searched.err);
  const RunResult keyed = run_kestrel({"--key", "7844", path, dir / "keyed.pdb"});
  ASSERT_EQ(0, keyed.status);
  EXPECT_EQ("Unlocked with key 7844.\n", keyed.err);
  const std::string db = read_file(dir / "searched.pdb");
  EXPECT_EQ(db, read_file(dir / "keyed.pdb"));

  // Everything but the solution is as the plain conversion has it; the solution holds the words.
  const std::size_t squares = 15 * 15;
  const std::string before = read_file(dir / "plain.pdb");
  ASSERT_EQ(before.size(), db.size());
  EXPECT_EQ(before.substr(0, 208 + squares), db.substr(0, 208 + squares));
  EXPECT_EQ(before.substr(208 + 2 * squares), db.substr(208 + 2 * squares));
  const std::string solution = db.substr(208 + squares, squares);
  EXPECT_EQ(std::string("PANDORASBOX\0SON", 15), solution.substr(0, 15));
  EXPECT_EQ("TALKLIKEAPIRATE", solution.substr(7 * 15, 15));
  const std::string puz = read_file(path);
  for (std::size_t i = 0; i < squares; ++i) {
    const bool letter = puz[52 + i] >= 'A' && puz[52 + i] <= 'Z';
    EXPECT_EQ(letter, solution[i] >= 'A' && solution[i] <= 'Z') << "square " << i;
  }
}

}  // namespace
