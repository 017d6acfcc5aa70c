#include "store/ChangeJournal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/InterviewPosition.h"
#include "store/ReturnFile.h"
#include "store/ReturnState.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

class ChangeJournalTest : public test::StoreTest {
 protected:
  ChangeJournal& journal() { return store->Journal(); }
  // Starts from a journal with nothing in it, as after opening a return.
  void SetUp() override {
    StoreTest::SetUp();
    journal().Clear();
  }
  // What the fields read, in one line, to compare whole states.
  static std::string Fields(std::initializer_list<int> tags) {
    std::string out;
    for (int tag : tags) out += std::to_string(tag) + "=" + FieldText(tag) + ";";
    return out;
  }
};

// Each action is a set of writes ended by a mark; undoing walks back through
// the states seen at each mark and redoing walks forward again.
TEST_F(ChangeJournalTest, UndoAndRedoWalkThroughTheStatesOfEachAction) {
  const std::initializer_list<int> tags = {10, 11, 12, 20};
  const std::vector<std::function<void()>> actions = {
      [] { SetFieldVal(10, 300); },
      [] {
        SetFieldVal(10, 350);  // one box changed twice in one action is one change
        SetFieldVal(10, 360);
        SetFieldStr(11, "Westpac");
      },
      [] { SetFieldChecked(12); },
      [] {
        SetFieldLst(20, {"Westpac", "300"});
      },
      [] {
        std::vector<int> gone = {10, 11, 12, 20};
        ASSERT_TRUE(DeleteItemData(gone, false));
      },
  };
  std::vector<std::string> states = {Fields(tags)};
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i]();
    ASSERT_TRUE(journal().Mark(PlaceHere(static_cast<int>(1500 + i))));
    states.push_back(Fields(tags));
  }
  ASSERT_EQ(journal().Entries().size(), actions.size());
  EXPECT_EQ(journal().Entries()[1].changes.size(), 2u);
  EXPECT_EQ(journal().Entries()[4].changes.size(), 4u);

  for (size_t i = actions.size(); i > 0; --i) {
    SCOPED_TRACE("undo of action " + std::to_string(i));
    const JournalEntry* undone = journal().Undo();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->place.screenNumber, static_cast<int>(1500 + i - 1));
    EXPECT_EQ(Fields(tags), states[i - 1]);
  }
  EXPECT_EQ(journal().Undo(), nullptr);
  EXPECT_EQ(Fields(tags), states[0]);

  for (size_t i = 1; i <= actions.size(); ++i) {
    SCOPED_TRACE("redo of action " + std::to_string(i));
    ASSERT_NE(journal().Redo(), nullptr);
    EXPECT_EQ(Fields(tags), states[i]);
  }
  EXPECT_EQ(journal().Redo(), nullptr);
}

TEST_F(ChangeJournalTest, AMarkWithoutAChangeMakesNoEntryAndANewChangeEndsRedo) {
  SetFieldVal(10, 5);
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  SetFieldVal(10, 5);  // written again, the same
  (void)GetFieldLst(20);
  EXPECT_FALSE(journal().Mark(PlaceHere(1502)));
  EXPECT_EQ(journal().Entries().size(), 1u);

  SetFieldVal(10, 6);
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  ASSERT_NE(journal().Undo(), nullptr);
  EXPECT_TRUE(journal().CanRedo());
  SetFieldVal(11, 1);
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  EXPECT_FALSE(journal().CanRedo());
  EXPECT_EQ(journal().Entries().size(), 2u);
  ASSERT_NE(journal().Undo(), nullptr);
  ASSERT_NE(journal().Undo(), nullptr);
  EXPECT_EQ(Fields({10, 11}), "10=;11=;");
}

TEST_F(ChangeJournalTest, WorkedOutFiguresAreNotJournaled) {
  SetFieldVal(10, 100);
  {
    const ChangesPaused figures;
    SetFieldVal(90, 100);
  }
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  ASSERT_EQ(journal().Entries().back().changes.size(), 1u);
  EXPECT_EQ(journal().Entries().back().changes[0].tag, 10);
  ASSERT_NE(journal().Undo(), nullptr);
  // The figure stays for the recalculation to work out again.
  EXPECT_EQ(GetFieldInt(90), 100);
  EXPECT_EQ(GetFieldInt(10), 0);
}

