// Preview or Print: the parts of the print-out as check boxes, the printer
// in use, and the button that builds the print-out and opens the preview.

#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "print/PrintSelection.h"
#include "screens/Families.h"
#include "screens/PrintPreviewHook.h"
#include "screens/ScreenKit.h"
#include "store/ReturnFile.h"

namespace qelt {

namespace {

constexpr int kHelpPrint = 902;

class TPrint_01 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TPrint_01";
  TPrint_01() : TEntryScreen(kName, kHelpPrint) {
    ScreenLayout layout(*this);
    layout.Heading("What would you like to print?");
    const int top = layout.Top() + 4;
    int y = top;
    for (const PrintBoxInfo& info : PrintBoxes()) {
      ScreenControl& box = AddControl(ControlKind::CheckBox, info.name, 0, {ScreenLayout::kLeft, y, 330, 22});
      box.SetText(info.caption);
      box.tabOrder = static_cast<int>(info.box);
      box.OnClick = [this] { Remember(); };
      boxes_.push_back(&box);
      y += 26;
    }
    boxes_.front()->OnClick = [this] {
      AllDetailsClicked();
      Remember();
    };

    const int right = 380;
    AddControl(ControlKind::Label, "Label1", 0, {right, top, 230, 20}).SetText("Currently selected printer");
    PrinterName_ = &AddControl(ControlKind::Label, "PrinterName", 0, {right, top + 22, 230, 40});
    auto button = [&](const char* name, const char* caption, int at, int order) -> ScreenControl& {
      ScreenControl& b = AddControl(ControlKind::Button, name, 0, {right, at, 160, 28});
      b.SetText(caption);
      b.tabOrder = order;
      return b;
    };
    button("PreviewBtn", "Preview or Print", top + 80, kPrintBoxCount).OnClick = [this] { Preview(); };
    button("SetupBtn", "Printer Setup", top + 120, kPrintBoxCount + 1).OnClick = [this] {
      if (CurrentPrintDesk().printerSetup) CurrentPrintDesk().printerSetup();
      ShowPrinterName();
    };
    button("UncheckBtn", "Uncheck All", top + 160, kPrintBoxCount + 2).OnClick = [this] {
      UncheckAll();
      Remember();
    };

    layout.HelpBox(
        {"<s1><X10>Before you print, please click on <T1>Lodgment<.> in the <T1>Navigator<.> to "
         "check and correct any errors. ",
         "This will ensure that your return is complete and ready for lodgment."});
  }

  // What the ticked boxes ask for.
  PrintSelection Selection() const {
    PrintSelection s;
    for (const PrintBoxInfo& info : PrintBoxes())
      s.Set(info.box, boxes_[static_cast<size_t>(info.box)]->Checked());
    return s;
  }

 protected:
  void Shown() override {
    RecalculateTotals();
    Restore();
    ShowPrinterName();
  }

 private:
  // The boxes as the user last left them for this return; at first, the
  // return as it is lodged on paper (which the recalculation has just said).
  void Restore() {
    const PrintSelection chosen = KeptPrintSelection(ReturnFileName()).value_or(PrintSelection::ForReturn());
    for (const PrintBoxInfo& info : PrintBoxes())
      boxes_[static_cast<size_t>(info.box)]->SetChecked(chosen[info.box]);
    for (size_t i = 1; i < boxes_.size(); ++i) boxes_[i]->SetEnabled(!chosen[PrintBox::Alldetails]);
  }
  void Remember() { KeepPrintSelection(ReturnFileName(), Selection()); }

  // "All details" ticks every part; while it is ticked the parts cannot be
  // unticked one by one.
  void AllDetailsClicked() {
    const bool all = boxes_.front()->Checked();
    for (size_t i = 1; i < boxes_.size(); ++i) {
      if (all) boxes_[i]->SetChecked(true);
      boxes_[i]->SetEnabled(!all);
    }
  }

  void UncheckAll() {
    for (ScreenControl* box : boxes_) {
      box->SetChecked(false);
      box->SetEnabled(true);
    }
  }

  void ShowPrinterName() {
    const PrintDesk& desk = CurrentPrintDesk();
    const std::string name = desk.printerName ? desk.printerName() : std::string();
    // Without a printer the preview's Print asks for a PDF file instead.
    PrinterName_->SetText(name.empty() ? "None: prints to a PDF file" : name);
  }

  void Preview() {
    if (CurrentPrintDesk().preview) CurrentPrintDesk().preview(Selection());
  }

  std::vector<ScreenControl*> boxes_;
  ScreenControl* PrinterName_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> PrintSelectScreens() { return ScreenClasses<TPrint_01>(); }

}  // namespace qelt
