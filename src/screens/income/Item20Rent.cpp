// Item 20: rent. Each rental property is one worksheet of the rental kind;
// its income, expenses and net rent, and the item's totals, are worked out
// by the engine from all of them. A property's depreciating assets live in a
// depreciation worksheet kind of its own (180 to 199), whose number the
// property keeps in 744; the shared depreciation screens edit it.

#include <string>
#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/business/BusinessFlow.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 40;
constexpr int kRentalKind = 4;

// Fields of one property, in the worksheet's scratch tags.
constexpr int kAddress1 = 710;
constexpr int kAddress2 = 711;
constexpr int kSuburb = 712;
constexpr int kState = 713;
constexpr int kPostcode = 714;
constexpr int kFirstRented = 715;
constexpr int kWeeksRented = 716;
constexpr int kRentReceived = 717;
constexpr int kOtherRentalIncome = 718;
constexpr int kCapitalAllowances = 725;  // the deduction the depreciation worksheets give
constexpr int kFromDepreciation = 741;   // ticked: the capital allowances are the worksheets'
constexpr int kDepreciationKind = 744;

constexpr int kFirstDepreciationKind = 180;
constexpr int kLastDepreciationKind = 199;

// The property that opened the depreciation screens, reopened when the
// interview comes back to it; 0: a new property.
int gPropertyToReopen = 0;

class TQ16_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ16_01";
  TQ16_01() : TQuestionScreen(kName, kHelp) {
    // The rental worksheets (755) and every property's depreciation
    // worksheets (931 to 950) go with the item, and only when the user agrees.
    clearOnNo = {195, 196, 197, 198, 199, kRentalWorksheets};
    for (int kind = kFirstDepreciationKind; kind <= kLastDepreciationKind; ++kind)
      clearOnNo.push_back(WorksheetListTag(kind));
    ScreenLayout layout(*this);
    layout.Heading("Did you receive rent from a property you own, or own part of?");
    layout.Text(
        {"Rent includes what you received for letting a house, a flat, a holiday home or a room, "
         "and other income from the property such as a letting fee or a bond you kept. If you own "
         "the property with someone else, only your share counts."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received no rent between 1 July <V99998> and 30 June <V99999>. "
         "Your rental properties and their depreciation worksheets are then removed, once you "
         "agree."});
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ16_01a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ16_01a";
  TQ16_01a() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your rental properties");
    layout.Text(
        {"You fill in one worksheet for each rental property: where it is, when it was first "
         "rented, the rent and other income it brought you and what you spent on it.",
         "",
         "Qelt works out the net rent of each property and the totals of item 20 from your "
         "worksheets. Your properties are listed beside the screen; choose one there to "
         "change it.",
         "",
         "If you claim depreciation on items in the property, such as carpets or "
         "appliances, use the <T1>Depreciation worksheet<.> button on the property's "
         "screen.",
         "", "Press <T1>Next<.> to go on."});
  }
};

