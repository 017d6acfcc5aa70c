#include "store/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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

std::string SystemError(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// A name next to the target that no other writer uses at the same time.
std::string TempNameFor(const std::string& path, const char* tag) {
  static std::mt19937_64 random{std::random_device{}()};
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

// Owner-only when the file is new; an existing file keeps its permissions.
mode_t ModeFor(const std::string& path) {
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
Outcome SetAside(const std::string& path, const std::string& aside, int& err) {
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
  return WriteTemp(aside, old, ModeFor(path), false, err);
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
  const std::string temp = TempNameFor(path, "new");
  int err = 0;
  switch (WriteTemp(temp, content, ModeFor(path), true, err)) {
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
  if (!options.backupPath.empty() && ::access(path.c_str(), F_OK) == 0) {
    aside = TempNameFor(options.backupPath, "old");
    switch (SetAside(path, aside, err)) {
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
  if (fault == SafeWriteFault::Fail || ::rename(temp.c_str(), path.c_str()) != 0) {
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
    if (fault == SafeWriteFault::Fail || ::rename(aside.c_str(), options.backupPath.c_str()) != 0) {
      err = fault == SafeWriteFault::Fail ? EIO : errno;
      ::unlink(aside.c_str());
      result.warning = SystemError("The previous version could not be kept as", options.backupPath, err);
    }
  }
  const std::string dir = DirectoryOf(path);
  if (!SyncDirectory(dir) && result.warning.empty())
    result.warning = "The directory " + dir + " could not be flushed to the disk";
  return result;
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError("Cannot read", path, errno);
    return false;
  }
  std::string data;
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
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  content = std::move(data);
  return true;
}

}  // namespace qelt
