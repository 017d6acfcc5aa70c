// Every screen of a calculation library through the real widgets of its
// frame (offscreen, scripted dialogs): each bound control filled through its
// widget as a user would, the screen left and reached again (Next and Prev,
// the navigator), then the library finished and started again on the file
// it wrote; each time the widgets show what they showed and the store keeps
// what it held. A screen a part registers is covered the day it is.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <set>

#include "calc/CapitalGains.h"
#include "calc/DerivedTotals.h"
#include "controls/TXGrid.h"
#include "ftb/FtbData.h"
#include "interview/ExternalLibraries.h"
#include "interview/LibraryEntryPoints.h"
#include "interview/Navigation.h"
#include "modules/ModuleFrame.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "store/FieldTags.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/ModuleRun.h"
#include "support/QtApp.h"
#include "support/TempDir.h"
#include "support/WidgetFill.h"

namespace qelt::test {
namespace {

struct PartCase {
  const char* name;
  ModulePart (*part)();
  // Sets up the return the library is handed.
  void (*prepare)();
};

void CapitalGainsReturn() {
  SetFieldVal(fields::kCapitalGainsOption, 3);
  // An asset with a choice of method, so the choice table has a row to choose in.
  WipeScratchTags();
  SetFieldStr(cgt::kAssetName, "Old shares");
  SetFieldStr(cgt::kAcquired, "15/03/1990");
  // Sold after the date the round trip gives a parcel.
  SetFieldStr(cgt::kDisposed, "01/03/2002");
  SetFieldVal(cgt::kProceeds, 13000);
  SetFieldVal(cgt::kElement1, 10000);
  StoreWorksheet(451, 1);
  // An active asset of a business, so the concessions have a gain to reduce.
  SetFieldStr(cgt::kAssetName, "Goodwill");
  SetFieldChecked(cgt::kActiveAsset);
  SetFieldStr(cgt::kAcquired, "01/07/2000");
  SetFieldStr(cgt::kDisposed, "01/03/2002");
  SetFieldVal(cgt::kProceeds, 100000);
  SetFieldVal(cgt::kElement1, 20000);
  StoreWorksheet(cgt::kBusinessAssets, 1);
}

// A claim with one child and one spouse, so each record's later screens have one to follow.
void FamilyBenefitReturn() {
  SetFieldChecked(ftb::kClaimYes);
  WipeScratchTags();
  SetFieldStr(ftb::kDependantGivenName, "Tom");
  SetFieldStr(ftb::kDependantBirth, "10/01/1995");
  StoreWorksheet(kFtbDependantKind, 1);
  SetFieldStr(ftb::kSpouseGivenName, "Ben");
  StoreWorksheet(kFtbSpouseKind, 1);
}

// A return that already says where the taxpayer lives and who the spouse
// is, with a claim but no records of it yet.
void ReturnWithASpouse() {
  SetFieldChecked(ftb::kClaimYes);
  SetFieldStr(11, "14 Wattle Street");
  SetFieldStr(12, "Unit 3");
  SetFieldStr(13, "Springfield");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "0872");
  SetFieldStr(fields::kSpouseFamilyName, "Jones");
  SetFieldStr(fields::kSpouseFirstName, "Mary");
  SetFieldStr(fields::kSpouseOtherNames, "Jane");
  SetFieldStr(fields::kSpouseDateOfBirth, "12/03/1970");
  SetFieldVal(fields::kSpouseTaxableIncome, 30000);
  SetFieldVal(fields::kSpouseFringeBenefits, 1200);
  SetFieldVal(fields::kSpouseExemptPension, 500);
}

const PartCase kParts[] = {
    {"CapitalGains", &CapitalGainsPart, &CapitalGainsReturn},
    {"FamilyBenefit", &FamilyBenefitPart, &FamilyBenefitReturn},
};

class ModuleRoundTrip : public ::testing::Test, protected WidgetFill {
 protected:
  void SetUp() override {
    TestApplication();
    SetCurrentPlatform(&platform);
    path_ = dir.File("MODULE.TAX");
  }
  void TearDown() override {
    module.reset();
    SetCurrentPlatform(nullptr);
  }

  TFrameWnd& Frame() const override { return module->Frame(); }
  void Settle() override {
    platform.DeliverPosted();
    QCoreApplication::processEvents();
    platform.DeliverPosted();
  }
  std::string Boxes() const override {
    std::string all;
    for (const auto& box : dialogs.Shown()) all += "\n  [" + box.text + "]";
    return all;
  }

