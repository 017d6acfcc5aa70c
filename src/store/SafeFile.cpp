#include "store/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qelt {

namespace {

std::function<SafeWriteFault(SafeWriteStep)>& FaultHook() {
  static std::function<SafeWriteFault(SafeWriteStep)> hook;
  return hook;
}

SafeWriteFault FaultAt(SafeWriteStep step) {
  const auto& hook = FaultHook();
  return hook ? hook(step) : SafeWriteFault::None;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SystemError(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// The file a save through a symbolic link must replace: the end of the chain
// (which need not exist yet). Empty, with `err` set, for a loop.
std::string FollowLinks(const std::string& path, int& err) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return current;
    target.resize(static_cast<size_t>(n));
    if (target.front() != '/') target = DirectoryOf(current) + "/" + target;
    current = std::move(target);
  }
  err = ELOOP;
  return {};
}

// A name next to the target that no other writer uses at the same time.
std::string TempNameFor(const std::string& path, const char* tag) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%s-%d-%08llx", tag, static_cast<int>(::getpid()),
                static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
  return path + suffix;
}

bool WriteAll(int fd, std::string_view content, int& err) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The directory entry of a rename is only durable once the directory is flushed.
bool SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Owner-only when the file is new or when asked; an existing file otherwise
// keeps its permissions.
mode_t ModeFor(const std::string& path, bool ownerOnly = false) {
  if (ownerOnly) return 0600;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0600;
}

enum class Outcome { Done, Failed, Crashed };

// Creates `temp` with `content`, flushed to the disk. On failure the file is
// removed and `err` says why; a simulated crash leaves whatever was there.
Outcome WriteTemp(const std::string& temp, std::string_view content, mode_t mode, bool faults, int& err) {
  const auto fault = [faults](SafeWriteStep step) { return faults ? FaultAt(step) : SafeWriteFault::None; };
  auto f = fault(SafeWriteStep::CreateTemp);
  if (f == SafeWriteFault::Crash) return Outcome::Crashed;
  const int fd =
      f == SafeWriteFault::Fail ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    err = f == SafeWriteFault::Fail ? EACCES : errno;
    return Outcome::Failed;
  }
  const auto fail = [&](int e) {
    ::close(fd);
    ::unlink(temp.c_str());
    err = e;
    return Outcome::Failed;
  };
  f = fault(SafeWriteStep::WriteTemp);
  if (f == SafeWriteFault::Crash) {
    ::close(fd);
    return Outcome::Crashed;
  }
  if (f == SafeWriteFault::Fail) return fail(ENOSPC);
  if (!WriteAll(fd, content, err)) return fail(err);
  f = fault(SafeWriteStep::SyncTemp);
  if (f == SafeWriteFault::Crash) {
    ::close(fd);
    return Outcome::Crashed;
  }
  if (f == SafeWriteFault::Fail) return fail(EIO);
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    return Outcome::Failed;
  }
  return Outcome::Done;
}

// Puts the previous version of `path` under `aside` without touching `path`:
// a hard link where the file system has them, a flushed copy where not.
Outcome SetAside(const std::string& path, const std::string& aside, bool ownerOnly, int& err) {
  auto f = FaultAt(SafeWriteStep::LinkBackup);
  if (f == SafeWriteFault::Crash) return Outcome::Crashed;
  if (f != SafeWriteFault::Fail && ::link(path.c_str(), aside.c_str()) == 0) return Outcome::Done;
  f = FaultAt(SafeWriteStep::CopyBackup);
  if (f == SafeWriteFault::Crash) return Outcome::Crashed;
  std::string old, error;
  if (f == SafeWriteFault::Fail) {
    err = EIO;
    return Outcome::Failed;
  }
  if (!ReadWholeFile(path, old, error)) {
    err = errno != 0 ? errno : EIO;
    return Outcome::Failed;
  }
  return WriteTemp(aside, old, ModeFor(path, ownerOnly), false, err);
}

