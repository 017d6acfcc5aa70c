// The selection screen of the print-out: the boxes, "All details" and
// "Uncheck All", the printer it names and what it asks the preview for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/PrintSelection.h"
#include "screens/PrintPreviewHook.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

class PrintSelectScreen : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    SessionPrintSelection() = PrintSelection::ReturnPages();
    SetPrintDesk({.printerName = [this] { return printer; },
                  .printerSetup = [this] { printer = "Chosen printer"; },
                  .preview = [this](const PrintSelection& s) { previewed.push_back(s); }});
  }
  void TearDown() override {
    SetPrintDesk({});
    ScreenWalk::TearDown();
  }
  ScreenControl& Box(PrintBox box) { return Named(PrintBoxes()[static_cast<size_t>(box)].name); }
  // Ticked and enabled, box by box, as "1e" / "0d".
  std::vector<std::string> States() {
    std::vector<std::string> out;
    for (const PrintBoxInfo& info : PrintBoxes()) {
      const ScreenControl& c = Named(info.name);
      out.push_back(std::string(c.Checked() ? "1" : "0") + (c.Enabled() ? "e" : "d"));
    }
    return out;
  }
  static std::vector<std::string> Repeat(const std::string& first, const std::string& rest) {
    std::vector<std::string> v(kPrintBoxCount, rest);
    v[0] = first;
    return v;
  }

  std::string printer = "Office laser";
  std::vector<PrintSelection> previewed;
};

TEST_F(PrintSelectScreen, AllDetailsTicksAndLocksThePartsAndUncheckAllFreesThem) {
  Start(8103);
  std::vector<std::string> first = Repeat("0e", "0e");
  first[static_cast<size_t>(PrintBox::Taxreturnpages)] = "1e";
  EXPECT_EQ(States(), first);
  EXPECT_EQ(Box(PrintBox::Alldetails).Text(), "&All details (as shown below)");

  Click(Box(PrintBox::Alldetails), true);
  EXPECT_EQ(States(), Repeat("1e", "1d"));
  Click(Box(PrintBox::Alldetails), false);
  EXPECT_EQ(States(), Repeat("0e", "1e")) << "unticking frees the parts, still ticked";

  Click(Box(PrintBox::Alldetails), true);
  Start(8103);
  EXPECT_EQ(States(), Repeat("1e", "1d")) << "the boxes stay as the user left them";
  Click(Named("UncheckBtn"));
  EXPECT_EQ(States(), Repeat("0e", "0e"));
}

TEST_F(PrintSelectScreen, NamesThePrinterAndPreviewsTheTickedParts) {
  Start(8103);
  EXPECT_EQ(Named("PrinterName").Text(), "Office laser");
  Click(Named("SetupBtn"));
  EXPECT_EQ(Named("PrinterName").Text(), "Chosen printer");
  printer.clear();
  Start(8103);
  EXPECT_EQ(Named("PrinterName").Text(), "No printer installed");

  Click(Box(PrintBox::Notes), true);
  Click(Named("PreviewBtn"));
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_TRUE(previewed[0][PrintBox::Taxreturnpages]);
  EXPECT_TRUE(previewed[0][PrintBox::Notes]);
  EXPECT_FALSE(previewed[0][PrintBox::Business]);
}

}  // namespace
}  // namespace qelt::test