  // A return handed to the library, as the program saves it before.
  void Handed(const PartCase& part) { ASSERT_TRUE(SaveHandedReturn(path_, kTfn, part.prepare)); }
  void Run(const PartCase& part, int number) {
    module.reset();
    posted.clear();
    module = StartModuleFrame(part.part(), &host_, path_, kTfn, number);
    Settle();
  }
  int At() const { return ScreenNumber(); }
  // The handed file made unreadable, as a damaged disk or another program would leave it.
  void SpoilHandedFile() {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << "not a return";
  }

  // Reached again: a worksheet screen opens a new worksheet, so the user
  // picks the last one kept from the pick list.
  Shown Arrived() {
    if (Frame().WorksheetPanelShown()) {
      auto* list = Frame().findChild<QListWidget*>(QStringLiteral("lstPickList"));
      EXPECT_NE(list, nullptr);
      if (list && list->count() > 1) list->setCurrentRow(list->count() - 2);
      Settle();
    }
    FocusAway();
    return Read(*Frame().View(), *Frame().Screen());
  }
  Held HeldNow() {
    Frame().StoreShownScreen();
    return Frame().Screen() ? Store(*Frame().Screen()) : Held{};
  }
  // Typed into the shown screen's edit bound to `tag`, then left.
  void TypeInto(int tag, const std::string& text) {
    for (const auto& c : Frame().Screen()->Controls()) {
      if (c->Tag() != tag) continue;
      QWidget* w = Frame().View()->WidgetFor(c->Name());
      w->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
      Keys(w, text);
      FocusAway();
      return;
    }
    ADD_FAILURE() << "no control bound to " << tag;
  }
  void PickWorksheet(int row) {
    auto* list = Frame().findChild<QListWidget*>(QStringLiteral("lstPickList"));
    ASSERT_NE(list, nullptr);
    // A click on the entry already chosen ("create new" again) starts the next worksheet.
    if (list->currentRow() == row)
      emit list->itemClicked(list->item(row));
    else
      list->setCurrentRow(row);
    Settle();
  }
  void Click(const char* button) {
    auto* b = Frame().findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    Settle();
  }

  void RoundTripScreen(const PartCase& part, int number) {
    Handed(part);
    Run(part, number);
    ASSERT_EQ(At(), number) << Boxes();
    Fill(*Frame().View(), *Frame().Screen());
    FocusAway();
    const Shown filled = Read(*Frame().View(), *Frame().Screen());
    const Held held = HeldNow();
    auto same = [&](const char* route) {
      EXPECT_EQ(Differences(filled, Arrived()), "") << "shown, back " << route;
      EXPECT_EQ(Differences(held, HeldNow()), "") << "held, back " << route;
    };

    // 1. On by Next, or Yes on a question (when it stays in the part), and back by Prev.
    Click(Frame().Screen()->ShowYesButton ? "BtnYes" : "BtnNext");
    if (!module->Finished()) {
      ASSERT_NE(At(), number) << "the filled screen refused to be left:" << Boxes();
      Click("BtnPrev");
      ASSERT_EQ(At(), number) << Boxes();
      same("by Prev");

      // 2. Away and back by the navigator.
      const int elsewhere = part.part().firstScreen == number ? number + 1 : part.part().firstScreen;
      module->Navigation().NavigatorClicked(elsewhere);
      Settle();
      ASSERT_EQ(At(), elsewhere) << Boxes();
      module->Navigation().NavigatorClicked(number);
      Settle();
      ASSERT_EQ(At(), number);
      same("by the navigator");

      // 3. Done and exit: the file is written and the program told.
      Click("BtnCancel");
    }
    ASSERT_TRUE(module->Finished());
    ASSERT_EQ(posted.size(), 1u);

    // 4. The library started again on the file it wrote.
    Run(part, number);
    ASSERT_EQ(At(), number);
    same("after the file was written and read");
    EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();
  }

  TempDir dir;
  ScriptedPlatform platform;
  ScopedScriptedDialogs dialogs;
  std::unique_ptr<ModuleFrame> module;
  std::vector<int> posted;