// "NAME.new-PID-XXXXXXXX" for `prefix` "NAME.new-": the PID of a process
// that is gone, so nobody is still writing it.
bool StaleTempName(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = name.substr(prefix.size());
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash > 9 || rest.size() - dash - 1 != 8) return false;
  long pid = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    pid = pid * 10 + (rest[i] - '0');
  }
  for (size_t i = dash + 1; i < rest.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(rest[i]))) return false;
  if (pid <= 0 || pid > INT_MAX) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A regular file no one may write by its mode, or that this process may not
// write (the mode bits count for a process that access() lets through).
bool ReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The folder does not let this process make the temporary file (its
// permissions, or a read-only file system): then no save can succeed there,
// whatever the file's own mode.
bool FolderRefuses(const std::string& dir, int& err) {
  if (::access(dir.c_str(), W_OK | X_OK) == 0) return false;
  err = errno;
  return err == EACCES || err == EPERM || err == EROFS;
}

std::string FolderError(const std::string& path, const std::string& dir, int err) {
  return "Cannot write " + path + ": the folder " + dir + " does not allow its files to be replaced (" +
         std::strerror(err) + ")";
}

// Removes what killed writes left in `dir`: temporary names that begin with
// one of `prefixes`, in one scan of the folder.
void RemoveStaleTempsIn(const std::string& dir, const std::set<std::string>& prefixes) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    // "NAME.new-PID-XXXXXXXX": the prefix is everything before the PID.
    const std::string name = e->d_name;
    const size_t last = name.rfind('-');
    if (last == std::string::npos || last == 0) continue;
    const size_t pidDash = name.rfind('-', last - 1);
    if (pidDash == std::string::npos) continue;
    const std::string prefix = name.substr(0, pidDash + 1);
    if (prefixes.count(prefix) && StaleTempName(name, prefix)) stale.push_back(name);
  }
  ::closedir(d);
  for (const auto& name : stale) ::unlink((dir + "/" + name).c_str());
}

std::string StalePrefix(const std::string& path, const char* tag) {
  return BaseNameOf(path) + "." + tag + "-";
}

// What an open batch has left to do: folders to flush, and per folder the
// temporary-name prefixes to sweep.
struct PendingBatch {
  std::mutex lock;  // returns written on several threads share one batch
  int depth = 0;
  std::set<std::string> sync;
  std::map<std::string, std::set<std::string>> sweep;
};
PendingBatch& Batch() {
  static PendingBatch batch;
  return batch;
}

// Flushes `dir` now, or at the batch's end. False when flushing failed.
bool SyncDirectoryOrLater(const std::string& dir) {
  {
    PendingBatch& batch = Batch();
    const std::lock_guard<std::mutex> hold(batch.lock);
    if (batch.depth > 0) {
      batch.sync.insert(dir);
      return true;
    }
  }
  return SyncDirectory(dir);
}

void RemoveStaleTemps(const std::string& path, const char* tag) {
  const std::string dir = DirectoryOf(path);
  {
    PendingBatch& batch = Batch();
    const std::lock_guard<std::mutex> hold(batch.lock);
    if (batch.depth > 0) {
      batch.sweep[dir].insert(StalePrefix(path, tag));
      return;
    }
  }
  RemoveStaleTempsIn(dir, {StalePrefix(path, tag)});
}

}  // namespace

void SetSafeWriteFaultHook(std::function<SafeWriteFault(SafeWriteStep)> hook) {
  FaultHook() = std::move(hook);
}

