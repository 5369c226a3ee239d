#include "io/output_file.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Termination signals wait while a temporary file exists, so an interrupted run never leaves one
// behind; they are delivered as soon as the temporary file has been renamed or removed.
static void block_signals(OutputFile& output) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
  output.signals_blocked = sigprocmask(SIG_BLOCK, &set, &output.saved_signals) == 0;
}

static void restore_signals(OutputFile& output) {
  if (output.signals_blocked) sigprocmask(SIG_SETMASK, &output.saved_signals, nullptr);
  output.signals_blocked = false;
}

static void remove_temp(OutputFile& output) {
  output.fd.reset();
  if (!output.temp_path.empty()) ::unlink(output.temp_path.c_str());
  output.temp_path.clear();
  restore_signals(output);
}

OutputFile::~OutputFile() { remove_temp(*this); }

static std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string next_temp_name(std::uint64_t& state) {
  // A 64-bit linear congruential step (Knuth's MMIX constants); its top 32 bits name the file.
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  char name[32];
  std::snprintf(name, sizeof name, ".kestrel-%08" PRIx32 ".tmp", static_cast<std::uint32_t>(state >> 32));
  return name;
}

// Creates a new file with a fresh name in `dir`, mode 0666 less the umask, like any new output.
static bool create_temp(const std::string& dir, OutputFile& output) {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t state = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(getpid()) << 20);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = dir + "/" + next_temp_name(state);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      output.fd.reset(fd);
      output.temp_path = std::move(path);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool open_output(const char* path, const struct stat& input_info, OutputFile& output) {
  if (path[0] == '\0') return false;
  struct stat info {};
  if (::stat(path, &info) == 0) {
    if (info.st_dev == input_info.st_dev && info.st_ino == input_info.st_ino) return false;
    if (S_ISDIR(info.st_mode)) return false;
    if (!S_ISREG(info.st_mode)) {
      // A device or a pipe: there is nothing to replace, and it must not be deleted.
      output.fd.reset(::open(path, O_WRONLY | O_CLOEXEC));
      output.target = path;
      return output.fd.valid();
    }
    struct stat link_info {};
    if (::lstat(path, &link_info) == 0 && S_ISLNK(link_info.st_mode)) {
      char resolved[PATH_MAX];
      if (::realpath(path, resolved) == nullptr) return false;
      output.target = resolved;
    } else {
      output.target = path;
    }
    output.replacing = true;
  } else {
    // Only a path that is really absent is created; a link that leads nowhere is not written through.
    struct stat link_info {};
    if (errno != ENOENT || ::lstat(path, &link_info) == 0) return false;
    output.target = path;
  }
  block_signals(output);
  if (!create_temp(directory_of(output.target), output)) {
    restore_signals(output);
    return false;
  }
  if (output.replacing) {
    // The new file takes the old one's permissions (and owner, where that is allowed). A file
    // that cannot take them is not put in place: the write fails when it is committed.
    if (::fchown(output.fd.get(), info.st_uid, info.st_gid) != 0) {
      // Not permitted for other users' files; the mode below still applies.
    }
    if (::fchmod(output.fd.get(), info.st_mode & 07777) != 0) output.write_failed = true;
  }
  return true;
}

static bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool write_output(OutputFile& output, std::string_view bytes) { return write_all(output.fd.get(), bytes); }

bool commit_output(OutputFile& output, std::string_view bytes) {
  if (!write_output(output, bytes)) {
    output.fd.close();
    remove_temp(output);
    return false;
  }
  return finish_output(output);
}

bool finish_output(OutputFile& output) {
  bool ok = !output.write_failed;
  if (output.temp_path.empty()) {
    ok = output.fd.close() && ok;
    return ok;
  }
  // A file that replaces another must be on the disk before the old one goes.
  if (ok && output.replacing) ok = ::fsync(output.fd.get()) == 0;
  ok = output.fd.close() && ok;
  if (ok) ok = ::rename(output.temp_path.c_str(), output.target.c_str()) == 0;
  if (ok) output.temp_path.clear();
  remove_temp(output);
  return ok;
}

void let_writes_fail_at_size_limit() { ::signal(SIGXFSZ, SIG_IGN); }
