#pragma once
// A store, a report on it and scripts compiled from text for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "print/Report.h"
#include "print/ScriptSource.h"
#include "print/Scripts.h"
#include "support/StoreFixture.h"

namespace qelt::test {

class PrintTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    report = std::make_unique<TXReport>(store);
  }

  // Compiles `source` under a fresh name and returns the name.
  std::string Script(const std::string& source) {
    ScriptCompiler compiler;
    auto bytes = compiler.Compile(source, "test.script");
    EXPECT_FALSE(compiler.Failed()) << (compiler.Errors().empty() ? "" : compiler.Errors()[0]);
    const std::string name = "TEST" + std::to_string(++scripts_);
    RegisterScript(name, std::move(bytes));
    return name;
  }
  // A list of `rows` rows of `columns` cells: "r<row>c<col>", or amounts when asked.
  void FillList(int tag, int rows, int columns, bool amounts = false) {
    TextList items;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        items.push_back(amounts ? std::to_string((r + 1) * 10 + c) + ".25"
                                : "r" + std::to_string(r) + "c" + std::to_string(c));
    SetFieldLst(tag, items);
  }
  // Records of a page with the given kind (and format code, when given).
  std::vector<TPageRec> RecordsOf(int page, char kind, int code = -1) const {
    std::vector<TPageRec> out;
    for (const auto& r : report->PageRecords(page))
      if (Kind(r) == kind && (code < 0 || r[7] == code)) out.push_back(r);
    return out;
  }
  bool PageShows(int page, const std::string& text) const {
    for (const auto& t : report->PageTexts(page))
      if (t.substr(0, t.find('\0')) == text) return true;
    return false;
  }

  std::unique_ptr<TXReport> report;

 private:
  static inline int scripts_ = 0;
};

}  // namespace qelt::test
