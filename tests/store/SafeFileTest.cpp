#include "store/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "support/TempDir.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

class SafeFileTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSafeWriteFaultHook({}); }

  // `fault` at `step`; with `noLinks`, as on a file system without hard links.
  void FaultAt(SafeWriteStep step, SafeWriteFault fault, bool noLinks = false) {
    SetSafeWriteFaultHook([=](SafeWriteStep s) {
      if (s == step) return fault;
      return noLinks && s == SafeWriteStep::LinkBackup ? SafeWriteFault::Fail : SafeWriteFault::None;
    });
  }

  TempDir dir;
  std::string target = dir.File("R.TAX");
  std::string backup = dir.File("R.BAK");
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST_F(SafeFileTest, NewFileIsOwnerOnlyAndExistingKeepsItsMode) {
  ASSERT_TRUE(WriteFileSafely(target, "one").ok);
  EXPECT_EQ(ReadBytes(target), "one");
  EXPECT_EQ(ModeOf(target), 0600u);
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(WriteFileSafely(target, "two").ok);
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"R.TAX"});
}

TEST_F(SafeFileTest, KeepsThePreviousVersionAsBackup) {
  WriteBytes(backup, "older");
  ASSERT_TRUE(WriteFileSafely(target, "old").ok);
  // No previous file: the backup is left alone.
  EXPECT_EQ(ReadBytes(backup), "older");
  const SafeWriteResult r = WriteFileSafely(target, "new", {backup});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.warning.empty());
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ReadBytes(backup), "old");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
}

// Whatever step fails, the target and the backup stay as they were and no
// temporary file is left; a failure after the new file is in place only
// costs the backup, and says so.
TEST_F(SafeFileTest, AFailedStepLeavesEverythingAsItWas) {
  const SafeWriteStep steps[] = {SafeWriteStep::CreateTemp, SafeWriteStep::WriteTemp, SafeWriteStep::SyncTemp,
                                 SafeWriteStep::CopyBackup, SafeWriteStep::RenameIntoPlace};
  for (SafeWriteStep step : steps) {
    WriteBytes(target, "old");
    WriteBytes(backup, "older");
    FaultAt(step, SafeWriteFault::Fail, true);
    const SafeWriteResult r = WriteFileSafely(target, "new", {backup});
    EXPECT_FALSE(r.ok) << static_cast<int>(step);
    EXPECT_NE(r.error.find(target), std::string::npos) << r.error;
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(ReadBytes(backup), "older");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"R.BAK", "R.TAX"})) << static_cast<int>(step);
  }
  WriteBytes(target, "old");
  FaultAt(SafeWriteStep::KeepBackup, SafeWriteFault::Fail);
  const SafeWriteResult r = WriteFileSafely(target, "new", {backup});
  EXPECT_TRUE(r.ok);
  EXPECT_NE(r.warning.find(backup), std::string::npos) << r.warning;
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ReadBytes(backup), "older");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
}

// Where the file system has no hard links, the previous version is copied.
TEST_F(SafeFileTest, BackupWithoutHardLinks) {
  WriteBytes(target, "old");
  ::chmod(target.c_str(), 0640);
  FaultAt(SafeWriteStep::LinkBackup, SafeWriteFault::Fail);
  const SafeWriteResult r = WriteFileSafely(target, "new", {backup});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ReadBytes(backup), "old");
  EXPECT_EQ(ModeOf(backup), 0640u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
}

// A crash at any point leaves the target holding the old or the new content,
// never neither and never a mixture.
TEST_F(SafeFileTest, ACrashLeavesTheOldOrTheNewFile) {
  struct Case {
    SafeWriteStep step;
    bool noLinks;
    const char* expected;
  };
  const Case cases[] = {
      {SafeWriteStep::CreateTemp, false, "old"},     {SafeWriteStep::WriteTemp, false, "old"},
      {SafeWriteStep::SyncTemp, false, "old"},       {SafeWriteStep::LinkBackup, false, "old"},
      {SafeWriteStep::CopyBackup, true, "old"},      {SafeWriteStep::RenameIntoPlace, false, "old"},
      {SafeWriteStep::RenameIntoPlace, true, "old"}, {SafeWriteStep::KeepBackup, false, "new"},
  };
  for (const auto& c : cases) {
    TempDir crashDir;
    const std::string path = crashDir.File("R.TAX");
    WriteBytes(path, "old");
    FaultAt(c.step, SafeWriteFault::Crash, c.noLinks);
    WriteFileSafely(path, "new", {crashDir.File("R.BAK")});
    EXPECT_EQ(ReadBytes(path), c.expected) << static_cast<int>(c.step);
  }
}

// Tax returns are the owner's alone, whatever mode the file had before; the
// backup made from that file too, linked or copied.
TEST_F(SafeFileTest, OwnerOnlyFilesAndBackups) {
  for (bool noLinks : {false, true}) {
    SCOPED_TRACE(noLinks ? "copied backup" : "linked backup");
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0644);
    ::unlink(backup.c_str());
    if (noLinks) FaultAt(SafeWriteStep::CreateTemp, SafeWriteFault::None, true);
    ASSERT_TRUE(WriteFileSafely(target, "new", {backup, true}).ok);
    SetSafeWriteFaultHook({});
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(ModeOf(backup), 0600u);
    EXPECT_EQ(ReadBytes(backup), "old");
  }
}

