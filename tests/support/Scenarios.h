#pragma once
// The scenario returns kept under tests/data/scenarios, as parameters of a
// test suite: their folder names, sorted, and test names gtest accepts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qelt::test {

inline std::vector<std::string> ScenarioFolders() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(QELT_TEST_DATA) / "scenarios"))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "family-with-a-baby-bonus" as family_with_a_baby_bonus.
inline std::string ScenarioTestName(const ::testing::TestParamInfo<std::string>& param) {
  std::string name = param.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

}  // namespace qelt::test
