#include "calc/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "support/StoreFixture.h"

namespace qelt {
namespace {

using test::RecordingOverlay;

// A shown screen whose text controls are bound to scratch tags.
class FakeHost : public WorksheetHost {
 public:
  bool shown = true;
  bool mayLeave = true;
  std::map<int, std::string> controls;  // tag -> text in the control
  std::vector<std::string> names;
  int selected = -1;
  int reloads = 0, showHandlerRuns = 0, panelHidden = 0, focused = 0;

  bool ScreenShown() const override { return shown; }
  void StoreShownScreen() override {
    for (const auto& [tag, text] : controls) SetFieldStr(tag, text);
  }
  void ReloadShownScreen(bool runShowHandler) override {
    ++reloads;
    if (runShowHandler) ++showHandlerRuns;
    for (auto& [tag, text] : controls) text = FieldText(tag);
  }
  bool ShownScreenMayBeLeft() override { return mayLeave; }
  void FocusShownScreen() override { ++focused; }
  void ShowWorksheetNames(const std::vector<std::string>& n, int s) override {
    names = n;
    selected = s;
  }
  void HideWorksheetPanel() override { ++panelHidden; }
};

class WorksheetsTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    SetWorksheetHost(&host);
  }

  // Stores worksheet `number` of `kind` with the given scratch values.
  void Add(int kind, int number, const std::function<void()>& fill) {
    WipeScratchTags();
    fill();
    StoreWorksheet(kind, number);
  }
  void AddNamed(int kind, int number, const std::string& name) {
    Add(kind, number, [&] { SetFieldStr(710, name); });
  }
  std::vector<int> Numbers(int kind) {
    std::vector<int> out;
    for (const auto& item : *WorksheetItems(kind)) out.push_back(item.number);
    return out;
  }

  FakeHost host;
};

TEST_F(WorksheetsTest, OpeningAnEmptyKindOffersANewWorksheet) {
  OpenWorksheetKind(4);
  EXPECT_EQ(WorksheetKind(), 4);
  EXPECT_EQ(WorksheetNumber(), 1);
  EXPECT_EQ(WorksheetNames(), std::vector<std::string>{kCreateNewWorksheet});
  EXPECT_EQ(host.names, WorksheetNames());
  EXPECT_EQ(host.selected, 0);
  EXPECT_EQ(FieldType(WorksheetListTag(4)), kTypeWorksheets);
  EXPECT_TRUE(WorksheetKindEmpty(4));
}

TEST_F(WorksheetsTest, LeavingANewWorksheetStoresItOnlyWithData) {
  host.controls = {{711, ""}, {712, "   "}};
  OpenWorksheetKind(4);
  CloseWorksheetKind();
  EXPECT_TRUE(WorksheetKindEmpty(4));
  EXPECT_EQ(host.panelHidden, 1);
  EXPECT_EQ(WorksheetKind(), 0);

  AddNamed(4, 1, "Beach house");
  OpenWorksheetKind(4);
  EXPECT_EQ(WorksheetNumber(), 2);
  host.controls[711] = "12 Main St";  // the user types
  CloseWorksheetKind();
  EXPECT_EQ(LastWorksheetNumber(4), 2);
  PeekWorksheet(4, 2);
  EXPECT_EQ(GetFieldStr(710), "Worksheet No.2");
  EXPECT_EQ(GetFieldStr(711), "12 Main St");
}

TEST_F(WorksheetsTest, AWorksheetWithOnlyItsAutomaticNameIsDropped) {
  AddNamed(4, 1, "First");
  Add(4, 2, [] { SetFieldStr(711, "data"); });  // named "Worksheet No 2" by the store
  AddNamed(4, 3, "Third");
  host.controls = {{711, ""}};  // the user blanks the only value
  OpenWorksheetKind(4, 2);
  EXPECT_EQ(host.controls[711], "data");
  EXPECT_EQ(GetFieldStr(710), "Worksheet No 2");
  host.controls[711] = "";
  SaveCurrentWorksheet();
  BuildWorksheetNames();
  EXPECT_EQ(WorksheetNames(), (std::vector<std::string>{"First", "Third", kCreateNewWorksheet}));

  // A name the user typed is data: the worksheet stays.
  host.controls = {};
  OpenWorksheetKind(4);
  SetFieldStr(710, "Only a name");
  SaveCurrentWorksheet();
  BuildWorksheetNames();
  EXPECT_EQ(WorksheetNames(),
            (std::vector<std::string>{"First", "Third", "Only a name", kCreateNewWorksheet}));
}

