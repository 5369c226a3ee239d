// Helpers for tests that run the real kestrel program on files in a scratch directory.
#pragma once

#include <string>
#include <vector>

#include "text/messages.h"

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the program `exe` with `args` in the working directory `dir` ("" for the current one),
// standard input empty. With `unprivileged`, a test run as root runs the program as the user
// nobody, so that file permissions apply.
RunResult run_program(const char* exe, const std::vector<std::string>& args, const std::string& dir = "",
                      bool unprivileged = false);

// Runs kestrel, or kestrel-show.
RunResult run_kestrel(const std::vector<std::string>& args, const std::string& dir = "", bool unprivileged = false);
RunResult run_kestrel_show(const std::vector<std::string>& args, const std::string& dir = "");

// A fresh empty directory, removed with everything in it when the object goes away.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// What messages say, as the program prints them on standard error: each line, then the refusal,
// each followed by a line feed.
std::string stderr_text(const Messages& messages);

bool file_exists(const std::string& path);
std::string read_file(const std::string& path);
// The 88-byte prologue of a database named `name`, written out from the database layout by hand.
std::string prologue(const std::string& name);
void write_file(const std::string& path, const std::string& bytes);
// Names in `dir`, "." and ".." left out, sorted.
std::vector<std::string> list_dir(const std::string& dir);
