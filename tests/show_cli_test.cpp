// The kestrel-show program: its command line, its messages for files it cannot show, and the SVG
// picture it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "db_builder.h"
#include "test_support.h"

namespace {

// Ends with its own newline because the usage tests compare standard error to the last byte, as
// the fault line, a newline and this text.
const char* const USAGE = "Usage: kestrel-show FILE.pdb [--json] [--svg OUT.svg] [--ipuz OUT.ipuz] [--puz OUT.puz]\n";

TEST(ShowCli, UsageErrorsPrintOneLineAndExitTwo) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  struct Case {
    std::vector<std::string> args;
    std::string wrong;  // the line before the usage line
  };
  const Case cases[] = {
      {{}, "No database named"},
      {{"--svg", "out.svg"}, "No database named"},
      {{"a.pdb", "--svg"}, "--svg needs a file name"},
      {{"--puz"}, "--puz needs a file name"},
      {{"a.pdb", "a.pdb"}, "More than one database: a.pdb and a.pdb"},
      {{"a.pdb", "-x"}, "Unknown option -x"},
      {{"-x", "--help"}, "Unknown option -x"},  // the first from the left decides
      {{"a.pdb", "--svg", "1.svg", "--svg", "2.svg"}, "--svg is given twice"},
      {{"a.pdb", "--ipuz", "1.ipuz", "--puz", "1.ipuz"}, "--ipuz and --puz name the same file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrong);
    const RunResult r = run_kestrel_show(c.args, dir.path());
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(c.wrong + "\n" + USAGE, r.err);
    EXPECT_EQ("", r.out);
  }
  EXPECT_EQ(std::vector<std::string>{"a.pdb"}, list_dir(dir.path()));
}

TEST(ShowCli, HelpGoesToStandardOutput) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"}, {"--help"}, {"a.pdb", "--help", "-x"}}) {
    SCOPED_TRACE(args.back());
    const RunResult r = run_kestrel_show(args);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(0u, r.out.rfind(USAGE, 0));
    EXPECT_EQ("", r.err);
  }
}

