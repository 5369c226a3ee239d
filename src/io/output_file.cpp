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
#include <cstring>
#include <vector>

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
static std::uint64_t fresh_state();

static bool create_temp(const std::string& dir, OutputFile& output) {
  std::uint64_t state = fresh_state();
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
  std::size_t failed = 0;
  OutputFile* const outputs[] = {&output};
  return finish_outputs(outputs, failed);
}

static std::uint64_t fresh_state() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(getpid()) << 20);
}

// Links the file `target` under a fresh temporary name beside it, which it sets in `backup`.
static bool keep_old_file(const std::string& target, std::string& backup) {
  std::uint64_t state = fresh_state() ^ 0x5A5A5A5A5A5A5A5AULL;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = directory_of(target) + "/" + next_temp_name(state);
    if (::link(target.c_str(), path.c_str()) == 0) {
      backup = std::move(path);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Removes the temporary files of every output, the last opened first, so that the signals they
// blocked are let through only when none is left.
static void drop_all(std::span<OutputFile* const> outputs) {
  for (std::size_t i = outputs.size(); i-- > 0;) remove_temp(*outputs[i]);
}

bool finish_outputs(std::span<OutputFile* const> outputs, std::size_t& failed) {
  // Every file complete, on the disk when it replaces another, and closed.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    OutputFile& output = *outputs[i];
    bool ok = !output.write_failed;
    if (ok && output.replacing && !output.temp_path.empty()) ok = ::fsync(output.fd.get()) == 0;
    ok = output.fd.close() && ok;
    if (!ok) {
      failed = i;
      drop_all(outputs);
      return false;
    }
  }
  // Each old file that is replaced before another output goes in place is kept as a link beside
  // it, to be put back if a later one fails. The last rename needs none: when it fails, its path
  // is as it was.
  std::size_t last = outputs.size();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!outputs[i]->temp_path.empty()) last = i;
  }
  std::vector<std::string> backups(outputs.size());
  const auto remove_backups = [&] {
    for (const std::string& backup : backups) {
      if (!backup.empty()) ::unlink(backup.c_str());
    }
  };
  for (std::size_t i = 0; i < last; ++i) {
    const OutputFile& output = *outputs[i];
    if (output.temp_path.empty() || !output.replacing) continue;
    if (!keep_old_file(output.target, backups[i])) {
      failed = i;
      remove_backups();
      drop_all(outputs);
      return false;
    }
  }
  std::vector<bool> placed(outputs.size());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    OutputFile& output = *outputs[i];
    if (output.temp_path.empty()) continue;
    if (::rename(output.temp_path.c_str(), output.target.c_str()) == 0) {
      output.temp_path.clear();
      placed[i] = true;
      continue;
    }
    // Undo the files already in place, the latest first. An old file that cannot be put back
    // keeps its link, so that it is not lost.
    failed = i;
    for (std::size_t j = i; j-- > 0;) {
      const OutputFile& done = *outputs[j];
      if (!placed[j]) continue;
      if (!backups[j].empty()) {
        if (::rename(backups[j].c_str(), done.target.c_str()) == 0) backups[j].clear();
      } else if (!done.replacing) {
        ::unlink(done.target.c_str());
      }
    }
    for (std::size_t j = i; j < outputs.size(); ++j) {
      if (!backups[j].empty()) ::unlink(backups[j].c_str());  // its file was never replaced
    }
    drop_all(outputs);
    return false;
  }
  remove_backups();
  drop_all(outputs);
  return true;
}

static bool resolved_name(const char* path, std::string& name) {
  const std::string whole = path;
  const std::size_t slash = whole.rfind('/');
  const std::string base = slash == std::string::npos ? whole : whole.substr(slash + 1);
  char dir[PATH_MAX];
  if (::realpath(directory_of(whole).c_str(), dir) == nullptr) return false;
  name = std::string(dir) + "/" + base;
  return true;
}

bool same_output_file(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
  struct stat info_a {};
  struct stat info_b {};
  const bool a_exists = ::stat(a, &info_a) == 0;
  const bool b_exists = ::stat(b, &info_b) == 0;
  if (a_exists || b_exists) {
    return a_exists && b_exists && info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
  }
  std::string name_a;
  std::string name_b;
  return resolved_name(a, name_a) && resolved_name(b, name_b) && name_a == name_b;
}

void let_writes_fail_at_size_limit() { ::signal(SIGXFSZ, SIG_IGN); }