// A save through a symbolic link (or a chain of them) writes the file at the
// end, as editors do: the link stays a link, and the backup is a file with
// the previous content rather than a link to the new one.
TEST_F(SafeFileTest, SavingThroughALinkWritesTheFileItPointsTo) {
  TempDir other;
  const std::string real = other.File("REAL.TAX");
  WriteBytes(real, "old");
  ASSERT_EQ(::symlink(real.c_str(), dir.File("HOP").c_str()), 0);
  ASSERT_EQ(::symlink("HOP", target.c_str()), 0);  // relative, to another link
  const SafeWriteResult r = WriteFileSafely(target, "new", {backup, true});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_EQ(ReadBytes(target), "new");
  struct stat st {};
  ASSERT_EQ(::lstat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat(backup.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadBytes(backup), "old");
  EXPECT_EQ(other.Names(), std::vector<std::string>{"REAL.TAX"});

  // A link to a file not there yet creates it; a loop of links is refused.
  ::unlink(real.c_str());
  ASSERT_TRUE(WriteFileSafely(target, "first", {backup, true}).ok);
  EXPECT_EQ(ReadBytes(real), "first");
  ASSERT_EQ(::symlink("LOOP", dir.File("LOOP").c_str()), 0);
  const SafeWriteResult loop = WriteFileSafely(dir.File("LOOP"), "x");
  EXPECT_FALSE(loop.ok);
  EXPECT_NE(loop.error.find("LOOP"), std::string::npos);
}

// A write killed part way leaves its temporary files; the next write of the
// same file removes them, but not those of a live writer or of other files.
TEST_F(SafeFileTest, NextWriteRemovesWhatKilledWritesLeft) {
  const std::string dead = "999999999";  // above any process number
  const std::string live = std::to_string(::getppid());
  for (const std::string& name : {"R.TAX.new-" + dead + "-0badf00d", "R.BAK.old-" + dead + "-12345678",
                                  "R.TAX.new-" + live + "-0badf00d", "S.TAX.new-" + dead + "-0badf00d",
                                  "R.TAX.new-" + dead + "-notmine!"})
    WriteBytes(dir.File(name), "left over");
  ASSERT_TRUE(WriteFileSafely(target, "new", {backup}).ok);
  std::vector<std::string> kept = {"R.TAX", "R.TAX.new-" + dead + "-notmine!",
                                   "R.TAX.new-" + live + "-0badf00d", "S.TAX.new-" + dead + "-0badf00d"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dir.Names(), kept);
}

// In a batch, what killed writes left is swept once, when the outermost
// batch ends, for every file the batch wrote; each file is in place at once.
TEST_F(SafeFileTest, ABatchSweepsLeftoversOnceAtItsEnd) {
  const std::string dead = "999999999";
  const std::string live = std::to_string(::getppid());
  const std::vector<std::string> leftovers = {
      "R.TAX.new-" + dead + "-0badf00d", "R.BAK.old-" + dead + "-12345678", "S.TAX.new-" + dead + "-0badf00d",
      "R.TAX.new-" + live + "-0badf00d", "T.TAX.new-" + dead + "-0badf00d"};
  for (const std::string& name : leftovers) WriteBytes(dir.File(name), "left over");
  BeginSafeWriteBatch();
  {
    SafeWriteBatch inner;
    ASSERT_TRUE(WriteFileSafely(target, "new", {backup}).ok);
    ASSERT_TRUE(WriteFileSafely(dir.File("S.TAX"), "other").ok);
  }
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(ReadBytes(dir.File("S.TAX")), "other");
  std::vector<std::string> all = leftovers;
  all.insert(all.end(), {"R.TAX", "S.TAX"});
  std::sort(all.begin(), all.end());
  EXPECT_EQ(dir.Names(), all) << "nothing is swept before the outermost batch ends";
  EXPECT_TRUE(EndSafeWriteBatch());
  std::vector<std::string> kept = {"R.TAX", "R.TAX.new-" + live + "-0badf00d", "S.TAX",
                                   "T.TAX.new-" + dead + "-0badf00d"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dir.Names(), kept);
}

// Reading stops at a limit, for files and for devices that never end.
TEST_F(SafeFileTest, ReadingHasALimit) {
  WriteBytes(target, std::string(1000, 'x'));
  std::string content, error;
  EXPECT_TRUE(ReadWholeFile(target, content, error, 1000));
  EXPECT_EQ(content.size(), 1000u);
  content = "kept";
  EXPECT_FALSE(ReadWholeFile(target, content, error, 999));
  EXPECT_EQ(content, "kept");
  EXPECT_NE(error.find(target), std::string::npos) << error;
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

// Only plain files are read: a device never ends, a FIFO with no writer
// would block the program for ever, a folder is not a file.
TEST_F(SafeFileTest, ReadingRefusesWhatIsNotAPlainFile) {
  const std::string fifo = dir.File("R.TAX");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo, dir.File("")}) {
    std::string content = "kept", error;
    EXPECT_FALSE(ReadWholeFile(path, content, error)) << path;
    EXPECT_EQ(content, "kept");
    EXPECT_EQ(error, "Cannot read " + path + ": not a regular file");
  }
}

TEST_F(SafeFileTest, MissingDirectoryIsReported) {
  const SafeWriteResult r = WriteFileSafely(dir.File("no/such/R.TAX"), "x");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no/such/R.TAX"), std::string::npos);
  std::string content, error;
  EXPECT_FALSE(ReadWholeFile(dir.File("absent"), content, error));
  EXPECT_NE(error.find("absent"), std::string::npos);
}

}  // namespace
}  // namespace qelt