 private:
  std::string path_;
  QeltLibraryHost host_{this, [](void* self, std::int32_t message) {
                          static_cast<ModuleRoundTrip*>(self)->posted.push_back(message);
                        }};
};

// A library that cannot read the return says why and hands back the
// question that led into it, so the program stays there instead of moving
// on as if the part were done.
TEST_F(ModuleRoundTrip, AReturnTheLibraryCannotReadKeepsTheProgramAtItsQuestion) {
  for (const PartCase& part : kParts) {
    SCOPED_TRACE(part.name);
    Handed(part);
    SpoilHandedFile();
    dialogs.ClearShown();
    Run(part, part.part().firstScreen);
    ASSERT_TRUE(module->Finished());
    EXPECT_EQ(posted, std::vector<int>{kLibraryDoneMessage});
    EXPECT_EQ(module->FailedScreenIndex(), LibraryQuestionScreen(part.part().kind));
    ASSERT_EQ(dialogs.Shown().size(), 1u) << Boxes();
    EXPECT_EQ(dialogs.Shown()[0].text.rfind("The return could not be read: ", 0), 0u) << Boxes();
    module.reset();
  }
}

TEST_F(ModuleRoundTrip, EveryScreenOfEveryPartKeepsWhatWasTyped) {
  for (const PartCase& part : kParts) {
    for (const ModuleScreen& screen : part.part().screens) {
      SCOPED_TRACE(std::string(part.name) + " " + std::to_string(screen.number) + " " +
                   std::string(screen.screenClass.name));
      RoundTripScreen(part, screen.number);
      dialogs.ClearShown();
      if (HasFatalFailure()) return;
    }
  }
}

// A sale typed on an asset screen and chosen again in the pick list shows
// what the calculator made of it, as one chosen after coming back does.
TEST_F(ModuleRoundTrip, AWorksheetChosenInTheListShowsItsWorkedFigures) {
  const PartCase& part = kParts[0];
  Handed(part);
  Run(part, 2205);
  ASSERT_EQ(At(), 2205) << Boxes();
  TypeInto(cgt::kAssetName, "NEW SHARES");
  TypeInto(cgt::kAcquired, "01/11/2001");
  TypeInto(cgt::kDisposed, "01/03/2002");
  TypeInto(cgt::kProceeds, "3500");
  TypeInto(cgt::kElement1, "3000");
  auto figure = [&](int id) {
    std::string text;
    ScreenControl* figures = Frame().Screen()->Find("FiguresLbl");
    if (figures) figures->Label()->OnScreenTag(id, text);
    return text;
  };
  struct Pick {
    int row;
    const char* costBase;
    const char* shortHeldGain;
  };
  // The sale handed over, then the one typed just now.
  for (const Pick& pick : {Pick{0, "$10000", "$0"}, Pick{1, "$3000", "$500"}}) {
    SCOPED_TRACE(pick.row);
    PickWorksheet(pick.row);
    EXPECT_EQ(figure(1), pick.costBase);
    EXPECT_EQ(figure(6), pick.shortHeldGain);
  }
  EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();
}

// The figures of an asset follow its boxes as they are typed, before the
// screen is left, worked out as the calculation works out a kept asset (the
// gains of the hand-worked case of the calculation's tests).
TEST_F(ModuleRoundTrip, AnAssetsFiguresFollowTheTyping) {
  const PartCase& part = kParts[0];
  Handed(part);
  Run(part, 2205);
  ASSERT_EQ(At(), 2205) << Boxes();
  const int kept = LastWorksheetNumber(451);
  auto figure = [&](int id) {
    std::string text;
    ScreenControl* figures = Frame().Screen()->Find("FiguresLbl");
    if (figures) figures->Label()->OnScreenTag(id, text);
    return text;
  };
  TypeInto(cgt::kAssetName, "OLDER SHARES");
  TypeInto(cgt::kAcquired, "15/03/1990");
  TypeInto(cgt::kDisposed, "01/10/2001");
  TypeInto(cgt::kElement1, "10000");
  TypeInto(cgt::kProceeds, "13000");
  struct Seen {
    const char* proceeds;
    const char* indexationGain;
    const char* discountGain;
    const char* method;
  };
  // Sold for more, the discount leaves the smaller gain and is used instead.
  for (const Seen& seen :
       {Seen{"13000", "$770", "$3000", "Indexation"}, Seen{"30000", "$17770", "$20000", "Discount"}}) {
    SCOPED_TRACE(seen.proceeds);
    TypeInto(cgt::kProceeds, seen.proceeds);
    ASSERT_EQ(At(), 2205);
    EXPECT_EQ(figure(1), "$10000");
    EXPECT_EQ(figure(4), seen.indexationGain);
    EXPECT_EQ(figure(5), seen.discountGain);
    EXPECT_EQ(figure(8), seen.method);
  }
  EXPECT_EQ(LastWorksheetNumber(451), kept) << "the worksheet is kept when it is left, not as it is typed";
  EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();
}

// The choice of method: what the taxpayer picks is what the table holds; the
// method used beside it is the calculation's and follows the pick at once.
TEST_F(ModuleRoundTrip, TheMethodUsedFollowsAPickAndNoDefaultIsTakenForOne) {
  const PartCase& part = kParts[0];
  Handed(part);
  Run(part, 2216);
  ASSERT_EQ(At(), 2216) << Boxes();
  auto table = [&]() -> TXGrid* {
    for (const auto& c : Frame().Screen()->Controls())
      if (c->Tag() == cgt::kChoiceList) return dynamic_cast<TXGrid*>(Frame().View()->WidgetFor(c->Name()));
    return nullptr;
  };
  TXGrid* grid = table();
  ASSERT_NE(grid, nullptr);
  const int picked = static_cast<int>(cgt::kChoicePicked), used = static_cast<int>(cgt::kChoiceUsed);
  ASSERT_EQ(grid->Core().Cell(0, 1), "Old shares");
  EXPECT_EQ(grid->Core().Cell(picked, 1), "");
  EXPECT_EQ(grid->Core().Cell(used, 1), "I");

  // Next and Prev: the method worked out is not written into the choice.
  Click("BtnNext");
  Click("BtnPrev");
  ASSERT_EQ(At(), 2216);
  grid = table();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Core().Cell(picked, 1), "");
  EXPECT_EQ((*GetFieldLst(cgt::kChoiceList))[cgt::kChoicePicked], "");

