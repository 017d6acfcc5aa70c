#pragma once
// The one way the program writes a file. The whole content is built in memory
// first; it goes to a temporary file next to the target (readable by the owner
// only: these are tax returns), every write is checked, the data is flushed to
// the disk, and only then renamed over the target. A failure at any step
// removes the temporary file and leaves the target as it was.

#include <functional>
#include <string>
#include <string_view>

namespace qelt {

struct SafeWriteOptions {
  // When set and the target exists, the target's previous content is kept
  // under this name (replacing what was there) once the new content is in place.
  std::string backupPath;
  // The new file and the backup are readable by the owner only, whatever
  // mode the previous file had (tax returns).
  bool ownerOnly = false;
  // A `path` that is a symbolic link: false replaces the link itself by the
  // new file, for folders where a planted link must not redirect the write.
  bool followLinks = true;
  // When set, a target whose mode forbids writing it is left as it is and the
  // write fails with `readOnly` set: whoever made it read-only meant it.
  bool keepReadOnly = false;
};

struct SafeWriteResult {
  bool ok = false;        // the new content is in place
  std::string error;      // when !ok: why; the target and the backup are as they were
  std::string warning;    // when ok: the previous version could not be kept as the backup
  bool readOnly = false;  // when !ok: refused because the target is read-only (keepReadOnly)
};

// A `path` that is a symbolic link is followed (unless the options say not):
// the file it points to gets the new content and the link stays. Temporary files that an earlier, killed
// write of the same target left behind are removed once this one succeeds.
SafeWriteResult WriteFileSafely(const std::string& path, std::string_view content,
                                const SafeWriteOptions& options = {});

// Many files written in one run (a batch of lodgment files into one folder):
// while a batch is open, each file is still flushed before it is renamed into
// place, but flushing its folder and removing what killed writes left there
// wait for the batch's end, once per folder, instead of costing a directory
// flush and a scan of the whole folder for every file. Batches nest; the
// outermost end does the work. A process that leaves by _exit must call
// EndSafeWriteBatch itself.
void BeginSafeWriteBatch();
// False when a folder could not be flushed to the disk.
bool EndSafeWriteBatch();
class SafeWriteBatch {
 public:
  SafeWriteBatch() { BeginSafeWriteBatch(); }
  ~SafeWriteBatch() { EndSafeWriteBatch(); }
  SafeWriteBatch(const SafeWriteBatch&) = delete;
  SafeWriteBatch& operator=(const SafeWriteBatch&) = delete;
};

// No file the programs read comes near this: a return is tens of kilobytes.
inline constexpr size_t kReadLimit = size_t{64} << 20;

// Reads a whole file of at most `limit` bytes. False with a message naming
// the file on failure or when it is larger.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& error,
                   size_t limit = kReadLimit);

// Steps of a safe write at which tests can inject a failure or a crash.
enum class SafeWriteStep {
  CreateTemp,       // before the temporary file is created
  WriteTemp,        // before the content is written
  SyncTemp,         // after the content is written, before it is flushed
  LinkBackup,       // before the previous version is linked aside
  CopyBackup,       // before it is copied aside instead (where links fail)
  RenameIntoPlace,  // before the new file replaces the target
  KeepBackup,       // before the linked previous version becomes the backup
};

enum class SafeWriteFault {
  None,   // go on
  Fail,   // the step fails as if the system refused it
  Crash,  // stop dead, cleaning nothing up, as a power cut would
};

// Test hook; an empty function removes it.
void SetSafeWriteFaultHook(std::function<SafeWriteFault(SafeWriteStep)> hook);

}  // namespace qelt
