// JPZ files, plain and zipped, converted by the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jpz_builder.h"
#include "pdb/pdb_reader.h"
#include "test_support.h"
#include "zip_builder.h"

namespace {

// One XML document goes in plain, zipped and under an upper-case extension, so the databases may
// differ only by what the file's name gives them.
TEST(JpzCli, ConvertsPlainAndZippedFiles) {
  ScratchDir dir;
  const std::string xml = jpz_builder::tiny_jpz();
  write_file(dir / "tiny.jpz", xml);
  write_file(dir / "zipped.jpz", zip_builder::zip_one("tiny.xml", xml));
  write_file(dir / "paper.2026-06-19.XML", xml);
  for (const char* name : {"tiny.jpz", "zipped.jpz", "paper.2026-06-19.XML"}) {
    SCOPED_TRACE(name);
    // Only the input is named, so the program picks the output name: the base name up to the first
    // dot, as paper.2026-06-19.XML gives paper.pdb. The archive gives its own name, zipped.pdb,
    // not that of the tiny.xml inside it.
    const RunResult r = run_kestrel({name}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"paper.2026-06-19.XML", "paper.pdb", "tiny.jpz", "tiny.pdb",
                                                            "zipped.jpz", "zipped.pdb"}));
  const std::string plain = read_file(dir / "tiny.pdb");
  CrosswordDb db;
  std::string reason;
  ASSERT_TRUE(read_crossword_db(plain, db, reason)) << reason;
  EXPECT_EQ(db.title, "Tiny Cat");
  // The database's name is the output's base name; past it, the three are the same.
  EXPECT_EQ(read_file(dir / "zipped.pdb").substr(32), plain.substr(32));
  EXPECT_EQ(read_file(dir / "paper.pdb").substr(32), plain.substr(32));
}

TEST(JpzCli, WarnsOfBarsAndConverts) {
  ScratchDir dir;
  jpz_builder::JpzParts p;
  p.grid = "<grid width=\"3\" height=\"3\">" + jpz_builder::TINY_CELLS + "</grid>";
  // The first match is the A of CAT, since the C before it has a number after its solution. With
  // the bar, C stands alone, and one square is no word, so the clue for 1 across has no place.
  // Clue 1 down still has CAB.
  p.grid.replace(p.grid.find("solution=\"A\"/>"), 14, "solution=\"A\" left-bar=\"true\"/>");
  write_file(dir / "barred.jpz", jpz_builder::jpz_text(p));
  const RunResult r = run_kestrel({"barred.jpz"}, dir.path());
  EXPECT_EQ(r.status, 0);
  // The bar splits the across word the clue of its number was for.
  EXPECT_EQ(r.err,
            "Bars between squares cannot be shown on the handheld.\n"
            "1 clue could not be placed in the grid and was left out.\n");
  EXPECT_TRUE(file_exists(dir / "barred.pdb"));
}

// A refusal writes nothing and leaves an existing output as it was.
TEST(JpzCli, RefusalsLeaveTheOutputAlone) {
  ScratchDir dir;
  jpz_builder::JpzParts coded;
  coded.kind = "coded";
  write_file(dir / "coded.jpz", jpz_builder::jpz_text(coded));
  // A zip archive has its directory at the end. The first 100 bytes still begin like an archive
  // but have lost that end, so the refusal speaks of a broken archive and not of bad XML.
  write_file(dir / "broken.jpz", zip_builder::zip_one("a.xml", jpz_builder::tiny_jpz()).substr(0, 100));
  write_file(dir / "broken.pdb", "keep me");
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"coded.jpz", "This probably isn't a JPZ file: it holds a coded puzzle, not a crossword\n"},
      {"broken.jpz", "This probably isn't a JPZ file: its zip archive is broken\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = run_kestrel({c.name}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message);
  }
  // Checked after both runs: coded.jpz had no output beforehand and must not have gained one,
  // while broken.pdb was there and must keep its bytes.
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"broken.jpz", "broken.pdb", "coded.jpz"}));
  EXPECT_EQ(read_file(dir / "broken.pdb"), "keep me");
}

}  // namespace