  // "D" picked from the cell's list.
  const QRect r = grid->visualRect(grid->model()->index(0, picked));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  Settle();
  ASSERT_NE(grid->Editor(), nullptr);
  grid->Editor()->OpenList();
  ASSERT_NE(grid->Editor()->List(), nullptr);
  ASSERT_EQ(grid->Editor()->List()->count(), 2);
  grid->Editor()->List()->setCurrentRow(1);
  grid->Editor()->CloseList(true);
  Settle();
  EXPECT_EQ(grid->Core().Cell(picked, 1), "D");
  EXPECT_EQ(grid->Core().Cell(used, 1), "D") << "the method used follows the pick before the screen is left";
  Frame().StoreShownScreen();
  EXPECT_EQ((*GetFieldLst(cgt::kChoiceList))[cgt::kChoicePicked], "D");
  EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();
}

// A family profile keeps its number where other records keep their name; the
// list beside the screen still names each one.
TEST_F(ModuleRoundTrip, FamilyProfilesAreNamedInTheWorksheetList) {
  const PartCase& part = kParts[1];
  Handed(part);
  Run(part, 7815);
  ASSERT_EQ(At(), 7815) << Boxes();
  auto* list = Frame().findChild<QListWidget*>(QStringLiteral("lstPickList"));
  ASSERT_NE(list, nullptr);
  for (const char* number : {"1", "2"}) {
    TypeInto(ftb::kProfileNumber, number);
    TypeInto(ftb::kProfileFrom, "01/07/2001");
    TypeInto(ftb::kProfileTo, "30/06/2002");
    TypeInto(ftb::kProfileFamilySize, "3");
    PickWorksheet(list->count() - 1);  // the next one
  }
  PickWorksheet(0);
  std::vector<std::string> names;
  for (int i = 0; i < list->count(); ++i) names.push_back(Q(list->item(i)->text()));
  EXPECT_EQ(names, (std::vector<std::string>{"Family profile 1", "Family profile 2", kCreateNewWorksheet}));
  // What the rules and the printed pages read is still the number.
  EXPECT_EQ(GetFieldVal(ftb::kProfileNumber), 1.0L);
  EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();
}

