#include <gtest/gtest.h>

#include <cstdio>

#include "importers/classic/import_puz.h"
#include "puz_builder.h"
#include "test_support.h"

namespace {

std::string converted_puz(const std::string& puz) {
  std::string out;
  Messages messages;
  import_puz(puz, out, messages);
  return out;
}

const char* const BANNER =
    "Kestrel 1.0 - crossword puzzle converter for Palm OS handhelds\n"
    "Converts a crossword puzzle file into a Palm OS database; kestrel --formats lists the formats it reads.\n"
    "Usage: kestrel [--unlock | --key NNNN] filename [output-file-path]\n";

// The same banner is an error here, on standard error with status 1; when asked for as help it
// goes to standard output with status 0.
TEST(Cli, WithoutFileNamePrintsBannerAndFails) {
  ScratchDir dir;
  const RunResult r = run_kestrel({}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(BANNER, r.err);
  EXPECT_EQ("", r.out);
  EXPECT_TRUE(list_dir(dir.path()).empty());
}

TEST(Cli, HelpPrintsBannerOnStandardOutput) {
  for (const char* flag : {"-h", "--help"}) {
    SCOPED_TRACE(flag);
    const RunResult r = run_kestrel({flag});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(BANNER, r.out);
    EXPECT_EQ("", r.err);
  }
}

// Help, the version and the list of formats count wherever they stand before "--"; an argument
// that starts with '-' and is no option is refused before anything is read. The first of them
// from the left decides.
TEST(Cli, OptionsAnywhereAndUnknownOnesRefused) {
  const std::string unknown_o = "Unknown option -o. Usage: kestrel [--unlock | --key NNNN] filename [output-file-path]\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out_starts;  // the start of standard output
    std::string err;
  };
  const std::string version = std::string("kestrel ") + KESTREL_VERSION + "\n";
  const Case cases[] = {
      {{"jan05.puz", "--help"}, 0, BANNER, ""},
      {{"jan05.puz", "out.pdb", "-h"}, 0, BANNER, ""},
      {{"jan05.puz", "--version"}, 0, version.c_str(), ""},
      {{"jan05.puz", "--formats"}, 0, "USA Today text export: ", ""},
      {{"jan05.puz", "-o", "x.pdb"}, 1, "", unknown_o},
      {{"-o", "--help"}, 1, "", unknown_o},
      {{"--help", "-o"}, 0, BANNER, ""},
      {{"--key", "--help", "jan05.puz"}, 1, "", "A key is four digits, such as 7844.\n"},  // the key's own argument
      {{"--unlock", "--Help", "jan05.puz"}, 1, "", "Unknown option --Help. Usage: kestrel [--unlock | --key NNNN] filename [output-file-path]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ScratchDir dir;
    write_file(dir / "jan05.puz", make_puz(three_by_three_puz()));
    const RunResult r = run_kestrel(c.args, dir.path());
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(0u, r.out.rfind(c.out_starts, 0)) << r.out;
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(std::vector<std::string>{"jan05.puz"}, list_dir(dir.path()));
  }
  // The list of formats: one line per format, its name, what recognises it and its title.
  const RunResult formats = run_kestrel({"--formats"});
  EXPECT_NE(std::string::npos, formats.out.find("\nXWord Info crossword JSON: the last extension json and grid with size "
                                                "members; title: title, else the file name\n"));
}

// "-" as the output writes the database to standard output; "-" as the input is a file's name,
// and "--" lets a name start with '-'.
TEST(Cli, ADashIsStandardOutputOrAName) {
  ScratchDir dir;
  const std::string puz = make_puz(three_by_three_puz());
  write_file(dir / "jan05.puz", puz);
  write_file(dir / "-", puz);
  write_file(dir / "-x.puz", puz);
  const RunResult to_stdout = run_kestrel({"jan05.puz", "-"}, dir.path());
  EXPECT_EQ(0, to_stdout.status);
  EXPECT_EQ(converted_puz(puz), to_stdout.out);
  EXPECT_EQ("", to_stdout.err);
  EXPECT_EQ(0, run_kestrel({"-", "dash.pdb"}, dir.path()).status);
  EXPECT_EQ(converted_puz(puz), read_file(dir / "dash.pdb"));
  EXPECT_EQ(0, run_kestrel({"--", "-x.puz"}, dir.path()).status);
  EXPECT_EQ(converted_puz(puz), read_file(dir / "-x.pdb"));
  EXPECT_EQ((std::vector<std::string>{"-", "-x.pdb", "-x.puz", "dash.pdb", "jan05.puz"}), list_dir(dir.path()));

  // A USA Today export's title goes to standard error when the database takes standard output.
  write_file(dir / "tiny.txt", "USA Today Crossword \"Tiny\"\n2,1\n1,0\nA,B\nA,1,Clue\n");
  const RunResult usatoday = run_kestrel({"tiny.txt", "-"}, dir.path());
  EXPECT_EQ(0, usatoday.status) << usatoday.err;
  EXPECT_EQ("Tiny\n", usatoday.err);
  EXPECT_EQ(0u, usatoday.out.rfind("Tiny", 0));
}

// The version is the project's, three numbers; nothing but the line is printed.
TEST(Cli, VersionPrintsTheProjectVersion) {
  unsigned major = 0, minor = 0, patch = 0;
  char more = 0;
  // The final %c would catch a byte after the third number: "1.2.3" gives 3 conversions, but
  // "1.2.3x" gives 4 and fails.
  EXPECT_EQ(3, std::sscanf(KESTREL_VERSION, "%u.%u.%u%c", &major, &minor, &patch, &more)) << KESTREL_VERSION;
  const struct {
    RunResult run;
    std::string program;
  } cases[] = {{run_kestrel({"--version"}), "kestrel"}, {run_kestrel_show({"--version"}), "kestrel-show"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(0, c.run.status);
    EXPECT_EQ(c.program + " " + KESTREL_VERSION + "\n", c.run.out);
    EXPECT_EQ("", c.run.err);
  }
}

}  // namespace

#include <sys/stat.h>
#include <unistd.h>

#include "importers/classic/import_puz.h"
#include "puz_builder.h"

namespace {

const std::string PUZ = make_puz(three_by_three_puz());

// The expected database for `puz`, made by calling the importer directly. Its messages are
// dropped, and a refusal would show up as a mismatch in the caller.
std::string converted(const std::string& puz) {
  std::string out;
  Messages messages;
  import_puz(puz, out, messages);
  return out;
}

// The output name is the input's file name cut at its first dot, not counting a leading one, plus
// ".pdb": "jan05.v2.puz" gives "jan05.pdb" and ".hidden.puz" gives ".hidden.pdb". Dots in
// directory names do not count, and the output lands beside the input even when the working
// directory is elsewhere.
TEST(Cli, ConvertsNextToTheInputByDefault) {
  struct Case {
    const char* input;  // created under the scratch directory
    const char* arg;    // as typed, from the working directory
    // Empty for the scratch directory itself.
    const char* cwd;    // working directory under the scratch directory
    const char* output;
  };
  const Case cases[] = {
      {"jan05.puz", "jan05.puz", "", "jan05.pdb"},
      {"jan05.v2.puz", "jan05.v2.puz", "", "jan05.pdb"},
      {".hidden.puz", ".hidden.puz", "", ".hidden.pdb"},
      {"a.b/puzzle", "a.b/puzzle", "", "a.b/puzzle.pdb"},
      {"dir/jan05.puz", "../dir/jan05.puz", "work", "dir/jan05.pdb"},
      {"jan05.puz", "./jan05.puz", "", "jan05.pdb"},
      {"jan05.", "jan05.", "", "jan05.pdb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    ScratchDir dir;
    mkdir((dir / "a.b").c_str(), 0755);
    mkdir((dir / "dir").c_str(), 0755);
    mkdir((dir / "work").c_str(), 0755);
    write_file(dir / c.input, PUZ);
    const RunResult r = run_kestrel({c.arg}, dir / c.cwd);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    EXPECT_EQ(converted(PUZ), read_file(dir / c.output));
  }
}

TEST(Cli, WritesTheNamedOutputAndIgnoresFurtherArguments) {
  ScratchDir dir;
  write_file(dir / "in.puz", PUZ);
  const RunResult r = run_kestrel({"in.puz", "out.db", "extra", "more"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(converted(PUZ), read_file(dir / "out.db"));
  EXPECT_EQ((std::vector<std::string>{"in.puz", "out.db"}), list_dir(dir.path()));
}

// Each failure is one message and exit status 1, and leaves the output path as it was: absent
// stays absent, an existing file keeps its bytes, and no temporary file is left behind.
TEST(Cli, FailuresLeaveTheOutputAsItWas) {
  // What must be arranged on disk, or around the process, to provoke the failure; PLAIN needs just
  // the input file, if there is one.
  enum Setup { PLAIN, UNREADABLE, READ_ERROR, INPUT_IS_DIRECTORY, READ_ONLY_DIRECTORY, FILE_SIZE_LIMIT };
  struct Case {
    const char* name;
    std::string input_name;
    // An empty input means that no file is created, which is how the missing file, the directory
    // and the failing read are set up.
    std::string input;  // written unless empty
    std::string output;
    std::string err;
    Setup setup = PLAIN;
  };
  PuzContents wide = three_by_three_puz();
  wide.width = 31;
  // One byte over 16 MiB; the test of an input of exactly 16 MiB holds the other side of the
  // limit.
  const std::string big = PUZ + std::string(16 * 1024 * 1024 + 1 - PUZ.size(), 'x');
  // Two size bytes, 14 zero bytes and six grid bytes for 3 x 2 squares, 22 in all. The truncated
  // case keeps 20 and so ends two squares short.
  const std::string cwe = std::string("\3\2", 2) + std::string(14, '\0') + "CATON#";
  // A database of more than 2 KiB, past a limit of one block (512 or 1024 bytes, by shell).
  PuzContents long_clue = three_by_three_puz();
  long_clue.strings.back() = std::string(2048, 'a');
  const Case cases[] = {
      {"missing input", "gone.puz", "", "out.pdb", "Couldn't open file gone.puz\n"},
      {"input is a directory", "d.puz", "", "out.pdb", "Couldn't open file d.puz\n", INPUT_IS_DIRECTORY},
      {"unreadable input", "locked.puz", PUZ, "out.pdb", "Couldn't open file locked.puz\n", UNREADABLE},
      {"read error", "mem.cwe", "", "out.pdb", "Couldn't read file mem.cwe\n", READ_ERROR},
      {"short file", "short.puz", std::string(19, 'U'), "out.pdb", "Read failed\nUnrecognized file type 0.\n"},
      {"unknown content", "what.puz", std::string(100, 'w'), "out.pdb", "Unrecognized file type 0.\n"},
      {"binary puzzle refused", "wide.puz", make_puz(wide), "out.pdb", "This probably isn't a NYT file. Aborting\n"},
      {"CWE refused", "wide.cwe", "\x33" + cwe.substr(1), "out.pdb", "This probably isn't a CWE file. Aborting\n"},
      {"USA Today refused", "wide.txt", "USA Today crossword\n101,1\n", "out.pdb", "Puzzle size out of range. Aborting\n"},
      {"Times page refused", "page.htm", "<HTML>a page</HTML>\n", "out.pdb",
       "This probably isn't a London Times file. Aborting\n"},
      {"binary puzzle truncated", "cut.puz", PUZ.substr(0, 60), "out.pdb", "File ends inside the grid. Aborting\n"},
      {"CWE truncated", "cut.cwe", cwe.substr(0, 20), "out.pdb", "File ends inside the grid. Aborting\n"},
      {"USA Today truncated", "cut.txt", "USA Today crossword\n1,1\n1\n", "out.pdb", "File ends inside the grid. Aborting\n"},
      {"too large", "big.puz", big, "out.pdb", "File too large: big.puz\n"},
      {"output directory not writable", "in.puz", PUZ, "ro/out.pdb", "Couldn't open file ro/out.pdb for write\n",
       READ_ONLY_DIRECTORY},
      {"output in a missing directory", "in.puz", PUZ, "nodir/out.pdb", "Couldn't open file nodir/out.pdb for write\n"},
      {"output is the input", "in.puz", PUZ, "in.puz", "Couldn't open file in.puz for write\n"},
      {"output is a directory", "in.puz", PUZ, "sub", "Couldn't open file sub for write\n"},
      {"output is empty", "in.puz", PUZ, "", "Couldn't open file  for write\n"},
      {"writes fail", "in.puz", PUZ, "/dev/full", "Couldn't write file /dev/full\n"},
      {"file-size limit", "in.puz", make_puz(long_clue), "out.pdb", "Couldn't write file out.pdb\n", FILE_SIZE_LIMIT},
  };
  for (const Case& c : cases) {
    for (bool existing : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", existing output" : ", no output"));
      ScratchDir dir;
      chmod(dir.path().c_str(), 0755);
      mkdir((dir / "sub").c_str(), 0755);
      mkdir((dir / "ro").c_str(), 0755);
      if (!c.input.empty()) write_file(dir / c.input_name, c.input);
      if (c.setup == INPUT_IS_DIRECTORY) mkdir((dir / c.input_name).c_str(), 0755);
      if (c.setup == UNREADABLE) chmod((dir / c.input_name).c_str(), 0);
      if (c.setup == READ_ERROR) {
        // On Linux this file opens, but reading it from offset 0 fails because nothing is mapped
        // at that address, so the error comes from the read and not from the open.
        ASSERT_EQ(0, symlink("/proc/self/mem", (dir / c.input_name).c_str()));
      }
      // Only plain files in the scratch directory (or under ro/) can already exist.
      const bool can_exist = c.output != c.input_name && c.output.rfind("/dev/", 0) != 0 && c.output != "sub" &&
                             !c.output.empty() && c.output.rfind("nodir/", 0) != 0;
      // For the remaining outputs the second round repeats the first, as a plain file cannot be
      // placed there or would overwrite the input.
      if (existing && can_exist) write_file(dir / c.output, "precious");
      // Must follow the write above, which may create a file under ro/.
      if (c.setup == READ_ONLY_DIRECTORY) chmod((dir / "ro").c_str(), 0555);
      // Taken after the whole setup, so that a difference later can come only from the run.
      const std::vector<std::string> before = list_dir(dir.path());
      const std::vector<std::string> before_ro = list_dir(dir / "ro");

      // The shell sets the limit for itself and then execs the program, which inherits it. The
      // program path arrives as $0 and the file names as "$@", so the status and messages are the
      // program's own.
      const RunResult r =
          c.setup == FILE_SIZE_LIMIT
              ? run_program("/bin/sh", {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", KESTREL_EXE, c.input_name, c.output},
                            dir.path())
              : run_kestrel({c.input_name, c.output}, dir.path(), c.setup != PLAIN);
      EXPECT_EQ(1, r.status);
      EXPECT_EQ(c.err, r.err);
      EXPECT_EQ(before, list_dir(dir.path()));
      EXPECT_EQ(before_ro, list_dir(dir / "ro"));
      if (existing && can_exist) {
        EXPECT_EQ("precious", read_file(dir / c.output));
      }
      if (!c.input.empty()) {
        // The unreadable case took all permissions away; they are restored before the test reads
        // the file back. The comparison matters most where the output path names the input itself.
        chmod((dir / c.input_name).c_str(), 0644);
        EXPECT_EQ(c.input, read_file(dir / c.input_name));
      }
      // Without write permission on the directory, a file inside it could not be removed
      // afterwards.
      chmod((dir / "ro").c_str(), 0755);
    }
  }
}

TEST(Cli, AcceptsAnInputOfExactly16MiB) {
  ScratchDir dir;
  const std::string exact = PUZ + std::string(16 * 1024 * 1024 - PUZ.size(), 'x');
  write_file(dir / "big.puz", exact);
  const RunResult r = run_kestrel({"big.puz"}, dir.path());
  EXPECT_EQ(0, r.status);
  // The padding after the puzzle adds nothing to the database, so the result equals that of the
  // unpadded file.
  EXPECT_EQ(converted(PUZ), read_file(dir / "big.pdb"));
}

TEST(Cli, ReplacesAnExistingFileKeepingItsMode) {
  ScratchDir dir;
  write_file(dir / "in.puz", PUZ);
  write_file(dir / "in.pdb", "old database");
  // A mode unlike the 0644 that a new file gets under the common umask of 022, so losing the old
  // mode would show.
  chmod((dir / "in.pdb").c_str(), 0640);
  EXPECT_EQ(0, run_kestrel({"in.puz"}, dir.path()).status);
  EXPECT_EQ(converted(PUZ), read_file(dir / "in.pdb"));
  struct stat info {};
  ASSERT_EQ(0, stat((dir / "in.pdb").c_str(), &info));
  // The mask drops the file type bits and keeps the permission bits with the set-id and sticky
  // bits.
  EXPECT_EQ(0640u, info.st_mode & 07777);
  EXPECT_EQ((std::vector<std::string>{"in.pdb", "in.puz"}), list_dir(dir.path()));
}

TEST(Cli, FollowsASymbolicLinkAndKeepsIt) {
  ScratchDir dir;
  mkdir((dir / "real").c_str(), 0755);
  write_file(dir / "in.puz", PUZ);
  write_file(dir / "real/target.pdb", "old");
  ASSERT_EQ(0, symlink("real/target.pdb", (dir / "link.pdb").c_str()));
  EXPECT_EQ(0, run_kestrel({"in.puz", "link.pdb"}, dir.path()).status);
  char buf[64] = {};
  // readlink adds no terminating NUL; the zeroed buffer and the size one short of it guarantee
  // one.
  ASSERT_GT(readlink((dir / "link.pdb").c_str(), buf, sizeof buf - 1), 0);
  EXPECT_STREQ("real/target.pdb", buf);
  EXPECT_EQ(converted(PUZ), read_file(dir / "real/target.pdb"));
  // The target is alone in its directory, so writing through the link left no temporary file
  // beside it.
  EXPECT_EQ((std::vector<std::string>{"target.pdb"}), list_dir(dir / "real"));

  // A link that leads nowhere is not written through.
  ASSERT_EQ(0, symlink("real/absent.pdb", (dir / "dangling.pdb").c_str()));
  const RunResult r = run_kestrel({"in.puz", "dangling.pdb"}, dir.path());
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("Couldn't open file dangling.pdb for write\n", r.err);
  // The refused run must not have created the file that the link points to.
  EXPECT_FALSE(file_exists(dir / "real/absent.pdb"));
}

TEST(Cli, WritesDevicesDirectly) {
  ScratchDir dir;
  write_file(dir / "in.puz", PUZ);
  // Standard output goes to a capture file: the database fills it.
  RunResult r = run_kestrel({"in.puz", "/dev/stdout"}, dir.path());
  EXPECT_EQ(0, r.status);
  // An exact match means that the program prints nothing of its own among the database bytes.
  EXPECT_EQ(converted(PUZ), r.out);
  r = run_kestrel({"in.puz", "/dev/null"}, dir.path());
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
}

}  // namespace
