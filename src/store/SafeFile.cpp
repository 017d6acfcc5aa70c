#include "store/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%s-%d-%08llx", tag, static_cast<int>(getpid()),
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

}  // namespace

void SetSafeWriteFaultHook(std::function<SafeWriteFault(SafeWriteStep)> hook) { FaultHook() = std::move(hook); }

SafeWriteResult WriteFileSafely(const std::string& path, std::string_view content, const SafeWriteOptions& options) {
  SafeWriteResult result;
  if (path.empty()) {
    result.error = "No file name was given";
    return result;
  }
  const std::string dir = DirectoryOf(path);
  const std::string temp = TempNameFor(path, "new");

  auto fault = FaultAt(SafeWriteStep::CreateTemp);
  if (fault == SafeWriteFault::Crash) return result;
  const int fd = fault == SafeWriteFault::Fail ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    result.error = SystemError("Cannot write", path, fault == SafeWriteFault::Fail ? EACCES : errno);
    return result;
  }
  // From here every failure removes the temporary file.
  auto abandon = [&](int err, const char* what) {
    ::unlink(temp.c_str());
    result.error = SystemError(what, path, err);
    return result;
  };

  int err = 0;
  fault = FaultAt(SafeWriteStep::WriteTemp);
  if (fault == SafeWriteFault::Crash) {
    ::close(fd);
    return result;
  }
  if (fault == SafeWriteFault::Fail) err = ENOSPC;
  if (err != 0 || !WriteAll(fd, content, err)) {
    ::close(fd);
    return abandon(err, "Cannot write");
  }
  fault = FaultAt(SafeWriteStep::SyncTemp);
  if (fault == SafeWriteFault::Crash) {
    ::close(fd);
    return result;
  }
  if (fault == SafeWriteFault::Fail || ::fchmod(fd, ModeFor(path)) != 0 || ::fsync(fd) != 0) {
    err = fault == SafeWriteFault::Fail ? EIO : errno;
    ::close(fd);
    return abandon(err, "Cannot write");
  }
  if (::close(fd) != 0) return abandon(errno, "Cannot write");

  // The previous version is linked aside before the new file replaces it, so
  // that at every moment the target holds either the old or the new content.
  std::string linkedOld;
  if (!options.backupPath.empty() && ::access(path.c_str(), F_OK) == 0) {
    fault = FaultAt(SafeWriteStep::LinkBackup);
    if (fault == SafeWriteFault::Crash) return result;
    linkedOld = TempNameFor(options.backupPath, "old");
    if (fault == SafeWriteFault::Fail || ::link(path.c_str(), linkedOld.c_str()) != 0)
      return abandon(fault == SafeWriteFault::Fail ? EPERM : errno, "Cannot keep the previous version of");
  }

  fault = FaultAt(SafeWriteStep::RenameIntoPlace);
  if (fault == SafeWriteFault::Crash) return result;
  if (fault == SafeWriteFault::Fail || ::rename(temp.c_str(), path.c_str()) != 0) {
    err = fault == SafeWriteFault::Fail ? EIO : errno;
    if (!linkedOld.empty()) ::unlink(linkedOld.c_str());
    return abandon(err, "Cannot replace");
  }
  result.ok = true;

  if (!linkedOld.empty()) {
    fault = FaultAt(SafeWriteStep::KeepBackup);
    if (fault == SafeWriteFault::Crash) return result;
    if (fault == SafeWriteFault::Fail || ::rename(linkedOld.c_str(), options.backupPath.c_str()) != 0) {
      const int backupErr = fault == SafeWriteFault::Fail ? EIO : errno;
      ::unlink(linkedOld.c_str());
      result.warning = SystemError("The previous version could not be kept as", options.backupPath, backupErr);
    }
  }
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
      error = SystemError("Cannot read", path, errno);
      ::close(fd);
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