// The claim's screens show what the return already holds, in the boxes the
// taxpayer reads, walked to as a taxpayer walks: the claimant's address, then
// the spouse's names, date of birth, address and incomes, the spouse's
// worksheet named after them. A typed change is the claim's own.
TEST_F(ModuleRoundTrip, TheClaimsScreensShowWhatTheReturnHolds) {
  const PartCase part{"FamilyBenefit", &FamilyBenefitPart, &ReturnWithASpouse};
  Handed(part);
  Run(part, 7804);
  ASSERT_EQ(At(), 7804) << Boxes();
  struct Offered {
    int screen;
    int tag;
    const char* shown;
  };
  const Offered offered[] = {
      {7804, ftb::kClaimAddress1, "14 Wattle Street"}, {7804, ftb::kClaimAddress1 + 1, "Unit 3"},
      {7804, ftb::kClaimAddress1 + 2, "Springfield"},  {7804, ftb::kClaimAddress1 + 3, "NSW"},
      {7804, ftb::kClaimAddress1 + 4, "0872"},         {7808, ftb::kSpouseFamilyName, "Jones"},
      {7808, ftb::kSpouseGivenName, "Mary"},           {7808, ftb::kSpouseOtherNames, "Jane"},
      {7808, ftb::kSpouseBirth, "12/03/1970"},         {7808, ftb::kSpouseAddress1, "14 Wattle Street"},
      {7808, ftb::kSpouseAddress1 + 2, "Springfield"}, {7808, ftb::kSpouseAddress1 + 4, "0872"},
      {7809, ftb::kSpouseFirstIncome, "30000"},        {7809, ftb::kSpouseFirstIncome + 1, "1200"},
      {7809, ftb::kSpouseFirstIncome + 3, "500"},
  };
  auto shownIn = [&](int tag) -> std::string {
    for (const auto& c : Frame().Screen()->Controls())
      if (c->Tag() == tag)
        if (auto* edit = qobject_cast<QLineEdit*>(Frame().View()->WidgetFor(c->Name())))
          return Q(edit->text());
    return "(no edit for " + std::to_string(tag) + ")";
  };
  auto check = [&](int screen) {
    for (const Offered& o : offered)
      if (o.screen == screen) {
        EXPECT_EQ(shownIn(o.tag), o.shown) << "screen " << screen << ", field " << o.tag;
      }
  };

  check(7804);
  TypeInto(ftb::kClaimAddress1 + 2, "Newtown");
  for (int amount : {ftb::kClaimForeignIncome, ftb::kClaimTaxFreePensions, ftb::kClaimMaintenancePaid})
    TypeInto(amount, "0");
  Click("BtnNext");
  ASSERT_EQ(At(), 7805) << Boxes();
  Click("BtnNext");
  ASSERT_EQ(At(), 7806) << Boxes();
  Click("BtnNext");
  ASSERT_EQ(At(), 7807) << Boxes();
  Click("BtnYes");
  ASSERT_EQ(At(), 7808) << Boxes();
  check(7808);
  TypeInto(ftb::kSpouseTfn, kTfn);
  Click("BtnNext");
  ASSERT_EQ(At(), 7809) << Boxes();
  check(7809);
  auto* list = Frame().findChild<QListWidget*>(QStringLiteral("lstPickList"));
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->count(), 0);
  EXPECT_EQ(Q(list->item(0)->text()), "Mary Jones") << "the worksheet is named after the spouse";
  TypeInto(ftb::kSpouseFirstIncome, "31000");
  dialogs.ClearShown();
  Click("BtnNext");
  ASSERT_EQ(At(), 7810) << Boxes();

  // Back to the claimant: the change typed stays, and the return's own answer too.
  module->Navigation().NavigatorClicked(7804);
  Settle();
  ASSERT_EQ(At(), 7804) << Boxes();
  EXPECT_EQ(shownIn(ftb::kClaimAddress1 + 2), "Newtown");
  EXPECT_EQ(GetFieldStr(13), "Springfield");
  EXPECT_EQ(SpouseIncome(1).amount, 31000.0L + 1200.0L + 500.0L) << "the claim's own copy, as changed";
  EXPECT_EQ(GetFieldVal(fields::kSpouseTaxableIncome), 30000.0L);
}

TEST_F(ModuleRoundTrip, TheNavigatorHoldsThePartsOwnScreensOnly) {
  for (const PartCase& part : kParts) {
    SCOPED_TRACE(part.name);
    const ModulePart p = part.part();
    Handed(part);
    Run(part, p.firstScreen);
    EXPECT_TRUE(Frame().NavigatorShown());
    std::set<int> numbers;
    for (const ModuleScreen& s : p.screens) numbers.insert(s.number);
    for (size_t i = 0; i < p.navigator.size(); ++i) {
      QTreeWidgetItem* item = Frame().NavigatorItem(static_cast<int>(i));
      ASSERT_NE(item, nullptr) << i;
      EXPECT_EQ(Q(item->text(0)), p.navigator[i].caption);
      EXPECT_EQ(numbers.count(p.navigator[i].screen), 1u) << p.navigator[i].caption << " leads nowhere";
    }
    EXPECT_EQ(Frame().NavigatorItem(static_cast<int>(p.navigator.size())), nullptr);
    // A node's click shows its screen.
    QTreeWidgetItem* last = Frame().NavigatorItem(static_cast<int>(p.navigator.size()) - 1);
    emit last->treeWidget()->itemClicked(last, 0);
    Settle();
    EXPECT_EQ(At(), p.navigator.back().screen);
    module.reset();
    EXPECT_GT(NavigatorNodes().size(), p.navigator.size()) << "the interview's navigator is back";
  }
}

}  // namespace
}  // namespace qelt::test