class TQ16_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ16_02";
  TQ16_02() : TEntryScreen(kName, kHelp) {
    nextScreen = 1707;
    ScreenLayout layout(*this, 8);
    layout.Heading("Rental property");
    ScreenLayout& at = layout;  // too many fields for one control per row
    constexpr int kA = 20, kB = 320;
    int y = 38;
    at.EditAt("Address", kA, y, 110, kAddress1, TNumericType::ntNone, 38, 330);
    y += 24;
    at.EditAt("", kA, y, 110, kAddress2, TNumericType::ntNone, 38, 330);
    y += 24;
    at.EditAt("Suburb or town", kA, y, 110, kSuburb, TNumericType::ntNone, 27, 200);
    at.EditAt("State", 340, y, 40, kState, TNumericType::ntNone, 3, 50);
    at.EditAt("Postcode", 440, y, 70, kPostcode, TNumericType::ntPCode, 4, 60);
    y += 24;
    at.EditAt("Date first rented", kA, y, 110, kFirstRented, TNumericType::ntDate, 10, 100);
    at.EditAt("Weeks rented this year", kB, y, 190, kWeeksRented, TNumericType::ntNumeric, 2, 50);
    y += 28;
    at.EditAt("Gross rent", kA, y, 190, kRentReceived, TNumericType::ntCurrency, 8, 100);
    at.EditAt("Other rental-related income", kB, y, 190, kOtherRentalIncome, TNumericType::ntCurrency, 8,
              100);
    y += 28;
    at.CaptionAt("Expenses", kA, y, 200);
    y += 22;

    struct Expense {
      const char* caption;
      int tag;
    };
    const Expense left[] = {{"Advertising for tenants", 720},
                            {"Body corporate fees", 721},
                            {"Borrowing expenses", 722},
                            {"Cleaning", 723},
                            {"Council rates", 724},
                            {"Capital allowances", kCapitalAllowances},
                            {"Gardening and lawn mowing", 726},
                            {"Insurance", 727},
                            {"Interest on loans", 728},
                            {"Land tax", 729}};
    const Expense right[] = {{"Legal fees", 730},
                             {"Pest control", 731},
                             {"Property agent's fees", 732},
                             {"Repairs and maintenance", 733},
                             {"Capital works deductions", 734},
                             {"Stationery, phone and postage", 735},
                             {"Travel expenses", 736},
                             {"Water charges", 737},
                             {"Sundry rental expenses", 738}};
    // The right column's captions start a little further left, for the
    // longest of them; the amounts stay under the ones above.
    for (size_t i = 0; i < std::size(left); ++i)
      at.EditAt(left[i].caption, kA, y + 24 * static_cast<int>(i), 190, left[i].tag, TNumericType::ntCurrency,
                8, 96);
    for (size_t i = 0; i < std::size(right); ++i)
      at.EditAt(right[i].caption, kB - 10, y + 24 * static_cast<int>(i), 200, right[i].tag,
                TNumericType::ntCurrency, 8, 96);
    y += 24 * static_cast<int>(std::size(left)) + 4;
    fromWorksheets_ =
        &at.CheckAt("Capital allowances come from the depreciation worksheet", kA, y, 384, kFromDepreciation);
    fromWorksheets_->SetEnabled(false);
    ScreenControl& button = AddControl(ControlKind::Button, "BtnDepreciation", 0, {410, y - 2, 180, 24});
    button.SetText("Depreciation worksheet");
    button.tabOrder = 100;
    button.OnClick = [this] { DepreciationClicked(); };
  }

  void ChildFormCreate() override {
    // Back from the depreciation screens: the property they belong to.
    const int reopen = gPropertyToReopen;
    gPropertyToReopen = 0;
    if (reopen > 0 && reopen <= LastWorksheetNumber(kRentalKind)) {
      // The property takes what its depreciation worksheets now give.
      RecalculateAllTotals();
      OpenWorksheetKind(kRentalKind, reopen);
    } else {
      ResumeWorksheetKind(kRentalKind);
    }
  }

 protected:
  void Shown() override {
    // The worksheets' figure is not typed over.
    if (ScreenControl* allowances = ControlFor(kCapitalAllowances))
      allowances->SetEnabled(!FieldChecked(kFromDepreciation));
  }

  void OnNext() override {
    // A property with an address and no rent has had its rent given as
    // nothing; one without an address has no rent at all.
    ScreenControl* rent = ControlFor(kRentReceived);
    if (AddressGiven() && GetFieldVal(kRentReceived) == 0.0L)
      SetRent(rent, kZeroMarker);
    else if (!AddressGiven() && GetFieldVal(kRentReceived) <= kZeroMarker)
      SetRent(rent, 0.0L);
    TEntryScreen::OnNext();
  }

 private:
  static void SetRent(ScreenControl* rent, long double value) {
    SetFieldVal(kRentReceived, value);
    if (rent) rent->SetValue(value);
  }

  // The name a worksheet gets when the user gave none is no address.
  static bool AddressGiven() {
    const std::string address(TrimText(GetFieldStr(kAddress1)));
    return !address.empty() && address.rfind("Worksheet No", 0) != 0;
  }

  // A depreciation kind no property has taken: no worksheets, and not the
  // one another property keeps in 744. 0 when all are taken.
  static int FreeDepreciationKind() {
    std::vector<bool> taken(kLastDepreciationKind - kFirstDepreciationKind + 1, false);
    if (const WorksheetList* properties = WorksheetItems(kRentalKind)) {
      for (const WorksheetItem& item : *properties) {
        if (item.tag != kDepreciationKind || item.number == WorksheetNumber()) continue;
        const long double kind = item.record.Value();
        if (kind >= kFirstDepreciationKind && kind <= kLastDepreciationKind)
          taken[static_cast<size_t>(kind) - kFirstDepreciationKind] = true;
      }
    }
    for (int kind = kFirstDepreciationKind; kind <= kLastDepreciationKind; ++kind)
      if (!taken[static_cast<size_t>(kind - kFirstDepreciationKind)] && WorksheetKindEmpty(kind)) return kind;
    return 0;
  }

  void DepreciationClicked() {
    StoreScreenControls(*this);
    ScreenControl* allowances = ControlFor(kCapitalAllowances);
    if (allowances && allowances->Enabled() && GetFieldVal(kCapitalAllowances) > 0.0L) {
      Refuse(
          "Manual figures have beeen entered, unable to process Depreciation worksheet\r"
          "Please delete manual input.",
          allowances);
      return;
    }
    // A property without an address is not kept, and its depreciation
    // worksheets would belong to nothing.
    if (!AddressGiven()) {
      Refuse("Enter the address of the property before its depreciation worksheet.", ControlFor(kAddress1));
      return;
    }
    int kind = 0;
    if (GetFieldVal(kDepreciationKind) > kZeroMarker)
      kind = static_cast<int>(GetFieldInt(kDepreciationKind));
    else
      kind = FreeDepreciationKind();
    if (kind == 0) {
      Refuse("A maximum of 20 separate depreciation worksheets may be used");
      return;
    }
    SetFieldVal(kDepreciationKind, kind);
    gPropertyToReopen = WorksheetNumber();
    OpenRentalDepreciation(kind);
    ShowPosition();
  }

  ScreenControl* fromWorksheets_ = nullptr;
};

class TQ16_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ16_03";
  TQ16_03() : TQuestionScreen(kName, kHelp) {
    yesScreen = 1703;
    ScreenLayout layout(*this);
    layout.Heading("Did you receive rent from another property?");
    layout.Text(
        {"Answer <T1>Yes<.> to fill in a worksheet for the next property, or <T1>No<.> if you have "
         "entered them all."});
    layout.HelpBox({"You can change a property entered before by choosing it in the list of worksheets."});
  }

 protected:
  void OnYes() override {
    AskForNewWorksheet(kRentalKind);
    TQuestionScreen::OnYes();
  }
};

}  // namespace

std::vector<ScreenClass> IncomeItem20Screens() {
  return ScreenClasses<TQ16_01, TQ16_01a, TQ16_02, TQ16_03>();
}

}  // namespace qelt
