// kestrel-show --puz: each example and real sample is converted, written out as a binary puzzle
// file, and that file converted again. The second database has the first one's size, blocks,
// numbers, letters (or none), title and clue texts, and the file passes a reader of its own here
// that checks all four checksums as the format's description defines them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formats/grid_numbering.h"
#include "pdb/crossword_record.h"
#include "pdb/pdb_reader.h"
#include "show/clue_label.h"
#include "db_builder.h"
#include "samples_support.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The format's running checksum: a 16-bit sum rotated right by one bit before each byte is added.
std::uint16_t cksum(std::string_view bytes, std::uint16_t sum) {
  for (const unsigned char b : bytes) {
    sum = (sum & 1) ? static_cast<std::uint16_t>((sum >> 1) + 0x8000) : static_cast<std::uint16_t>(sum >> 1);
    sum = static_cast<std::uint16_t>(sum + b);
  }
  return sum;
}

unsigned word_at(std::string_view f, std::size_t i) {
  return static_cast<unsigned char>(f[i]) | (static_cast<unsigned char>(f[i + 1]) << 8);
}

// A binary puzzle file read the plain way, every checksum checked. Fails the test with the first
// thing that is wrong.
struct PuzFile {
  int width = 0;
  int height = 0;
  unsigned state = 0;
  std::string solution;
  std::string grid;
  std::string title;
  std::vector<std::string> clues;
  std::string notes;
};

void read_puz(std::string_view f, PuzFile& puz) {
  ASSERT_GE(f.size(), 52u);
  ASSERT_EQ(std::string_view("ACROSS&DOWN\0", 12), f.substr(2, 12));
  ASSERT_EQ(std::string_view("1.3\0", 4), f.substr(0x18, 4));
  EXPECT_EQ(0u, word_at(f, 0x1E));
  puz.width = static_cast<unsigned char>(f[0x2C]);
  puz.height = static_cast<unsigned char>(f[0x2D]);
  const unsigned clue_count = word_at(f, 0x2E);
  EXPECT_EQ(1u, word_at(f, 0x30));
  puz.state = word_at(f, 0x32);
  const std::size_t squares = static_cast<std::size_t>(puz.width) * puz.height;
  ASSERT_GE(f.size(), 52 + 2 * squares);
  puz.solution = f.substr(52, squares);
  puz.grid = f.substr(52 + squares, squares);
  std::size_t pos = 52 + 2 * squares;
  const auto next = [&](std::string& s) {
    const std::size_t nul = f.find('\0', pos);
    ASSERT_NE(std::string_view::npos, nul) << "string at " << pos << " has no NUL";
    s = f.substr(pos, nul - pos);
    pos = nul + 1;
  };
  std::string author;
  std::string copyright;
  next(puz.title);
  next(author);
  next(copyright);
  puz.clues.resize(clue_count);
  for (std::string& clue : puz.clues) next(clue);
  next(puz.notes);
  EXPECT_EQ(f.size(), pos) << "bytes after the notes";

  const std::uint16_t header = cksum(f.substr(0x2C, 8), 0);
  EXPECT_EQ(header, word_at(f, 0x0E)) << "header checksum";
  std::uint16_t text = 0;
  const auto with_nul = [](const std::string& s) { return s.empty() ? s : s + '\0'; };
  for (const std::string& s : {with_nul(puz.title), with_nul(author), with_nul(copyright)}) text = cksum(s, text);
  for (const std::string& clue : puz.clues) text = cksum(clue, text);
  text = cksum(with_nul(puz.notes), text);
  std::uint16_t global = cksum(puz.grid, cksum(puz.solution, header));
  for (const std::string& s : {with_nul(puz.title), with_nul(author), with_nul(copyright)}) global = cksum(s, global);
  for (const std::string& clue : puz.clues) global = cksum(clue, global);
  global = cksum(with_nul(puz.notes), global);
  EXPECT_EQ(global, word_at(f, 0)) << "global checksum";
  const std::uint16_t parts[4] = {header, cksum(puz.solution, 0), cksum(puz.grid, 0), text};
  const char* const mask = "ICHEATED";
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(mask[i] ^ (parts[i] & 0xFF), static_cast<unsigned char>(f[0x10 + i])) << "masked checksum " << i;
    EXPECT_EQ(mask[4 + i] ^ (parts[i] >> 8), static_cast<unsigned char>(f[0x14 + i])) << "masked checksum " << 4 + i;
  }
}

