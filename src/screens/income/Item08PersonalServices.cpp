// Item 8: personal services income attributed to the taxpayer from a
// company, partnership or trust (a personal services entity).

#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether personal services income was attributed, then takes one row per personal services
// entity in a four-column table. The question screen names three fields in clearOnNo, and its help
// text says a No answer removes them. The entry screen makes the list field a text list when its
// child form is created. It refuses to be left while a row is partly filled, and on Next it
// recalculates all totals before moving to the next section.
constexpr int kHelp = 28;

class TQ08_11 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ08_11";
  TQ08_11() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kPersonalServicesEntityList, kPersonalServicesTaxWithheld, kPersonalServicesIncome};
    ScreenLayout layout(*this);
    layout.Heading("Was any personal services income attributed to you?");
    ScreenControl& text = layout.Text(
        {"Income from your personal skills or efforts that was paid to a company, partnership or trust "
         "(a personal services entity) can be attributed to you. The entity tells you the amount in a "
         "PAYG payment summary for the year ended 30 June <V99998>."});
    // This screen's year tag names the end of the income year.
    text.Label()->OnScreenTag = [](int id, std::string& tag) {
      // Tag 99998 gets a fixed string here instead of what YearValueTag would give it; every other
      // tag id still goes to YearValueTag.
      if (id == 99998)
        tag = "2002";
      else
        YearValueTag(id, tag);
    };
    layout.HelpBox(
        {"Answer <T1>No<.> if no entity attributed income to you. Any amounts entered before are then "
         "removed."});
  }
};

class TQ08_12 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ08_12";
  TQ08_12() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Personal services entities");
    layout.Text(
        {"Enter one row for each entity that attributed income to you: its business number (or "
         "withholding payer number), its name, the income attributed and the tax withheld."});
    // clang-format off
    table_ = &layout.Table(kPersonalServicesEntityList, {
        {.title = "Entity's ABN\ror WPN", .kind = ColumnKind::ABN, .width = 110},
        {.title = "Name of personal\rservices entity", .length = 44, .width = 260},
        {.title = "Attributed\rincome", .kind = ColumnKind::Amount, .length = 8, .width = 105},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 8, .width = 105},
    });
    // clang-format on
    layout.HelpBox({"Every column of a row other than the ABN must be completed."});
  }

  void ChildFormCreate() override {
    // The type is set only when it differs, so a list that is already a text list is left alone.
    if (FieldType(kPersonalServicesEntityList) != kTypeTextList)
      SetFieldType(kPersonalServicesEntityList, kTypeTextList);
  }

 protected:
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    // The loop starts at row 1 and counts the filled cells in columns 1 to 3 (name, income and
    // tax); the ABN in column 0 is not counted. A row with none or all three filled passes. A name
    // and income with no tax gives filled = 2 and refuses; an ABN alone gives 0 and passes.
    for (int row = 1; row < grid.RowCount(); ++row) {
      int filled = 0;
      for (int col = 1; col <= 3; ++col)
        if (!TrimText(grid.Cell(col, row)).empty()) ++filled;
      if (filled > 0 && filled < 3) {
        // Only the first partly filled row is reported; focus goes back to the table and leaving
        // is refused.
        CurrentDialogs().ShowMessage({"Error", "All columns (other than ABN) must be completed",
                                      MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
        table_->Focus();
        return false;
      }
    }
    return true;
  }

  void OnNext() override {
    // Totals are recalculated only once MayLeave has let the screen go.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> IncomeItem08Screens() { return ScreenClasses<TQ08_11, TQ08_12>(); }

}  // namespace qelt
