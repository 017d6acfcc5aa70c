// qelt-scriptc as the build runs it: every refusal says why and exits with
// status 2, and a refused or failed write leaves no output file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// `limits`: shell commands run first, in the tool's own shell.
ToolRun RunTool(const TempDir& dir, const std::string& args, const std::string& limits = "") {
  // Run inside the directory, so that relative names land there.
  const std::string command = "cd '" + dir.Path() + "' && (" + limits + " exec '" + QELT_SCRIPTC + "' " +
                              args + ") >'" + dir.File("out") + "' 2>'" + dir.File("err") + "'";
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadBytes(dir.File("out"));
  run.err = ReadBytes(dir.File("err"));
  std::remove(dir.File("out").c_str());
  std::remove(dir.File("err").c_str());
  return run;
}

TEST(ScriptCompilerTool, RefusalsSayWhyWithStatusTwo) {
  TempDir dir;
  const std::string sample = std::string(QELT_SOURCE_DIR) + "/tests/data/print/sample.script";
  const std::string golden = std::string(QELT_TEST_DATA) + "/print/SAMPLE.bin";
  WriteBytes(dir.File("bad.script"), "band condition=0\n circle x=1\n");
  WriteBytes(dir.File("cut.bin"), ReadBytes(golden).substr(0, 50));
  WriteBytes(dir.File("random.bin"), std::string("\x01\x02\x03 not a script at all", 24));
  std::string garbage(4 * 18, '\x9c');  // one band header, then three records of garbage
  garbage.replace(0, 8, std::string("!\0\0\x03\0\0\0A", 8));
  WriteBytes(dir.File("garbage.bin"), garbage);
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"compile bad.script made.bin", "bad.script:2: unknown record kind"},
      {"compile absent.script made.bin", "absent.script"},
      {"compile '" + sample + "' no/such/dir/made.bin", "no/such/dir/made.bin"},
      {"embed made.cpp bad.script", "bad.script:2:"},
      {"decompile cut.bin", "cut.bin: band 1 is cut short"},
      {"decompile random.bin", "random.bin: byte 0 starts no band"},
      {"decompile garbage.bin",
       "garbage.bin: band 1, record 1 (byte 18): 0x9C is no record kind: not a script"},
      {"decompile absent.bin", "absent.bin"},
      {"frobnicate", "usage: qelt-scriptc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = RunTool(dir, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.script", "cut.bin", "garbage.bin", "random.bin"}));
  }
}

// A disk that fills up part way (here a file size limit of one kilobyte)
// leaves no truncated script behind, and says so.
TEST(ScriptCompilerTool, AFullDiskLeavesNoTruncatedScript) {
  TempDir dir;
  const std::string sample = std::string(QELT_SOURCE_DIR) + "/tests/data/print/sample.script";
  const ToolRun run = RunTool(dir, "compile '" + sample + "' SAMPLE.bin", "trap '' XFSZ; ulimit -f 1;");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("SAMPLE.bin"), std::string::npos) << run.err;
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ScriptCompilerTool, CompilesAndDecompiles) {
  TempDir dir;
  const std::string sample = std::string(QELT_SOURCE_DIR) + "/tests/data/print/sample.script";
  ToolRun run = RunTool(dir, "compile '" + sample + "' SAMPLE.bin");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("SAMPLE.bin")), ReadBytes(std::string(QELT_TEST_DATA) + "/print/SAMPLE.bin"));
  run = RunTool(dir, "decompile SAMPLE.bin");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("band condition="), std::string::npos);
}

}  // namespace
}  // namespace qelt