bool is_block(const CrosswordDb& db, std::size_t i) { return static_cast<unsigned char>(db.numbers[i]) == CELL_BLOCK; }

// The clue texts of a section by number, each without the label that names its own entry; the
// empty ones left out (a word without a clue is an empty clue in the file).
std::map<unsigned, std::string> clues_of(std::string_view section, char letter) {
  std::map<unsigned, std::string> clues;
  for_each_entry(section, [&](const ClueEntry& e) {
    const std::string_view text = clue_without_label(e.text, e.number, letter);
    if (!text.empty()) clues.emplace(e.number, text);
  });
  return clues;
}

// Letters A..Z as they are, any other white square blank.
std::string letters_of(const CrosswordDb& db) {
  std::string letters(db.solution);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (is_block(db, i) || letters[i] < 'A' || letters[i] > 'Z') letters[i] = ' ';
  }
  return letters;
}

const char* const NOT_USUAL =
    "Couldn't write file round.puz: clue numbers are not the usual numbering of the grid, which a binary "
    "puzzle cannot change\n";

const char* const BARRED = "Couldn't write file round.puz: the grid has bars, which a binary puzzle cannot hold\n";

// Whether the record's numbers are those a reader of the format gives its blocks.
bool numbered_as_usual(const CrosswordDb& db) {
  std::vector<unsigned char> grid(db.numbers.size(), 0);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (is_block(db, i)) grid[i] = CELL_BLOCK;
  }
  number_grid(grid, db.width, db.height);
  return std::string_view(reinterpret_cast<const char*>(grid.data()), grid.size()) == db.numbers;
}

TEST(PuzOut, EveryPuzzleGoesRoundThroughPuz) {
  int round_trips = 0;
  int refused = 0;
  for (const std::string& dir_name : ROUND_TRIP_FOLDERS) {
    if (!fs::is_directory(dir_name)) {
      std::cout << "[  SKIPPED ] no puzzles at " << dir_name << "\n";
      continue;
    }
    for (const fs::path& source : puzzles_in(dir_name)) {
      SCOPED_TRACE(source.string());
      ScratchDir dir;
      const RunResult first = run_kestrel({source.string(), dir / "first.pdb"});
      ASSERT_EQ(0, first.status) << first.err;
      const std::string first_file = read_file(dir / "first.pdb");
      CrosswordDb a;
      std::string reason;
      ASSERT_TRUE(read_crossword_db(first_file, a, reason)) << reason;
      const RunResult shown = run_kestrel_show({"first.pdb", "--puz", "round.puz"}, dir.path());
      if (!numbered_as_usual(a)) {
        // Numbers copied from the source that a reader of the format would not give, or bars.
        EXPECT_EQ(1, shown.status);
        EXPECT_TRUE(shown.err == NOT_USUAL || shown.err == BARRED) << shown.err;
        EXPECT_FALSE(file_exists(dir / "round.puz"));
        ++refused;
        continue;
      }
      ASSERT_EQ(0, shown.status) << shown.err;
      const std::string puz_bytes = read_file(dir / "round.puz");
      PuzFile puz;
      read_puz(puz_bytes, puz);
      const RunResult second = run_kestrel({"round.puz", "second.pdb"}, dir.path());
      ASSERT_EQ(0, second.status) << second.err;

      const std::string second_file = read_file(dir / "second.pdb");
      CrosswordDb b;
      ASSERT_TRUE(read_crossword_db(second_file, b, reason)) << reason;

      EXPECT_EQ(a.width, b.width);
      EXPECT_EQ(a.height, b.height);
      EXPECT_EQ(a.numbers, b.numbers);  // blocks and numbers
      const bool solution = letters_of(a).find_first_not_of(" ") != std::string::npos;
      EXPECT_EQ(solution ? 0u : 2u, puz.state);
      if (solution) {
        // A white square without a letter A..Z holds X in the file, as the format has no blank.
        std::string want = letters_of(a);
        for (std::size_t i = 0; i < want.size(); ++i) {
          if (!is_block(a, i) && want[i] == ' ') want[i] = 'X';
        }
        EXPECT_EQ(want, letters_of(b));
      } else {
        EXPECT_EQ(letters_of(b).find_first_not_of(" "), std::string::npos);
      }
      // The record's notes go into the file's notepad, which the importer says it does not keep.
      EXPECT_EQ(std::string(solution ? "" : "The puzzle gives no solution.\n") +
                    (a.notes.empty() ? "" : "The puzzle's notepad is not kept.\n"),
                second.err);
      EXPECT_EQ(a.title, b.title);
      EXPECT_EQ(clues_of(a.across_entries, 'A'), clues_of(b.across_entries, 'A'));
      EXPECT_EQ(clues_of(a.down_entries, 'D'), clues_of(b.down_entries, 'D'));
      ++round_trips;
    }
  }
  std::cout << round_trips << " round trips, " << refused << " refused for their numbers\n";
  EXPECT_LT(refused, round_trips);
  if (round_trips == 0) GTEST_SKIP() << "no puzzles found";
}

