// The contributors' guide names every folder of the program in its table of
// where things live, so that a folder added is a folder described.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qelt {
namespace {

namespace fs = std::filesystem;

const fs::path kTop = fs::path(QELT_TEST_DATA) / ".." / "..";

TEST(Docs, EveryFolderIsInTheTableOfWhereThingsLive) {
  std::stringstream text;
  text << std::ifstream(kTop / "CONTRIBUTING.md").rdbuf();
  const std::string guide = text.str();
  const size_t table = guide.find("## Where things live");
  ASSERT_NE(table, std::string::npos);
  const std::string rows = guide.substr(table);
  auto expectRow = [&](const std::string& folder) {
    EXPECT_NE(rows.find("| `" + folder + "/` |"), std::string::npos) << folder << " is not in the table";
  };
  for (const auto& entry : fs::directory_iterator(kTop / "src"))
    if (entry.is_directory()) expectRow("src/" + entry.path().filename().string());
  for (const char* folder : {"forms", "help", "cmake", "scripts", "packaging", "tests", "bench"})
    expectRow(folder);
}

}  // namespace
}  // namespace qelt