TEST(ShowCli, OptionsMayFollowOrPrecedeTheFile) {
  ScratchDir dir;
  // The name starts with a dash, so it reaches the program as a file only behind "--"; without
  // that it would be taken for an option, as -x is in the usage cases.
  write_file(dir / "-odd.pdb", hand_made_db());
  const RunResult r = run_kestrel_show({"--svg", "p.svg", "--", "-odd.pdb"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.rfind("Title: Tiny\n", 0));
  EXPECT_TRUE(file_exists(dir / "p.svg"));
}

// --json prints the JSON view in place of the text view, wherever it stands, with --svg or not.
TEST(ShowCli, JsonTakesThePlaceOfTheTextView) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  const std::vector<std::string> cases[] = {
      {"--json", "a.pdb"},
      {"a.pdb", "--json"},
      {"--json", "a.pdb", "--svg", "p.svg"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    const RunResult r = run_kestrel_show(args, dir.path());
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    // The members are compared as raw text, so their order (title, notes, width) and the lack of
    // spaces are part of what is checked.
    EXPECT_EQ(0u, r.out.rfind("{\"title\":\"Tiny\",\"notes\":\"Tiny notes\",\"width\":3,", 0));
    // The first closing brace followed by a newline must be the last two bytes, so nothing, such
    // as the text view, comes after the JSON object.
    EXPECT_EQ(r.out.size() - 2, r.out.find("}\n"));
  }
  EXPECT_TRUE(file_exists(dir / "p.svg"));
}

TEST(ShowCli, UnreadableFilesAreNamed) {
  ScratchDir dir;
  // A folder exists under its name but cannot be read as a file, and it must get the same message
  // as a missing one.
  mkdir((dir / "folder").c_str(), 0755);
  // Larger than any database kestrel writes: refused from its size, without being read.
  write_file(dir / "huge.pdb", "");
  // Grows the empty file to 67,108,865 bytes, one more than 64 MiB, without writing any data from
  // the test.
  ASSERT_EQ(0, truncate((dir / "huge.pdb").c_str(), 64 * 1024 * 1024 + 1));
  struct Case {
    const char* file;
    const char* err;
  };
  const Case cases[] = {
      {"missing.pdb", "Couldn't open file missing.pdb\n"},
      {"folder", "Couldn't open file folder\n"},
      {"huge.pdb", "File too large: huge.pdb\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A picture is asked for in each case so that the check below can show that a failed read
    // leaves none behind.
    const RunResult r = run_kestrel_show({c.file, "--svg", "grid.svg"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("", r.out);
    EXPECT_FALSE(file_exists(dir / "grid.svg"));
  }
}

TEST(ShowCli, MalformedDatabasesGetOneLineNamingTheFault) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* err;
  };
  // Each entry damages one place of a good database whose end marker is its last byte, at offset
  // 271. Byte 77 is the low byte of the record count, 81 that of the record offset, 92 starts the
  // 32-byte title field and 207 is the low byte of the height. With height 40, three layers of 3 x
  // 40 squares need 360 bytes, while 272 - 208 = 64 are there. Overwriting the down marker at 248
  // makes the reader meet the end marker first.
  const Case cases[] = {
      {"a text file", [](std::string& f) { f = "USA Today\n"; },
       "bad.pdb: file is 10 bytes, shorter than the 88-byte database header\n"},
      {"another database type", [](std::string& f) { f.replace(60, 8, "TEXtREAd"); },
       "bad.pdb: not a crossword database (type \"TEXt\" creator \"REAd\", not \"DATa\" \"XWrd\")\n"},
      {"two records", [](std::string& f) { f[77] = 2; }, "bad.pdb: database holds 2 records, not 1\n"},
      {"record elsewhere", [](std::string& f) { f[81] = 96; }, "bad.pdb: record starts at offset 96, not 88\n"},
      {"title without NUL", [](std::string& f) { f.replace(92, 32, std::string(32, 'T')); },
       "bad.pdb: title field has no terminating NUL\n"},
      {"grid larger than the record", [](std::string& f) { f[207] = 40; },
       "bad.pdb: grid of 3 x 40 squares needs 360 bytes, but only 64 follow the record head\n"},
      {"no down marker", [](std::string& f) { f[248] = 'x'; },
       "bad.pdb: end marker 255 at offset 271 comes before the down marker 254\n"},
      {"no end marker", [](std::string& f) { f.pop_back(); }, "bad.pdb: clue stream ends without the end marker 255\n"},
      {"bytes after the end", [](std::string& f) { f += "junk"; },
       "bad.pdb: 4 bytes follow the end marker 255 at offset 271\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    // A fresh copy for each case, so damages never add up and the message belongs to one fault.
    std::string file = hand_made_db();
    c.damage(file);
    write_file(dir / "bad.pdb", file);
    // The picture run and the JSON run must fail alike, with the same line and nothing on standard
    // output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"bad.pdb", "--svg", "grid.svg"}, std::vector<std::string>{"--json", "bad.pdb"}}) {
      const RunResult r = run_kestrel_show(args, dir.path());
      EXPECT_EQ(1, r.status);
      EXPECT_EQ(c.err, r.err);
      EXPECT_EQ("", r.out);
      EXPECT_EQ(std::vector<std::string>{"bad.pdb"}, list_dir(dir.path()));
    }
  }
}

// A database cut at any length: never a crash, always one line and status 1, nothing written.
TEST(ShowCli, EveryTruncationIsRefusedWithOneLine) {
  const std::string good = hand_made_db();
  ScratchDir dir;
  // Stops one short of the full size, since the whole file is valid and would succeed. Length 0,
  // an empty file, is included.
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    write_file(dir / "cut.pdb", good.substr(0, n));
    const RunResult r = run_kestrel_show({"cut.pdb", "--svg", "grid.svg"}, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(0u, r.err.rfind("cut.pdb: ", 0));
    // The first newline is the last byte, so there is exactly one line. On empty text both sides
    // would be npos and agree; the prefix check above rules that out.
    EXPECT_EQ(r.err.size() - 1, r.err.find('\n'));
    EXPECT_EQ("", r.out);
  }
  EXPECT_EQ(std::vector<std::string>{"cut.pdb"}, list_dir(dir.path()));
}

TEST(ShowCli, ThePictureReplacesAnOlderFileWhole) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  // Far longer than the new picture, so writing over it without cutting it would leave x's behind
  // the closing tag.
  write_file(dir / "grid.svg", std::string(10000, 'x'));
  const RunResult r = run_kestrel_show({"a.pdb", "--svg", "grid.svg"}, dir.path());
  EXPECT_EQ(0, r.status);
  const std::string svg = read_file(dir / "grid.svg");
  EXPECT_EQ(0u, svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0));
  EXPECT_EQ(svg.size() - 7, svg.find("</svg>\n"));
  // The exact listing also shows that no temporary file stays behind.
  EXPECT_EQ((std::vector<std::string>{"a.pdb", "grid.svg"}), list_dir(dir.path()));
}