// A database of the given grid (row-major, '#' a block, ' ' a white square without a letter),
// numbers and clue entries, written as kestrel writes one.
std::string db_of(int width, int height, std::string_view squares, const std::vector<unsigned char>& numbers,
                  const std::vector<std::string>& across, const std::vector<std::string>& down) {
  std::vector<unsigned char> solution(squares.begin(), squares.end());
  for (unsigned char& b : solution) b = b == '#' ? 0 : b;
  std::string out;
  const RecordParts parts{"Grid", "Grid", "Some notes", width, height, numbers, solution};
  write_crossword_db(out, parts, [&](ClueStream& clues) {
    mark_across(clues);
    for (const std::string& e : across) put_entry(clues, e);
    mark_down(clues);
    for (const std::string& e : down) put_entry(clues, e);
    return true;
  });
  return out;
}

constexpr unsigned char B = CELL_BLOCK;

// The clues follow the format's order - by number, the across clue before the down one - each
// without its label, an empty one where the word has no entry; the texts follow the title, an
// empty author and copyright; the notes come last.
TEST(PuzOut, WritesTheFormatsLayout) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  const RunResult r = run_kestrel_show({"a.pdb", "--puz", "a.puz"}, dir.path());
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(0u, r.out.rfind("Title: Tiny\n", 0));
  const std::string f = read_file(dir / "a.puz");
  PuzFile puz;
  read_puz(f, puz);
  EXPECT_EQ(3, puz.width);
  EXPECT_EQ(2, puz.height);
  EXPECT_EQ(0u, puz.state);
  EXPECT_EQ("CATON.", puz.solution);
  EXPECT_EQ("-----.", puz.grid);
  EXPECT_EQ("Tiny", puz.title);
  EXPECT_EQ((std::vector<std::string>{"Feline", "Firm", "Article", "Upon"}), puz.clues);
  EXPECT_EQ("Tiny notes", puz.notes);
  const std::string_view texts("Tiny\0\0\0Feline\0Firm\0Article\0Upon\0Tiny notes\0", 43);
  EXPECT_EQ(texts, std::string_view(f).substr(64));

  // A word without an entry gets an empty clue; a label that is not the entry's own stays.
  write_file(dir / "b.pdb", db_of(3, 2, "CATON#", {1, 2, 0, 3, 0, B}, {"1 Feline"}, {"", "1D. Article"}));
  ASSERT_EQ(0, run_kestrel_show({"b.pdb", "--puz", "b.puz"}, dir.path()).status);
  read_puz(read_file(dir / "b.puz"), puz);
  EXPECT_EQ((std::vector<std::string>{"Feline", "", "1D. Article", ""}), puz.clues);
}

