#pragma once
// A fresh process-wide store for each test, with message boxes answered from
// a script and a form overlay that records what it was asked to show.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/ScriptedDialogs.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt::test {

class RecordingOverlay : public FormOverlay {
 public:
  std::array<int, kEntryCount> tags{};
  std::array<std::string, kEntryCount> shown{};  // "" when cleared
  std::vector<std::string> log;                  // "show 3 X", "num 0 5", "clear 7"

  int EntryTag(int entry) const override { return tags[static_cast<size_t>(entry)]; }
  void ShowNumber(int entry, long double value) override {
    shown[static_cast<size_t>(entry)] = std::to_string(static_cast<double>(value));
    log.push_back("num " + std::to_string(entry));
  }
  void ShowText(int entry, std::string_view text) override {
    shown[static_cast<size_t>(entry)] = std::string(text);
    log.push_back("text " + std::to_string(entry) + " " + std::string(text));
  }
  void ClearEntry(int entry) override {
    shown[static_cast<size_t>(entry)].clear();
    log.push_back("clear " + std::to_string(entry));
  }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitFieldStore();
    store = CurrentFieldStore();
    incomeTotals = IncomeTotalsRecalculation();
    store->SetTypeErrorHook(
        [this](int tag, const char* op) { typeErrors.push_back(std::to_string(tag) + " " + op); });
  }
  void TearDown() override {
    SetWorksheetHost(nullptr);
    SetIncomeTotalsRecalculation(incomeTotals);  // as it was before the test
    FreeFieldStore();
  }

  FieldStore* store = nullptr;
  void (*incomeTotals)() = nullptr;
  ScopedScriptedDialogs dialogs;
  std::vector<std::string> typeErrors;
};

}  // namespace qelt::test