SafeWriteResult WriteFileSafely(const std::string& path, std::string_view content,
                                const SafeWriteOptions& options) {
  SafeWriteResult result;
  if (path.empty()) {
    result.error = "No file name was given";
    return result;
  }
  int err = 0;
  // Saved through a link, the file it points to takes the new content.
  const std::string target = options.followLinks ? FollowLinks(path, err) : path;
  if (target.empty()) {
    result.error = SystemError("Cannot write", path, err);
    return result;
  }
  if (FolderRefuses(DirectoryOf(target), err)) {
    result.error = FolderError(path, DirectoryOf(target), err);
    return result;
  }
  if (options.keepReadOnly && ReadOnlyFile(target)) {
    result.readOnly = true;
    result.error = "Cannot replace " + path + ": the file is read-only";
    return result;
  }
  const std::string temp = TempNameFor(target, "new");
  switch (WriteTemp(temp, content, ModeFor(target, options.ownerOnly), true, err)) {
    case Outcome::Crashed:
      return result;
    case Outcome::Failed:
      result.error = SystemError("Cannot write", path, err);
      return result;
    case Outcome::Done:
      break;
  }

  // The previous version is set aside before the new file replaces it, so
  // that at every moment the target holds either the old or the new content,
  // and the backup changes only once the new content is in place.
  std::string aside;
  if (!options.backupPath.empty() && ::access(target.c_str(), F_OK) == 0) {
    aside = TempNameFor(options.backupPath, "old");
    switch (SetAside(target, aside, options.ownerOnly, err)) {
      case Outcome::Crashed:
        return result;
      case Outcome::Failed:
        ::unlink(temp.c_str());
        result.error = SystemError("Cannot keep the previous version of", path, err);
        return result;
      case Outcome::Done:
        break;
    }
  }

  auto fault = FaultAt(SafeWriteStep::RenameIntoPlace);
  if (fault == SafeWriteFault::Crash) return result;
  if (fault == SafeWriteFault::Fail || ::rename(temp.c_str(), target.c_str()) != 0) {
    err = fault == SafeWriteFault::Fail ? EIO : errno;
    ::unlink(temp.c_str());
    if (!aside.empty()) ::unlink(aside.c_str());
    result.error = SystemError("Cannot replace", path, err);
    return result;
  }
  result.ok = true;

  if (!aside.empty()) {
    fault = FaultAt(SafeWriteStep::KeepBackup);
    if (fault == SafeWriteFault::Crash) return result;
    // A linked previous version still has the old file's mode; only the backup has it now.
    if (options.ownerOnly) ::chmod(aside.c_str(), 0600);
    if (fault == SafeWriteFault::Fail || ::rename(aside.c_str(), options.backupPath.c_str()) != 0) {
      err = fault == SafeWriteFault::Fail ? EIO : errno;
      ::unlink(aside.c_str());
      result.warning = SystemError("The previous version could not be kept as", options.backupPath, err);
    }
  }
  const std::string dir = DirectoryOf(target);
  if (!SyncDirectoryOrLater(dir) && result.warning.empty())
    result.warning = "The directory " + dir + " could not be flushed to the disk";
  RemoveStaleTemps(target, "new");
  if (!options.backupPath.empty()) RemoveStaleTemps(options.backupPath, "old");
  return result;
}

void BeginSafeWriteBatch() {
  PendingBatch& batch = Batch();
  const std::lock_guard<std::mutex> hold(batch.lock);
  ++batch.depth;
}

bool EndSafeWriteBatch() {
  PendingBatch& batch = Batch();
  const std::lock_guard<std::mutex> hold(batch.lock);
  if (batch.depth == 0 || --batch.depth > 0) return true;
  bool ok = true;
  for (const std::string& dir : batch.sync) ok = SyncDirectory(dir) && ok;
  for (const auto& [dir, prefixes] : batch.sweep) RemoveStaleTempsIn(dir, prefixes);
  batch.sync.clear();
  batch.sweep.clear();
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error, size_t limit) {
  // Not blocking: opening a FIFO would otherwise wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = SystemError("Cannot read", path, errno);
    return false;
  }
  const auto tooLarge = [&] {
    ::close(fd);
    error = "Cannot read " + path + ": larger than " + std::to_string(limit >> 20) +
            " MB, more than any file of the program holds";
    return false;
  };
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Every file the programs read is a plain file; a pipe, device or folder
    // in its place would block, never end or make no sense.
    ::close(fd);
    error = "Cannot read " + path + ": not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) return tooLarge();
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      errno = err;
      error = SystemError("Cannot read", path, err);
      return false;
    }
    if (n == 0) break;
    // The file may grow while it is read: stop at the limit.
    if (static_cast<size_t>(n) > limit - data.size()) return tooLarge();
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  content = std::move(data);
  return true;
}

}  // namespace qelt
