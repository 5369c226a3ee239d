#include "test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

RunResult run_kestrel(const std::vector<std::string>& args, const std::string& dir, bool unprivileged) {
  return run_program(KESTREL_EXE, args, dir, unprivileged);
}

RunResult run_kestrel_show(const std::vector<std::string>& args, const std::string& dir) {
  return run_program(KESTREL_SHOW_EXE, args, dir);
}

RunResult run_program(const char* exe, const std::vector<std::string>& args, const std::string& dir,
                      bool unprivileged) {
  ScratchDir capture;
  const std::string out_path = capture / "stdout";
  const std::string err_path = capture / "stderr";
  // The unprivileged user may not reach the program where it was built (a checkout under /root,
  // or in a directory only its owner may enter): it runs a copy in a directory anyone may enter.
  const bool drop_privileges = unprivileged && geteuid() == 0;
  ScratchDir program_dir;
  std::string program = exe;
  if (drop_privileges) {
    chmod(program_dir.path().c_str(), 0755);
    program = program_dir / std::filesystem::path(exe).filename().string();
    std::filesystem::copy_file(exe, program);
    std::filesystem::permissions(program, std::filesystem::perms(0755));
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || null < 0) _exit(127);
    dup2(null, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
    if (drop_privileges && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(127);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  RunResult result;
  int raw = 0;
  if (pid < 0 || waitpid(pid, &raw, 0) != pid) return result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

ScratchDir::ScratchDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kestrel-test-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Restore write permission that a test may have taken away, so the removal succeeds.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

bool file_exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> list_dir(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string prologue(const std::string& name) {
  using namespace std::string_literals;
  return name + std::string(32 - name.size(), '\0') + "\0\0\0\0\xAE\x44\xD1\x06\xAE\x44\xD1\x06"s +
         std::string(16, '\0') + "DATaXWrd" + std::string(8, '\0') +
         "\x00\x01\x00\x00\x00\x58\x40\x6F\x80\x00\x00\x00"s;
}

std::string stderr_text(const Messages& messages) {
  std::string text;
  for (const std::string& line : messages.lines) text += line + "\n";
  if (!messages.refusal.empty()) text += messages.refusal + "\n";
  return text;
}