// The list names a record by who or what it is, also where the record's
// name field holds something else.
TEST_F(WorksheetsTest, TheListNamesEachRecordByWhoOrWhatItIs) {
  SetFieldStr(576, "Jane");
  SetFieldStr(7, "Citizen");
  struct Case {
    const char* what;
    int kind;
    std::function<void()> fill;
    std::string name;
  };
  const Case cases[] = {
      {"a payer by its name", 9, [] { SetFieldStr(710, "Acme Pty Ltd"); }, "Acme Pty Ltd"},
      {"the benefit claim by its claimant, not the address kept in the name field", 20,
       [] {
         SetFieldStr(710, "14 Wattle Street");
         SetFieldStr(712, "Springfield");
       },
       "Jane Citizen (claimant)"},
      {"the baby bonus by the child's names, not the family name alone", 18,
       [] {
         SetFieldStr(710, "Citizen");
         SetFieldStr(712, "Ann");
       },
       "Ann Citizen"},
      {"the baby bonus before the child is named", 18, [] { SetFieldStr(714, "15/08/2001"); },
       "Baby bonus claim"},
      {"a family profile by its number", 26, [] { SetFieldVal(710, 2); }, "Family profile 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Add(c.kind, 1, c.fill);
    OpenWorksheetKind(c.kind, 1);
    EXPECT_EQ(host.names, (std::vector<std::string>{c.name, kCreateNewWorksheet}));
    EXPECT_EQ(WorksheetTitle(c.kind, 1), c.name);
  }
  // The claimant is named as the return names the taxpayer now.
  SetFieldStr(576, "Janet");
  OpenWorksheetKind(20, 1);
  EXPECT_EQ(host.names.front(), "Janet Citizen (claimant)");
}

// Where field 710 is one of the taxpayer's answers (the claim's address, a
// profile's number, the child's family name), a worksheet stored without it
// keeps it empty: the list's automatic name is no answer. One such name an
// older version left there goes too. A rental property's 710 is its name.
TEST_F(WorksheetsTest, TheAutomaticNameNeverFillsAnAnswerOf710) {
  struct Case {
    const char* what;
    int kind;
    bool saved;        // through the open worksheet, else stored whole
    const char* left;  // 710 before storing
    const char* kept;  // 710 of the worksheet after
  };
  const Case cases[] = {
      {"the claim's address stored", 20, false, "", ""},
      {"the claim's address saved", 20, true, "", ""},
      {"an older automatic name in the address", 20, false, "Worksheet No 1", ""},
      {"an address typed", 20, false, "14 Wattle St", "14 Wattle St"},
      {"a family profile", 26, false, "", ""},
      {"the child's family name", 18, true, "", ""},
      {"a rental property's name", 4, false, "", "Worksheet No 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearField(WorksheetListTag(c.kind));
    if (c.saved) {
      host.controls = {{711, ""}, {710, ""}};
      OpenWorksheetKind(c.kind);
      host.controls = {{711, "data"}, {710, c.left}};  // the user types
      SaveCurrentWorksheet();
      CloseWorksheetKind();
    } else {
      Add(c.kind, 1, [&] {
        if (*c.left) SetFieldStr(710, c.left);
        SetFieldStr(711, "data");
      });
    }
    ASSERT_EQ(LastWorksheetNumber(c.kind), 1);
    PeekWorksheet(c.kind, 1);
    EXPECT_EQ(GetFieldStr(710), c.kept);
    EXPECT_EQ(GetFieldStr(711), "data");
    // Listed all the same.
    OpenWorksheetKind(c.kind, 1);
    EXPECT_EQ(WorksheetNames().size(), 2u);
    CloseWorksheetKind();
    host.controls.clear();
  }
}

TEST_F(WorksheetsTest, StoringReplacesAWorksheetInPlace) {
  AddNamed(5, 1, "one");
  AddNamed(5, 2, "two");
  Add(5, 1, [] {
    SetFieldStr(710, "uno");
    SetFieldVal(720, 5);
  });
  EXPECT_EQ(Numbers(5), (std::vector<int>{1, 1, 2}));
  Add(5, 3, [] { SetFieldVal(720, 1); });
  PeekWorksheet(5, 3);
  EXPECT_EQ(GetFieldStr(710), "Worksheet No 3");
  OpenWorksheetKind(5, 1);
  EXPECT_EQ(WorksheetNames(),
            (std::vector<std::string>{"uno", "two", "Worksheet No 3", kCreateNewWorksheet}));
}

TEST_F(WorksheetsTest, RemovingRenumbersTheLaterWorksheets) {
  AddNamed(4, 1, "A");
  AddNamed(4, 2, "B");
  AddNamed(4, 3, "C");
  OpenWorksheetKind(4, 1);
  RemoveWorksheet(2);
  BuildWorksheetNames();
  EXPECT_EQ(WorksheetNames(), (std::vector<std::string>{"A", "C", kCreateNewWorksheet}));
  EXPECT_EQ(Numbers(4), (std::vector<int>{1, 2}));
}

TEST_F(WorksheetsTest, SelectingReloadsTheScreen) {
  AddNamed(4, 1, "A");
  Add(4, 2, [] {
    SetFieldStr(710, "B");
    SetFieldStr(711, "Bvalue");
  });
  host.controls = {{711, ""}};
  OpenWorksheetKind(4, 1);
  host.showHandlerRuns = 0;
  SelectWorksheet(2);
  EXPECT_EQ(WorksheetNumber(), 2);
  EXPECT_EQ(host.controls[711], "Bvalue");
  EXPECT_EQ(host.showHandlerRuns, 1);
  NewWorksheet();
  EXPECT_EQ(WorksheetNumber(), 3);
  EXPECT_EQ(host.controls[711], "");
  EXPECT_EQ(host.showHandlerRuns, 1);
}

TEST_F(WorksheetsTest, ScratchTagsAndItemsNeverShareContent) {
  Add(4, 1, [] {
    SetFieldStr(710, "A property with a long name");
    SetFieldLst(1150, {"line 1", "line 2"});
  });
  LoadWorksheet(4, 1);
  SetFieldStr(710, "retyped");
  GetFieldLst(1150)->clear();
  ClearField(1150);
  ClearAllFields();  // wipes the scratch tags and clears every field but the items
  // The list field of kind 4 was cleared too by ClearAllFields (it is a field like any other).
  EXPECT_TRUE(WorksheetKindEmpty(4));

  Add(4, 1, [] { SetFieldStr(710, "A property with a long name"); });
  LoadWorksheet(4, 1);
  SetFieldStr(710, "changed in the scratch tag only");
  PeekWorksheet(4, 1);
  EXPECT_EQ(GetFieldStr(710), "A property with a long name");
}

TEST_F(WorksheetsTest, ItemTagsFromOutsideAreRangeChecked) {
  WorksheetList items;
  auto item = [](int number, int tag, const char* text) {
    WorksheetItem i;
    i.number = static_cast<std::uint16_t>(number);
    i.tag = tag;
    i.record.type = kTypeShortText;
    i.record.payload[0] = static_cast<std::uint8_t>(std::strlen(text));
    std::memcpy(i.record.payload.data() + 1, text, std::strlen(text));
    return i;
  };
  items.push_back(item(1, 710, "ok"));
  items.push_back(item(1, 5, "bad"));
  items.push_back(item(1, 5000, "bad"));
  items.push_back(item(1, -7, "bad"));
  FieldRecord* list = store->Record(WorksheetListTag(4));
  list->type = kTypeWorksheets;
  list->worksheets = std::make_unique<WorksheetList>(std::move(items));
  for (auto visit : {&LoadWorksheet, &PeekWorksheet, &RestoreWorksheet}) {
    visit(4, 1);
    EXPECT_EQ(GetFieldStr(710), "ok");
    EXPECT_TRUE(FieldEmpty(5));
  }
}

// Worksheet numbers are 16 bits in the return file: one more worksheet than
// that cannot be kept, and the user is told instead of finding it gone.
TEST_F(WorksheetsTest, OneWorksheetTooManyIsRefusedAloud) {
  WorksheetList items;
  for (int w = 1; w <= kMaxWorksheets; ++w) {
    WorksheetItem i;
    i.number = static_cast<std::uint16_t>(w);
    i.tag = kWorksheetNameTag;
    i.record.type = kTypeShortText;
    i.record.payload[0] = 1;
    i.record.payload[1] = 'W';
    items.push_back(std::move(i));
  }
  FieldRecord* list = store->Record(WorksheetListTag(602));
  list->type = kTypeWorksheets;
  list->worksheets = std::make_unique<WorksheetList>(std::move(items));
  for (bool throughTheScreen : {true, false}) {
    SCOPED_TRACE(throughTheScreen ? "left on the screen" : "stored");
    dialogs.QueueAnswer(MessageAnswer::Ok);
    if (throughTheScreen) {
      OpenWorksheetKind(602);
      ASSERT_EQ(WorksheetNumber(), kMaxWorksheets + 1);
      host.controls[711] = "one too many";
      CloseWorksheetKind();
    } else {
      Add(602, kMaxWorksheets + 1, [] { SetFieldStr(711, "one too many"); });
    }
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_NE(dialogs.Shown()[0].text.find("at most 65535 worksheets"), std::string::npos);
    EXPECT_EQ(LastWorksheetNumber(602), kMaxWorksheets);
    EXPECT_EQ(WorksheetItems(602)->size(), static_cast<size_t>(kMaxWorksheets));
    dialogs.ClearShown();
  }
}

TEST_F(WorksheetsTest, RestoreGoesThroughTheSetters) {
  Add(4, 1, [] {
    SetFieldType(720, kTypeCents);
    SetFieldVal(720, 12.5L);
    SetFieldChecked(712);
    SetFieldStr(711, "text");
    SetFieldLst(1101, {"a", "b"});
  });
  SetReturnChanged(false);
  PeekWorksheet(4, 1);
  EXPECT_EQ(FieldType(720), kTypeCents);
  EXPECT_FALSE(ReturnChanged());
  RestoreWorksheet(4, 1);
  EXPECT_EQ(FieldType(720), kTypeDollars);
  EXPECT_EQ(GetFieldVal(720), 12.5L);
  EXPECT_TRUE(FieldChecked(712));
  EXPECT_EQ(GetFieldStr(711), "text");
  EXPECT_EQ(FieldText(1101), "a\r\nb\r\n");
  EXPECT_TRUE(ReturnChanged());
}

TEST_F(WorksheetsTest, ChoosingAnEntryAfterTheCurrentWorksheetWasDropped) {
  AddNamed(4, 1, "A");
  Add(4, 2, [] { SetFieldStr(711, "only value"); });
  AddNamed(4, 3, "C");
  host.controls = {{711, ""}};
  OpenWorksheetKind(4, 2);
  host.controls[711] = "";  // worksheet 2 becomes empty and is dropped on leaving
  ChooseWorksheet(2, 1);    // the user picks "C"
  EXPECT_EQ(GetFieldStr(710), "C");
  EXPECT_EQ(host.names, (std::vector<std::string>{"A", "C", kCreateNewWorksheet}));
  EXPECT_EQ(host.selected, 1);

  host.mayLeave = false;
  ChooseWorksheet(0, 1);
  EXPECT_EQ(GetFieldStr(710), "C");
  EXPECT_EQ(host.selected, 1);
}

// The first worksheet of a kind is typed on the "create new" entry; choosing
// that entry again must keep what was typed and start the next worksheet,
// else a second worksheet could only be had by leaving the screen.
TEST_F(WorksheetsTest, ChoosingCreateNewAgainKeepsTheTypedWorksheetAndStartsAnother) {
  host.controls = {{710, ""}};
  OpenWorksheetKind(4);
  host.controls[710] = "First";
  ChooseWorksheet(0, 0);
  EXPECT_EQ(host.names, (std::vector<std::string>{"First", kCreateNewWorksheet}));
  EXPECT_EQ(host.selected, 1);
  EXPECT_EQ(WorksheetNumber(), 2);
  EXPECT_EQ(host.controls[710], "");

  host.controls[710] = "Second";
  ChooseWorksheet(1, 1);
  EXPECT_EQ(host.names, (std::vector<std::string>{"First", "Second", kCreateNewWorksheet}));
  EXPECT_EQ(WorksheetNumber(), 3);

  // Chosen again while still empty: nothing is added.
  ChooseWorksheet(2, 2);
  EXPECT_EQ(LastWorksheetNumber(4), 2);
  EXPECT_EQ(WorksheetNumber(), 3);
  EXPECT_EQ(host.selected, 2);
}

TEST_F(WorksheetsTest, DeletingFromThePickList) {
  AddNamed(4, 1, "A");
  AddNamed(4, 2, "B");
  AddNamed(4, 3, "C");
  OpenWorksheetKind(4, 2);

  dialogs.QueueAnswer(MessageAnswer::No);
  DeleteSelectedWorksheet(1);
  EXPECT_EQ(LastWorksheetNumber(4), 3);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Are you sure you want to delete the selected worksheet?");

  dialogs.QueueAnswer(MessageAnswer::Yes);
  DeleteSelectedWorksheet(2);
  EXPECT_EQ(host.names, (std::vector<std::string>{"A", "B", kCreateNewWorksheet}));
  EXPECT_EQ(host.selected, 2);  // beyond the last: the "create new" entry
  EXPECT_EQ(WorksheetNumber(), 3);
}

TEST_F(WorksheetsTest, DeletingARentalPropertyWithDepreciationWorksheets) {
  Add(4, 1, [] {
    SetFieldStr(710, "House");
    SetFieldType(744, kTypeWhole);
    SetFieldVal(744, 183);
  });
  Add(183, 1, [] { SetFieldVal(719, 1000); });
  OpenWorksheetKind(4, 1);

  dialogs.QueueAnswer(MessageAnswer::Yes);
  dialogs.QueueAnswer(MessageAnswer::No);
  DeleteSelectedWorksheet(0);
  EXPECT_EQ(dialogs.Shown().back().text,
            "Depreciation worksheets may exist for this rental property. Are you sure you want to delete the "
            "selected worksheet?");
  EXPECT_EQ(LastWorksheetNumber(4), 1);
  EXPECT_TRUE(WorksheetKindHasItems(183));
  EXPECT_EQ(WorksheetKind(), 4);
  EXPECT_EQ(GetFieldStr(710), "House");

  dialogs.QueueAnswer(MessageAnswer::Yes);
  dialogs.QueueAnswer(MessageAnswer::Yes);
  DeleteSelectedWorksheet(0);
  EXPECT_EQ(LastWorksheetNumber(4), 0);
  EXPECT_TRUE(WorksheetKindEmpty(183));
}

// ---------------------------------------------------------------------------
// Totals

TEST_F(WorksheetsTest, TerminationPaymentTotalsSkipExcludedPayments) {
  int recalculations = 0;
  static int* counter = nullptr;
  counter = &recalculations;
  SetIncomeTotalsRecalculation([] { ++*counter; });
  Add(2, 1, [] {
    SetFieldVal(721, 100);
    SetFieldVal(714, 10);
    SetFieldVal(722, 7);
    SetFieldVal(725, 1000);  // 5% counts: 50
    SetFieldVal(726, 11);    // 0.55
    SetFieldVal(727, 3);
    SetFieldVal(728, 0.0011L);  // a given zero adds nothing
  });
  Add(2, 2, [] {
    SetFieldChecked(712);
    SetFieldVal(721, 200);
    SetFieldVal(714, 20);
    SetFieldVal(722, 900);
    SetFieldVal(727, 900);
  });
  WorksheetTotals(2);
  EXPECT_EQ(GetFieldVal(61), 53.0L);  // Int(50 + 0.55 + 3)
  EXPECT_EQ(GetFieldVal(62), 300.0L);
  EXPECT_EQ(GetFieldVal(63), 30.0L);
  EXPECT_EQ(GetFieldVal(550), 7.0L);
  EXPECT_EQ(recalculations, 1);
  EXPECT_TRUE(FieldEmpty(721));  // scratch tags wiped at the end
}

TEST_F(WorksheetsTest, RentalTotalsAndGivenZeros) {
  RecordingOverlay overlay;
  overlay.tags[0] = 199;
  overlay.tags[1] = 195;
  store->SetOverlay(&overlay);
  Add(4, 1, [] {
    SetFieldVal(717, 1000);
    SetFieldVal(718, 100);
    SetFieldVal(742, 50);
    SetFieldVal(720, 200);
    SetFieldVal(728, 300);  // interest
    SetFieldVal(734, 50);   // capital works
  });
  Add(4, 2, [] {
    SetFieldVal(717, 500);
    SetFieldVal(725, 500);  // income equals expenses: net rent is a given zero
  });
  WorksheetTotals(4);
  EXPECT_EQ(GetFieldVal(195), 1650.0L);  // 1150 + 500
  EXPECT_EQ(GetFieldVal(196), 300.0L);
  EXPECT_EQ(GetFieldVal(197), 50.0L);
  EXPECT_EQ(GetFieldVal(198), 700.0L);  // 550 + 500 - 300 - 50
  EXPECT_EQ(GetFieldVal(199), 600.0L);  // 1650 - (700 + 50 + 300)
  EXPECT_EQ(overlay.log.back(), "num 0");
  EXPECT_EQ(std::count(overlay.log.begin(), overlay.log.end(), "num 1"), 0);  // 195 is not shown

  // Income and expenses that cancel: the totals become given zeros.
  ClearField(WorksheetListTag(4));
  Add(4, 1, [] {
    SetFieldVal(717, 100);
    SetFieldVal(720, 100);
    SetFieldVal(728, 0.0011L);
  });
  WorksheetTotals(4);
  EXPECT_EQ(GetFieldVal(199), kZeroMarker);
  EXPECT_EQ(GetFieldVal(196), kZeroMarker);
  EXPECT_EQ(GetFieldVal(195), 100.0L);
  EXPECT_TRUE(FieldEmpty(197));
  store->SetOverlay(nullptr);
}

TEST_F(WorksheetsTest, NetRentOfZeroIsAGivenZero) {
  Add(4, 1, [] {
    SetFieldVal(717, 80);
    SetFieldVal(720, 80);
  });
  WorksheetTotals(4);
  EXPECT_EQ(GetFieldVal(198), 80.0L);
  EXPECT_EQ(GetFieldVal(199), kZeroMarker);
}

TEST_F(WorksheetsTest, SimplifiedTaxPoolTotalsAndFlags) {
  static int recalculations = 0;
  recalculations = 0;
  SetIncomeTotalsRecalculation([] { ++recalculations; });
  Add(10, 1, [] { SetFieldVal(719, 100); });
  Add(10, 2, [] {
    SetFieldVal(720, 30);
    SetFieldVal(725, 5);
  });
  WorksheetTotals(10);
  EXPECT_EQ(GetFieldVal(927), 100.0L);
  EXPECT_EQ(GetFieldVal(928), 30.0L);
  EXPECT_EQ(GetFieldVal(929), 5.0L);
  EXPECT_EQ(GetFieldVal(549), 100.0L);
  EXPECT_EQ(GetFieldVal(951), 35.0L);
  EXPECT_TRUE(Worksheets().hasAmounts10);
  EXPECT_EQ(recalculations, 2);

  // Kind 11 tests with the net value: a given zero is no amount.
  Add(11, 1, [] { SetFieldVal(719, 0.0011L); });
  WorksheetTotals(11);
  EXPECT_FALSE(Worksheets().hasAmounts11);
  EXPECT_EQ(GetFieldVal(952), 0.0011L);
  EXPECT_TRUE(FieldEmpty(1363));
  Add(11, 2, [] {
    SetFieldVal(720, 4);
    SetFieldVal(725, 6);
  });
  WorksheetTotals(11);
  EXPECT_TRUE(Worksheets().hasAmounts11);
  EXPECT_EQ(GetFieldVal(1363), 6.0L);
  EXPECT_EQ(GetFieldVal(1365), 4.0L);

  Add(12, 1, [] { SetFieldVal(1103, 1); });
  WorksheetTotals(12);
  EXPECT_TRUE(Worksheets().hasAmounts12);
  EXPECT_TRUE(FieldEmpty(1364));

  Add(185, 1, [] { SetFieldVal(1121, 2); });
  WorksheetTotals(185);
  EXPECT_TRUE(Worksheets().hasAmountsDepreciation);
  Add(186, 1, [] { SetFieldStr(711, "no amounts"); });
  WorksheetTotals(186);
  EXPECT_FALSE(Worksheets().hasAmountsDepreciation);
}

TEST_F(WorksheetsTest, SingleTagSumsOverWorksheets) {
  struct Case {
    int kind, total;
  };
  for (const auto& c : {Case{602, 1233}, Case{605, 1234}, Case{16, 1304}}) {
    SCOPED_TRACE(c.kind);
    SetFieldVal(c.total, 999);
    WorksheetTotals(c.kind);  // no worksheets: the total clears
    EXPECT_TRUE(FieldEmpty(c.total));
    Add(c.kind, 1, [] { SetFieldVal(715, 10); });
    Add(c.kind, 2, [] {
      SetFieldVal(715, 2.5L);
      SetFieldVal(718, 1);
      SetFieldVal(719, 2);
    });
    WorksheetTotals(c.kind);
    EXPECT_EQ(GetFieldVal(c.total), 12.5L);
  }
  EXPECT_EQ(GetFieldVal(1375), 3.0L);
}

// Writing worksheets back in one pass gives the list that storing them one by
// one gives, reads the old list until it commits, and copes with a number out
// of order.
TEST_F(WorksheetsTest, ARewriteGivesWhatStoringOneByOneGives) {
  const auto fill = [this](int kind) {
    for (int w = 1; w <= 4; ++w)
      Add(kind, w, [w] {
        SetFieldStr(710, "Sheet " + std::to_string(w));
        SetFieldVal(720, w);
        if (w % 2) SetFieldVal(1105, 10 * w);
      });
  };
  const auto dump = [](int kind) {
    std::vector<std::string> out;
    for (const auto& item : *WorksheetItems(kind))
      out.push_back(std::to_string(item.number) + ":" + std::to_string(item.tag) + "=" +
                    (item.record.type == kTypeShortText
                         ? item.record.Text()
                         : std::to_string(static_cast<int>(item.record.Value()))));
    return out;
  };
  // Worksheet 1 gains 1150 and loses 1105, 2 keeps its items, 5 is new,
  // and 3 comes again after 5.
  const auto change = [](int w) {
    SetFieldVal(720, 100 * w);
    if (w == 1) {
      ClearField(1105);
      SetFieldVal(1150, 7);
    }
  };
  fill(6);
  for (int w : {1, 2, 5, 3}) {
    PeekWorksheet(6, w);
    change(w);
    StoreWorksheet(6, w);
  }
  fill(7);
  {
    WorksheetRewrite rewrite(7);
    for (int w : {1, 2, 5}) {
      PeekWorksheet(7, w);
      change(w);
      rewrite.Store(w);
    }
    PeekWorksheet(7, 1);
    EXPECT_EQ(GetFieldVal(720), 1.0L) << "the list reads as it was until the rewrite commits";
    PeekWorksheet(7, 3);
    change(3);
    rewrite.Store(3);  // out of order: what came before is committed first
  }
  EXPECT_EQ(dump(7), dump(6));

  // Keeping a few fields replaces those items only: a changed one, an
  // emptied one (its item goes), a new one in tag order; the rest stays.
  fill(8);
  std::vector<std::string> expected = dump(8);
  {
    WorksheetRewrite rewrite(8);
    PeekWorksheet(8, 3);
    SetFieldVal(720, 33);
    ClearField(1105);
    SetFieldVal(719, 9);
    SetFieldStr(711, "ignored: not kept");
    rewrite.Keep(3, {1105, 720, 719});
  }
  const auto at = std::find(expected.begin(), expected.end(), "3:710=Sheet 3");
  ASSERT_NE(at, expected.end());
  *std::next(at) = "3:720=33";
  expected.erase(std::next(at, 2));  // 3:1105
  expected.insert(std::next(at), "3:719=9");
  EXPECT_EQ(dump(8), expected);
}

}  // namespace
}  // namespace qelt
