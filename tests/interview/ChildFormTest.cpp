/*
 * Tests TChildForm's binding between its controls and fields of the store: LoadScreenControls
 * copies each bound field into its control, and StoreScreenControls writes the controls back. A
 * control is bound by the tag given to AddControl, and how its value travels depends on its kind:
 * check and radio boxes as ticks, combo boxes by leading characters, tax edits by their numeric
 * type, labels one way only, grids through a list field. Grids also decide whether the return is
 * marked changed. Changes made by the program are reported to a ControlObserver; changes made as
 * if by the user are not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "interview/TChildForm.h"
#include "platform/ScriptedPlatform.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

// Most tests build their controls on this one form named TQTest.
class ChildFormTest : public test::StoreTest {
 protected:
  TChildForm form{"TQTest"};
};

// Ticking the box bound to 10 and storing clears 9, which the defaults had ticked, so the form
// treats 9 and 10 as a linked pair.
TEST_F(ChildFormTest, CheckBoxOfALinkedPairUnchecksItsPartner) {
  SetNewReturnDefaults();  // ticks 9
  ScreenControl& no = form.AddControl(ControlKind::CheckBox, "CheckBox1", 10, {});
  LoadScreenControls(form);
  EXPECT_FALSE(no.Checked());
  no.UserSetChecked(true);
  StoreScreenControls(form);
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_TRUE(FieldNotChecked(9));
}

// maxLength sets how many leading characters of the chosen item are stored: 3 keeps 'VIC' whole, 1
// keeps 'V' from 'V - You are a veteran'. Loading matches the stored text against the same leading
// characters of each item, so 'V' selects index 0 although index 1 was set; text matching no item,
// like 'XYZ', clears the selection to -1.
TEST_F(ChildFormTest, DropDownListStoresAndMatchesItsLeadingCharacters) {
  ScreenControl& state = form.AddControl(ControlKind::ComboBox, "ComboBox1", 40, {});
  state.maxLength = 3;
  state.SetItems({"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"});
  ScreenControl& veteran = form.AddControl(ControlKind::ComboBox, "ComboBox2", 41, {});
  veteran.maxLength = 1;
  veteran.SetItems({"V - You are a veteran", "W - War widow"});

  state.UserSetItemIndex(6);
  veteran.UserSetItemIndex(0);
  StoreScreenControls(form);
  EXPECT_EQ(GetFieldStr(40), "VIC");
  EXPECT_EQ(GetFieldStr(41), "V");

  state.SetItemIndex(-1);
  veteran.SetItemIndex(1);
  LoadScreenControls(form);
  EXPECT_EQ(state.ItemIndex(), 6);
  EXPECT_EQ(veteran.ShownText(), "V - You are a veteran");

  SetFieldStr(40, "XYZ");
  LoadScreenControls(form);
  EXPECT_EQ(state.ItemIndex(), -1);

  // Without a length nothing is matched and nothing but "" is stored.
  veteran.maxLength = 0;
  LoadScreenControls(form);
  EXPECT_EQ(veteran.ItemIndex(), -1);
}

// Each edit is given both a value and a text; storing keeps the value for the currency and plain
// numeric kinds and the text for percentage, date and TFN, and gives the field the matching type.
TEST_F(ChildFormTest, TaxEditsStoreNumbersOrTextByTheirKind) {
  struct Case {
    TNumericType type;
    int tag;
    bool number;
  };
  const Case cases[] = {{TNumericType::ntCurrency, 101, true}, {TNumericType::ntCurrencyCnt, 102, true},
                        {TNumericType::ntNumeric, 103, true},  {TNumericType::ntPercentage, 104, false},
                        {TNumericType::ntDate, 105, false},    {TNumericType::ntTFN, 106, false}};
  for (const Case& c : cases) {
    ScreenControl& edit = form.AddControl(ControlKind::TaxEdit, "TaxEdit" + std::to_string(c.tag), c.tag, {});
    edit.numericType = c.type;
    // Setting both shows which of the two the kind selects.
    edit.UserSetValue(12.5L);
    edit.UserSetText("12.5");
  }
  StoreScreenControls(form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    if (c.number) {
      EXPECT_TRUE(IsNumericType(FieldType(c.tag)));
      EXPECT_EQ(GetFieldVal(c.tag), 12.5L);
    } else {
      EXPECT_EQ(FieldType(c.tag), kTypeShortText);
      EXPECT_EQ(GetFieldStr(c.tag), "12.5");
    }
  }
}

// Unset fields clear old contents from their controls: a number kind loads 0, a text kind an empty
// string.
TEST_F(ChildFormTest, TaxEditsLoadByTheFieldOrTheirKindWhenUnset) {
  ScreenControl& amount = form.AddControl(ControlKind::TaxEdit, "TaxEdit1", 101, {});
  amount.numericType = TNumericType::ntCurrency;
  ScreenControl& rate = form.AddControl(ControlKind::TaxEdit, "TaxEdit2", 102, {});
  rate.numericType = TNumericType::ntPercentage;
  amount.SetValue(99.0L);
  rate.SetText("stale");
  LoadScreenControls(form);  // both fields unset
  EXPECT_EQ(amount.Value(), 0.0L);
  EXPECT_EQ(rate.Text(), "");

  SetFieldVal(101, 1500.25L);
  SetFieldStr(102, "7.5");
  LoadScreenControls(form);
  EXPECT_EQ(amount.Value(), 1500.25L);
  EXPECT_EQ(rate.Text(), "7.5");
}

// Bound labels format a field by its type: cents with two decimals, dollars grouped by commas with
// the minus before the dollar sign, whole numbers plain. Both 0.005 and 0.004 cents show nothing,
// as does 0.0011 dollars.
TEST_F(ChildFormTest, BoundLabelsShowAmountsAsCurrencyAndNothingNearZero) {
  struct Case {
    int type;
    long double value;
    const char* shown;
  };
  const Case cases[] = {{kTypeCents, 0.005L, ""},
                        {kTypeCents, 0.004L, ""},
                        {kTypeCents, 123.5L, "$123.50"},
                        {kTypeDollars, 1234567.0L, "$1,234,567"},
                        {kTypeDollars, -2500.0L, "-$2,500"},
                        {kTypeDollars, 0.0011L, ""},
                        {kTypeWhole, 3.0L, "3"}};
  // Tags 200 to 206 get one label each in case order, so Controls()[i] is the label for cases[i];
  // the loop leaves tag at 207 for a text field.
  int tag = 200;
  for (const Case& c : cases) {
    SetFieldType(tag, c.type);
    SetFieldVal(tag, c.value);
    form.AddControl(ControlKind::Label, "Label" + std::to_string(tag), tag, {});
    ++tag;
  }
  SetFieldStr(tag, "Smith");
  ScreenControl& name = form.AddControl(ControlKind::Label, "LabelName", tag, {});
  LoadScreenControls(form);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(form.Controls()[i]->Text(), cases[i].shown) << i;
  EXPECT_EQ(name.Text(), "Smith");

  StoreScreenControls(form);  // labels are display only
  // Field 202 still holds 123.5 although its label shows '$123.50', so storing did not read labels
  // back.
  EXPECT_EQ(GetFieldVal(202), 123.5L);
}

// Stands in for a grid: it hands over its rows when asked, records the list it was loaded with,
// noting null apart from empty, and exposes the edited flag the form reads and clears.
class FakeGrid : public GridBinding {
 public:
  TextList rows{"a|1", "b|2"};
  TextList loaded;
  bool loadedNull = false;
  bool edited = true;
  void ListToGrid(const TextList* list) override {
    loadedNull = list == nullptr;
    loaded = list ? *list : TextList{};
  }
  void GridToList(TextList& list) override { list = rows; }
  bool Edited() const override { return edited; }
  void ClearEdited() override { edited = false; }
  GridCore& Core() override { return core; }
  GridCore core;
};

// Loading an unset list field hands the grid null and clears its edited flag; a later load hands
// over the rows that storing wrote.
TEST_F(ChildFormTest, GridGoesThroughItsListFieldAndMarksTheReturnChanged) {
  FakeGrid grid;
  form.AddControl(ControlKind::Grid, "XGrid1", 401, {}).grid = &grid;
  LoadScreenControls(form);
  EXPECT_TRUE(grid.loadedNull);
  EXPECT_FALSE(grid.edited);

  SetReturnChanged(false);
  StoreScreenControls(form);
  ASSERT_NE(GetFieldLst(401), nullptr);
  EXPECT_EQ(*GetFieldLst(401), grid.rows);
  // The same rows again, unedited: the return stays unchanged.
  SetReturnChanged(false);
  StoreScreenControls(form);
  EXPECT_FALSE(ReturnChanged());
  grid.edited = true;
  StoreScreenControls(form);
  EXPECT_TRUE(ReturnChanged());

  LoadScreenControls(form);
  EXPECT_EQ(grid.loaded, grid.rows);
}

// A table's list is an answer only once the table holds something or was
// typed in: an empty table left alone keeps a total given without its rows.
TEST_F(ChildFormTest, AnEmptyTableLeftAloneStoresNoList) {
  struct Case {
    const char* name;
    std::optional<TextList> held;
    TextList rows;
    bool edited;
    std::optional<TextList> stored;  // no value: the field holds no list
  };
  const Case cases[] = {
      {"no list, empty table left alone", std::nullopt, {}, false, std::nullopt},
      {"no list, rows typed", std::nullopt, {"a|1"}, true, TextList{"a|1"}},
      {"a list, every row deleted", TextList{"a|1"}, {}, true, TextList{}},
      {"a list, left alone", TextList{"a|1"}, {"a|1"}, false, TextList{"a|1"}},
  };
  int tag = 425;  // a field of its own for each case
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++tag;
    // Cases without a held list leave the field unset, so GetFieldLst starts out null for them.
    if (c.held) SetFieldLst(tag, *c.held);
    // A fresh screen per case keeps earlier cases' grids from being stored again into this case's
    // field.
    TChildForm screen{"TQTable"};
    FakeGrid grid;
    screen.AddControl(ControlKind::Grid, "XGrid1", tag, {}).grid = &grid;
    grid.rows = c.rows;
    grid.edited = c.edited;
    StoreScreenControls(screen);
    const TextList* list = GetFieldLst(tag);
    // Presence and contents are checked apart, since a deleted table stores an empty list, which
    // differs from storing none.
    EXPECT_EQ(list != nullptr, c.stored.has_value());
    if (list && c.stored) {
      EXPECT_EQ(*list, *c.stored);
    }
  }
}

// a and b keep the default group while other is put in group 1; ticking b clears a but not other,
// and storing writes the ticks of all three.
TEST_F(ChildFormTest, RadioButtonsOfAGroupExcludeEachOther) {
  ScreenControl& a = form.AddControl(ControlKind::RadioButton, "RadioButton1", 500, {});
  ScreenControl& b = form.AddControl(ControlKind::RadioButton, "RadioButton2", 501, {});
  ScreenControl& other = form.AddControl(ControlKind::RadioButton, "RadioButton3", 502, {});
  other.radioGroup = 1;
  SetFieldChecked(500);
  SetFieldChecked(502);
  LoadScreenControls(form);
  EXPECT_TRUE(a.Checked());
  b.UserSetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(other.Checked());
  StoreScreenControls(form);
  EXPECT_TRUE(FieldNotChecked(500));
  EXPECT_TRUE(FieldChecked(501));
  EXPECT_TRUE(FieldChecked(502));
}

// A box with tag 0 and an edit bound to 2000 keep what was set on them through a store and a load,
// and storing them does not mark the return changed.
TEST_F(ChildFormTest, UnboundControlsAreLeftAlone) {
  ScreenControl& free = form.AddControl(ControlKind::CheckBox, "CheckBox1", 0, {});
  ScreenControl& outside = form.AddControl(ControlKind::TaxEdit, "TaxEdit1", 2000, {});
  outside.numericType = TNumericType::ntCurrency;
  free.UserSetChecked(true);
  outside.UserSetValue(5.0L);
  SetReturnChanged(false);
  StoreScreenControls(form);
  LoadScreenControls(form);
  EXPECT_TRUE(free.Checked());
  EXPECT_EQ(outside.Value(), 5.0L);
  EXPECT_FALSE(ReturnChanged());
}

// Loading wires text labels' jump links to the platform's help, so clicking jump 95 asks for topic
// 95. While a worksheet kind is open, loading sets Locked; the worksheet is closed again so it
// does not stay open.
TEST_F(ChildFormTest, LoadingLocksTheScreenWhileAWorksheetIsOpenAndWiresHelpLinks) {
  ScopedScriptedPlatform platform;
  ScreenControl& text = form.AddTextLabel("TextLbl1", {0, 0, 300, 40}, {"<C12;J95>Read more<.>"});
  LoadScreenControls(form);
  EXPECT_FALSE(form.Locked);
  ASSERT_TRUE(text.Label()->OnJumpClick);
  text.Label()->OnJumpClick(95);
  EXPECT_EQ(platform.HelpTopics(), std::vector<int>{95});

  OpenWorksheetKind(4);
  LoadScreenControls(form);
  EXPECT_TRUE(form.Locked);
  CloseWorksheetKind();
}

// Logs each notification as 'changed' or 'focus' plus the control's name, so both order and source
// can be compared.
class RecordingObserver : public ControlObserver {
 public:
  std::vector<std::string> log;
  void ControlChanged(ScreenControl& c) override { log.push_back("changed " + c.Name()); }
  void FocusRequested(ScreenControl& c) override { log.push_back("focus " + c.Name()); }
};

// UserSetChecked logs nothing, while SetEnabled, Focus and SetLabelSection each log one entry, in
// call order.
TEST_F(ChildFormTest, ProgramChangesReachTheViewButUserInputDoesNotEchoBack) {
  RecordingObserver view;
  form.SetObserver(&view);
  ScreenControl& box = form.AddControl(ControlKind::CheckBox, "CheckBox1", 12, {});
  box.UserSetChecked(true);
  EXPECT_TRUE(view.log.empty());
  box.SetEnabled(false);
  box.Focus();
  ScreenControl& help = form.AddTextLabel("TextLbl1", {}, {"<s1>first", "<s2>second"});
  help.SetLabelSection(2);
  EXPECT_EQ(help.Label()->currentSection, 2);
  EXPECT_EQ(view.log, (std::vector<std::string>{"changed CheckBox1", "focus CheckBox1", "changed TextLbl1"}));
}

}  // namespace
}  // namespace qelt
