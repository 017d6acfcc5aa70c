// The selection screen of the print-out: the boxes, "All details" and
// "Uncheck All", the printer it names and what it asks the preview for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/PrintSelection.h"
#include "screens/PrintPreviewHook.h"
#include "screens/ScreenWalk.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/TempDir.h"

namespace qelt::test {
namespace {

class PrintSelectScreen : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    ForgetSessionPrintSelections();
    SetPrintDesk({.printerName = [this] { return printer; },
                  .printerSetup = [this] { printer = "Chosen printer"; },
                  .preview = [this](const PrintSelection& s) { previewed.push_back(s); }});
  }
  void TearDown() override {
    SetPrintDesk({});
    SetReturnFileName({});
    ForgetSessionPrintSelections();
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
  EXPECT_EQ(Named("PrinterName").Text(), "None: prints to a PDF file");

  Click(Box(PrintBox::Notes), true);
  Click(Named("PreviewBtn"));
  ASSERT_EQ(previewed.size(), 1u);
  EXPECT_TRUE(previewed[0][PrintBox::Taxreturnpages]);
  EXPECT_TRUE(previewed[0][PrintBox::Notes]);
  EXPECT_FALSE(previewed[0][PrintBox::Business]);
}

// At first the boxes tick the return as it is lodged: a return with a
// rental property needs its supplement. Then what the user ticks is kept for
// that file, also after the program starts again; another file has its own.
TEST_F(PrintSelectScreen, TicksTheReturnsOwnPartsAtFirstAndKeepsTheChoiceOfEachFile) {
  TempDir files;
  SetReturnFileName(files.File("RENTAL.TAX"));
  WipeScratchTags();
  SetFieldStr(710, "7 Ocean Parade");
  SetFieldVal(717, 18200);
  StoreWorksheet(4, 1);
  WipeScratchTags();
  Start(8103);
  std::vector<std::string> first = Repeat("0e", "0e");
  first[static_cast<size_t>(PrintBox::Taxreturnpages)] = "1e";
  first[static_cast<size_t>(PrintBox::SupplemPages)] = "1e";
  EXPECT_EQ(States(), first);

  Click(Box(PrintBox::Notes), true);
  Click(Box(PrintBox::SupplemPages), false);
  ForgetSessionPrintSelections();  // as when the program starts again
  Start(8103);
  std::vector<std::string> chosen = Repeat("0e", "0e");
  chosen[static_cast<size_t>(PrintBox::Taxreturnpages)] = "1e";
  chosen[static_cast<size_t>(PrintBox::Notes)] = "1e";
  EXPECT_EQ(States(), chosen);

  SetReturnFileName(files.File("OTHER.TAX"));
  Start(8103);
  EXPECT_EQ(States(), first) << "another return starts from its own parts";
}

}  // namespace
}  // namespace qelt::test
