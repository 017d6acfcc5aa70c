#include "cli/RunFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace qelt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockName = ".lock";
// A folder without its lock file is one being made this instant, or one
// whose run was killed between the two steps; only the latter gets old.
constexpr auto kUnlockedGrace = std::chrono::minutes(1);

// The folder an interruption empties, kept where a signal handler can
// reach it without allocating.
char gInterruptedFolder[4096];

// Only calls a signal handler may make: the folder is read with the system
// call itself (readdir may allocate), its entries unlinked, then it goes, and
// the program ends as the signal would have ended it.
void RemoveOnSignal(int caught) {
  if (gInterruptedFolder[0] != '\0') {
    const int dir = ::open(gInterruptedFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      alignas(8) char buffer[4096];
      for (;;) {
        const long got = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (got <= 0) break;
        for (long at = 0; at < got;) {
          const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
          if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            ::unlinkat(dir, entry->d_name, 0);
          at += entry->d_reclen;
        }
      }
      ::close(dir);
    }
    ::rmdir(gInterruptedFolder);
  }
  ::signal(caught, SIG_DFL);
  ::raise(caught);
}

void RemoveTree(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

}  // namespace

int RemoveAbandonedRunFolders(const fs::path& parent) {
  int removed = 0;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(parent, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(RunFolder::kPrefix, 0) != 0) continue;
    struct stat info {};
    if (::lstat(e.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
      continue;
    const int lock = ::open((e.path() / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0) {
      std::error_code timeError;
      const auto changed = fs::last_write_time(e.path(), timeError);
      if (!timeError && fs::file_time_type::clock::now() - changed > kUnlockedGrace) {
        RemoveTree(e.path());
        ++removed;
      }
      continue;
    }
    // The run that made it holds the lock as long as it lives.
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
      RemoveTree(e.path());
      ++removed;
    }
    ::close(lock);
  }
  return removed;
}

bool RunFolder::Make(const fs::path& parent, std::string& error) {
  RemoveAbandonedRunFolders(parent);
  std::string path = (parent / (std::string(kPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(path.data())) {
    error = "cannot make a working folder in " + parent.string() + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  lock_ = ::open((path_ / kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    error = "cannot lock the working folder " + path_.string() + ": " + std::strerror(errno);
    return false;
  }
  if (path.size() < sizeof gInterruptedFolder) {
    std::memcpy(gInterruptedFolder, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    sigemptyset(&action.sa_mask);
    for (int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(stop, &action, nullptr);
  }
  return true;
}

RunFolder::~RunFolder() {
  if (!path_.empty()) {
    for (int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(stop, SIG_DFL);
    gInterruptedFolder[0] = '\0';
    RemoveTree(path_);
  }
  if (lock_ >= 0) ::close(lock_);
}

}  // namespace qelt
