// The README's summary of qelt-cli against the program: every command and
// option it shows is one the program's own usage names, and the check
// options it shows are accepted.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/CliRunner.h"

namespace qelt {
namespace {

std::string ReadmeCommands() {
  std::ifstream in(std::string(QELT_TEST_DATA) + "/../../README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const size_t section = readme.find("## qelt-cli");
  const size_t open = readme.find("```sh", section);
  const size_t close = readme.find("```", open + 5);
  if (section == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
  return readme.substr(open, close - open);
}

TEST(CliReadme, EveryCommandAndOptionShownIsTheProgramsOwn) {
  const std::string block = ReadmeCommands();
  ASSERT_FALSE(block.empty()) << "the README's qelt-cli block is gone";
  test::TempDir dir;
  const test::CliRun help = test::RunCli(dir, "--help");
  ASSERT_EQ(help.status, 0);
  const std::regex line(R"(qelt-cli ([a-z]+) ([^#\n]*))");
  const std::regex option(R"(--[a-z-]+)");
  std::set<std::string> commands;
  for (auto m = std::sregex_iterator(block.begin(), block.end(), line); m != std::sregex_iterator(); ++m) {
    const std::string command = (*m)[1], args = (*m)[2];
    commands.insert(command);
    EXPECT_NE(help.out.find("  " + command + " "), std::string::npos) << command << " is no command";
    for (auto o = std::sregex_iterator(args.begin(), args.end(), option); o != std::sregex_iterator(); ++o)
      EXPECT_NE(help.out.find(o->str()), std::string::npos) << command << " " << o->str();
  }
  EXPECT_GE(commands.size(), 7u) << block;
}

TEST(CliReadme, CheckTakesTheOptionsTheReadmeGivesIt) {
  test::TempDir dir;
  // Bad arguments give status 2 with the usage; an input that cannot be read, status 2 without it.
  const test::CliRun run =
      test::RunCli(dir, "check missing.json --today 01/09/2002 --explain --json --jobs 1");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.find("usage:"), std::string::npos) << run.err;
  EXPECT_EQ(test::RunCli(dir, "estimate missing.json --explain").status, 2);
}

}  // namespace
}  // namespace qelt