// A record without a solution gets X in every white square and the state "no solution given", and
// comes back blank with the binary importer's message for such a file.
TEST(PuzOut, ARecordWithoutSolutionComesBackBlank) {
  ScratchDir dir;
  write_file(dir / "a.pdb",
             db_of(3, 2, "     #", {1, 2, 0, 3, 0, B}, {"1A. Feline", "", "3A. Upon"}, {"1D. Firm", "2D. Article"}));
  ASSERT_EQ(0, run_kestrel_show({"a.pdb", "--puz", "a.puz"}, dir.path()).status);
  PuzFile puz;
  read_puz(read_file(dir / "a.puz"), puz);
  EXPECT_EQ(2u, puz.state);
  EXPECT_EQ("XXXXX.", puz.solution);
  // Read back: no solution, not a locked one; the options to unlock leave it as it is.
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--unlock"}, {"--key", "1234"}}) {
    std::vector<std::string> args = {"a.puz", "b.pdb"};
    args.insert(args.end(), options.begin(), options.end());
    const RunResult back = run_kestrel(args, dir.path());
    ASSERT_EQ(0, back.status);
    EXPECT_EQ("The puzzle gives no solution.\nThe puzzle's notepad is not kept.\n", back.err);
  }
  const RunResult shown = run_kestrel_show({"b.pdb"}, dir.path());
  EXPECT_NE(std::string::npos, shown.out.find("Solution: none\n")) << shown.out;
  EXPECT_NE(std::string::npos, shown.out.find("   1  1A. Feline\n")) << shown.out;
}

// What the format cannot hold is refused with one line, and nothing is written: an older file
// of that name stays, and so do the other outputs of the run.
TEST(PuzOut, RecordsTheFormatCannotHoldAreRefused) {
  ScratchDir dir;
  write_file(dir / "wide.pdb", db_of(256, 1, std::string(256, 'A'), std::vector<unsigned char>(256, 0), {}, {}));
  write_file(dir / "tall.pdb", db_of(1, 300, std::string(300, 'A'), std::vector<unsigned char>(300, 0), {}, {}));
  // The first square starts both words but has no number: numbers copied from a source.
  write_file(dir / "copied.pdb", db_of(3, 2, "CATON#", {0, 2, 0, 3, 0, B}, {}, {}));
  // A bar between B and C: the word CD starts where no block puts it.
  write_file(dir / "barred.pdb", db_of(4, 1, "ABCD", {1, 0, 2, 0}, {"1A. Ab", "2A. Cd"}, {}));
  // A source's label 7 on a square that starts no word, with a clue: not bars, another numbering.
  write_file(dir / "labelled.pdb", db_of(3, 2, "CATON#", {1, 2, 7, 3, 0, B}, {"1A. Feline"}, {"", "", "", "", "", "", "7D. Nowhere"}));
  write_file(dir / "out.puz", "older puzzle");
  struct Case {
    const char* db;
    const char* err;
  };
  const Case cases[] = {
      {"wide.pdb",
       "Couldn't write file out.puz: grid of 256 x 1 squares is wider or higher than the 255 of a binary puzzle\n"},
      {"tall.pdb",
       "Couldn't write file out.puz: grid of 1 x 300 squares is wider or higher than the 255 of a binary puzzle\n"},
      {"copied.pdb",
       "Couldn't write file out.puz: clue numbers are not the usual numbering of the grid, which a binary puzzle "
       "cannot change\n"},
      {"barred.pdb", "Couldn't write file out.puz: the grid has bars, which a binary puzzle cannot hold\n"},
      {"labelled.pdb",
       "Couldn't write file out.puz: clue numbers are not the usual numbering of the grid, which a binary puzzle "
       "cannot change\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    const RunResult r = run_kestrel_show({c.db, "--svg", "new.svg", "--puz", "out.puz"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("older puzzle", read_file(dir / "out.puz"));
    EXPECT_FALSE(file_exists(dir / "new.svg"));
  }
  EXPECT_EQ((std::vector<std::string>{"barred.pdb", "copied.pdb", "labelled.pdb", "out.puz", "tall.pdb", "wide.pdb"}),
            list_dir(dir.path()));

  // One file named for two outputs is a usage error.
  const RunResult twice = run_kestrel_show({"copied.pdb", "--ipuz", "out.puz", "--puz", "./out.puz"}, dir.path());
  EXPECT_EQ(2, twice.status);
  EXPECT_EQ("older puzzle", read_file(dir / "out.puz"));
}

}  // namespace