TEST(ShowCli, APictureThatCannotBeWrittenFailsTheRunAndKeepsOlderFiles) {
  ScratchDir dir;
  const std::string db = hand_made_db();
  write_file(dir / "a.pdb", db);
  write_file(dir / "old.svg", "older picture");
  mkdir((dir / "folder").c_str(), 0755);
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  // The messages separate two stages: a folder, the input database itself or a missing parent
  // folder fails at opening, while /dev/full opens but refuses the data, so it fails at writing.
  const Case cases[] = {
      {{"a.pdb", "--svg", "folder"}, "Couldn't open file folder for write\n"},
      {{"a.pdb", "--svg", "a.pdb"}, "Couldn't open file a.pdb for write\n"},
      {{"a.pdb", "--svg", "no/such/dir.svg"}, "Couldn't open file no/such/dir.svg for write\n"},
      {{"a.pdb", "--svg", "/dev/full"}, "Couldn't write file /dev/full\n"},
      {{"a.pdb", "--svg", ""}, "Couldn't open file  for write\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const RunResult r = run_kestrel_show(c.args, dir.path());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ("", r.out);
  }
  // One case names the input as its own output, so its bytes are compared too.
  EXPECT_EQ(db, read_file(dir / "a.pdb"));
  EXPECT_EQ("older picture", read_file(dir / "old.svg"));
  EXPECT_EQ((std::vector<std::string>{"a.pdb", "folder", "old.svg"}), list_dir(dir.path()));
  EXPECT_TRUE(list_dir(dir / "folder").empty());
}

// Standard output goes before any file is put in place: when it fails, every named file is as it
// was, the older ones and the new ones alike.
TEST(ShowCli, AFailingStandardOutputLeavesEveryFileAsItWas) {
  ScratchDir dir;
  write_file(dir / "a.pdb", hand_made_db());
  write_file(dir / "old.svg", "older picture");
  for (const char* view : {"", "--json"}) {
    SCOPED_TRACE(view);
    // A shell is used because standard output must go to /dev/full, where each write fails for
    // lack of space. Standard error goes to the file err in the same folder, which is why the
    // listing below includes it.
    const std::string command = "cd '" + dir.path() + "' && '" KESTREL_SHOW_EXE "' a.pdb " + view +
                                " --svg old.svg --ipuz new.ipuz --puz new.puz >/dev/full 2>err";
    // system returns a wait status, not an exit code, so it is unpacked before it is compared.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status));
    EXPECT_EQ("Couldn't write standard output\n", read_file(dir / "err"));
    EXPECT_EQ("older picture", read_file(dir / "old.svg"));
    EXPECT_EQ((std::vector<std::string>{"a.pdb", "err", "old.svg"}), list_dir(dir.path()));
  }
}

// A file-size limit (ulimit -f) fails the picture's write as a full disk would: no signal ends
// the run, and the older picture and the directory are as they were.
TEST(ShowCli, AFileSizeLimitFailsThePictureAndKeepsTheOlderOne) {
  ScratchDir dir;
  // The conversion runs before the limit is set; the limit holds only in the shell started below
  // and in the program that shell turns into through exec.
  ASSERT_EQ(0, run_kestrel({std::string(EXAMPLES) + "/jan05.puz", dir / "jan05.pdb"}).status);
  write_file(dir / "old.svg", "older picture");
  // The picture of the 4 x 4 grid is near 2 KiB, past one block of the limit (512 or 1024 bytes).
  const RunResult r = run_program(
      "/bin/sh", {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", KESTREL_SHOW_EXE, "jan05.pdb", "--svg", "old.svg"},
      dir.path());
  // By default SIGXFSZ ends a process that writes past the limit. A plain exit status of 1 with a
  // message shows that the write returned an error instead.
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("Couldn't write file old.svg\n", r.err);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("older picture", read_file(dir / "old.svg"));
  EXPECT_EQ((std::vector<std::string>{"jan05.pdb", "old.svg"}), list_dir(dir.path()));
}

}  // namespace