TEST_F(ChangeJournalTest, UndoingMarksTheReturnChanged) {
  SetFieldVal(10, 7);
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  SetReturnChanged(false);  // saved
  ASSERT_NE(journal().Undo(), nullptr);
  EXPECT_TRUE(ReturnChanged());
}

// A worksheet is edited in the scratch tags; the journal follows it in its
// list, so an undo restores it whether or not it is still open.
TEST_F(ChangeJournalTest, AnEditInAnOpenWorksheetIsUndoneInItsList) {
  constexpr int kind = 4;
  WipeScratchTags();
  SetFieldStr(710, "Beach house");
  SetFieldVal(720, 300);
  StoreWorksheet(kind, 1);
  journal().Clear();

  OpenWorksheetKind(kind, 1);
  SetFieldVal(720, 350);  // the box left
  ASSERT_TRUE(journal().Mark(PlaceHere(2001)));
  EXPECT_EQ(journal().Entries().back().place.worksheetKind, kind);
  EXPECT_EQ(journal().Entries().back().place.worksheetNumber, 1);
  ASSERT_EQ(journal().Entries().back().changes.size(), 1u);
  EXPECT_EQ(journal().Entries().back().changes[0].tag, WorksheetListTag(kind));
  // Still open on the same worksheet, which shows the kept figure.
  EXPECT_EQ(WorksheetKind(), kind);
  EXPECT_EQ(WorksheetNumber(), 1);
  EXPECT_EQ(GetFieldInt(720), 350);

  ASSERT_NE(journal().Undo(), nullptr);
  EXPECT_EQ(GetFieldInt(720), 300) << "the open worksheet is read again";
  ASSERT_NE(journal().Redo(), nullptr);
  EXPECT_EQ(GetFieldInt(720), 350);

  CloseWorksheetKind();
  ASSERT_NE(journal().Undo(), nullptr);
  PeekWorksheet(kind, 1);
  EXPECT_EQ(GetFieldInt(720), 300);
}

TEST_F(ChangeJournalTest, ARemovedWorksheetComesBackWithEverythingItHeld) {
  constexpr int kind = 4;
  for (int n = 1; n <= 3; ++n) {
    WipeScratchTags();
    SetFieldStr(710, "Sheet " + std::to_string(n));
    SetFieldVal(720, n * 100);
    StoreWorksheet(kind, n);
  }
  OpenWorksheetKind(kind, 1);
  journal().Clear();
  const FieldRecord before = *store->Record(WorksheetListTag(kind));
  RemoveWorksheet(2);
  ASSERT_TRUE(journal().Mark(PlaceHere(2001)));
  EXPECT_EQ(LastWorksheetNumber(kind), 2);
  ASSERT_NE(journal().Undo(), nullptr);
  EXPECT_TRUE(store->Record(WorksheetListTag(kind))->SameAs(before));
  PeekWorksheet(kind, 2);
  EXPECT_EQ(GetFieldStr(710), "Sheet 2");
  EXPECT_EQ(GetFieldInt(720), 200);
}

TEST_F(ChangeJournalTest, ANewOrOpenedReturnStartsAFreshJournal) {
  SetFieldVal(10, 1);
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  SetFieldVal(11, 2);  // not yet marked
  StartNewReturn();
  EXPECT_FALSE(journal().CanUndo());
  EXPECT_FALSE(journal().Mark(PlaceHere(1502))) << "the defaults of a new return are no change";

  SetFieldVal(10, 1);
  ASSERT_TRUE(journal().Mark(PlaceHere(1502)));
  const std::string plain = BuildPlainForm(*store, Interview());
  SetFieldVal(10, 2);
  ASSERT_EQ(ReadPlainForm(plain, *store, Interview()).status, PlainFormStatus::Read);
  EXPECT_FALSE(journal().CanUndo());
  EXPECT_FALSE(journal().Mark(PlaceHere(1502))) << "what was read is no change";
  EXPECT_EQ(GetFieldInt(10), 1);
}

}  // namespace
}  // namespace qelt
