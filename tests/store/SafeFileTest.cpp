#include "store/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
