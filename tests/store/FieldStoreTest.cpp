/*
 * Exercises the free field-store functions on the fixture's current store: how a value's type is
 * set and shown, the empty and zero-marker rules, when the return is marked changed, type
 * refusals, invalid tags, linked check pairs, overlay updates, lists, clearing, deleting and
 * new-return defaults. The StoreTest fixture supplies the store, a typeErrors log of refused calls
 * and a dialogs host whose queued answers DeleteItemData reads. Two tests run without the fixture:
 * one after FreeFieldStore and one on a bare FieldRecord.
 */
#include "store/FieldStore.h"

#include <gtest/gtest.h>

#include "support/StoreFixture.h"

namespace qelt {
namespace {

using test::RecordingOverlay;
using FieldStoreTest = test::StoreTest;

// An unset tag written with a number becomes whole dollars. A later SetFieldType changes only how
// it is shown, e.g. 5 as "5" in dollars and "5.00" in cents, and 7.255 as "7.26".
TEST_F(FieldStoreTest, NumbersKeepTheirTypeAndShowByIt) {
  SetFieldVal(40, 5);
  EXPECT_EQ(FieldType(40), kTypeDollars);
  EXPECT_EQ(FieldText(40), "5");
  SetFieldType(40, kTypeCents);
  EXPECT_EQ(FieldText(40), "5.00");
  SetFieldVal(40, 7.255L);
  EXPECT_EQ(FieldType(40), kTypeCents);  // a setter never changes a numeric type
  EXPECT_EQ(FieldText(40), "7.26");

  SetFieldType(41, kTypeWhole);
  SetFieldVal(41, 2.5L);
  EXPECT_EQ(GetFieldInt(41), 2);  // halves to even
  EXPECT_EQ(FieldText(41), "2");
  SetFieldVal(41, 3.5L);
  EXPECT_EQ(FieldText(41), "4");
}

// In these cases a value whose magnitude is under 0.001 counts as empty and shows nothing, while
// 0.0011 is a non-empty zero shown as "0". The net read (second argument true) turns small
// positive values such as 0.0011 and 0.0049 into 0, but keeps 0.005 and negative values as stored.
TEST_F(FieldStoreTest, ZeroMarkersAndTheEmptyRule) {
  struct Case {
    long double value;
    bool empty;
    long double net;
    const char* text;
  };
  const Case cases[] = {
      {0.0011L, false, 0.0L, "0"},  {0.0049L, false, 0.0L, "0"},      {0.0009L, true, 0.0L, ""},
      {0.005L, false, 0.005L, "0"}, {-0.0011L, false, -0.0011L, "0"}, {-0.0009L, true, -0.0009L, ""},
      {12.0L, false, 12.0L, "12"},  {0.0L, true, 0.0L, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    SetFieldVal(50, c.value);
    EXPECT_EQ(FieldEmpty(50), c.empty);
    EXPECT_EQ(FieldNotEmpty(50), !c.empty);
    EXPECT_EQ(GetFieldVal(50), c.value);
    EXPECT_EQ(GetFieldVal(50, true), c.net);
    EXPECT_EQ(FieldText(50), c.text);
  }
}

// Rewriting a field with what it already holds leaves the flag down. Text compares
// case-sensitively, so "smith" after "Smith" counts, and setting the zero marker on an unset tag
// counts too.
TEST_F(FieldStoreTest, ReturnChangedOnlyWhenAValueReallyChanges) {
  SetFieldVal(60, 10);
  SetFieldStr(61, "Smith");
  SetFieldChecked(62);
  SetReturnChanged(false);

  SetFieldVal(60, 10);
  SetFieldStr(61, "Smith");
  SetFieldChecked(62);
  SetFieldLst(63, {"a"});
  EXPECT_FALSE(ReturnChanged());

  const std::function<void()> changes[] = {
      [] { SetFieldVal(60, 11); },    [] { SetFieldStr(61, "smith"); }, [] { SetFieldUnchecked(62); },
      [] { SetFieldStr(64, "new"); }, [] { SetFieldVal(65, 0.0011L); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    SetReturnChanged(false);
    changes[i]();
    EXPECT_TRUE(ReturnChanged());
  }

  // A refused setting changes nothing, so nothing is marked as changed.
  SetReturnChanged(false);
  // Both are type mismatches (62 holds a check, 61 text) and are refused before any write.
  SetFieldStr(62, "text");
  SetFieldVal(61, 3);
  EXPECT_FALSE(ReturnChanged());
}

// Within a settling scope the return is changed only by what ends different:
// a field cleared and set again, or written through its record, is compared
// with how the outermost scope found it.
TEST_F(FieldStoreTest, SettlingMarksTheReturnChangedOnlyByWhatEndsDifferent) {
  struct Case {
    const char* name;
    std::function<void()> writes;
    bool changed;
  };
  const Case cases[] = {
      {"cleared and set again",
       [] {
         ClearField(60);
         SetFieldVal(60, 10);
       },
       false},
      {"a list rebuilt the same",
       [] {
         ClearField(63);
         SetFieldLst(63, {"a", "b"});
       },
       false},
      {"a check undone",
       [] {
         SetFieldUnchecked(62);
         SetFieldChecked(62);
       },
       false},
      {"a type set again",
       [] {
         SetFieldType(61, kTypeShortText);
         SetFieldStr(61, "Smith");
       },
       false},
      {"an inner scope",
       [] {
         // The nested scope ends with 60 at 10 again, so only the outer scope's comparison
         // decides.
         SettlingScope inner;
         SetFieldVal(60, 0);
         SetFieldVal(60, 10);
       },
       false},
      {"a value",
       [] {
         ClearField(60);
         SetFieldVal(60, 10.5L);
       },
       true},
      {"a list", [] { SetFieldLst(63, {"a"}); }, true},
      {"a list written in place", [] { GetFieldLst(63)->push_back("c"); }, true},
      {"a record", [] { CurrentFieldStore()->Record(64)->Wipe(); }, true},
      {"a type", [] { SetFieldType(60, kTypeCents); }, true},
      {"the partner of a check", [] { SetFieldChecked(133); }, true},
      // Field 65 is unset, as every amount of 0 is in a return read back
      // from its file: what the save leaves out again is no change.
      {"an amount of 0", [] { SetFieldVal(65, 0); }, false},
      {"an amount of 0 in whole dollars",
       [] {
         SetFieldType(65, kTypeDollars);
         SetFieldVal(65, 0);
       },
       false},
      {"an unticked box", [] { SetFieldUnchecked(65); }, false},
      {"an empty list", [] { SetFieldLst(65, {}); }, false},
      {"a whole number 0, which the save keeps",
       [] {
         // A whole-number type is kept by the save even at 0, so unlike a zero amount in dollars
         // this ends different from the unset field.
         SetFieldType(65, kTypeWhole);
         SetFieldVal(65, 0);
       },
       true},
      {"the zero marker", [] { SetFieldVal(65, 0.0011L); }, true},
      {"an amount taken to 0", [] { SetFieldVal(60, 0); }, true},
  };
  // Every case starts from the same fields with the flag down, so the result depends only on that
  // case's writes. Checking 133 unticks the ticked 132, which is why that case counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    SetFieldVal(60, 10);
    SetFieldStr(61, "Smith");
    SetFieldChecked(62);
    SetFieldLst(63, {"a", "b"});
    SetFieldStr(64, "kept");
    SetFieldChecked(132);
    SetReturnChanged(false);
    {
      SettlingScope settling;
      c.writes();
    }
    EXPECT_EQ(ReturnChanged(), c.changed);
  }

  // A return changed before stays changed.
  SetReturnChanged(true);
  {
    SettlingScope settling;
    SetFieldVal(60, 10);
  }
  EXPECT_TRUE(ReturnChanged());
}

// Up to nine characters are short text and ten or more long text. The type follows each new value
// in both directions, and an empty string is short text and empty.
TEST_F(FieldStoreTest, TextLengthChoosesTheType) {
  SetFieldStr(70, "123456789");
  EXPECT_EQ(FieldType(70), kTypeShortText);
  EXPECT_EQ(GetFieldStr(70), "123456789");
  SetFieldStr(70, "1234567890");
  EXPECT_EQ(FieldType(70), kTypeLongText);
  EXPECT_EQ(GetFieldStr(70), "1234567890");
  SetFieldStr(70, "abc");
  EXPECT_EQ(FieldType(70), kTypeShortText);
  EXPECT_EQ(GetFieldStr(70), "abc");
  SetFieldStr(70, "");
  EXPECT_EQ(FieldType(70), kTypeShortText);
  EXPECT_TRUE(FieldEmpty(70));

  const std::string longText(300, 'x');
  SetFieldStr(71, longText);
  // Text is cut to its first 255 characters.
  EXPECT_EQ(GetFieldStr(71), longText.substr(0, 255));

  // Whitespace only counts as empty, yet the text is kept and shown as written.
  SetFieldStr(72, " \t\r\n ");
  EXPECT_TRUE(FieldEmpty(72));
  EXPECT_EQ(FieldText(72), " \t\r\n ");
}

// A call whose type does not match the field is refused. Setters leave the field as it was,
// getters give 0, empty text or null, and each call is logged as "tag name" in typeErrors in call
// order.
TEST_F(FieldStoreTest, WrongTypesAreRefusedAndReported) {
  SetFieldChecked(80);
  SetFieldStr(81, "hello");
  SetFieldLst(82, {"x"});
  typeErrors.clear();

  SetFieldStr(80, "abc");
  SetFieldVal(80, 4);
  SetFieldLst(80, {"y"});
  EXPECT_TRUE(FieldChecked(80));
  EXPECT_EQ(FieldType(80), kTypeCheck);
  EXPECT_EQ(GetFieldVal(81), 0.0L);
  EXPECT_EQ(GetFieldStr(80), "");
  EXPECT_EQ(GetFieldLst(81), nullptr);
  EXPECT_FALSE(FieldChecked(81));
  // On a text field both check tests are false, so FieldNotChecked is not simply the negation of
  // FieldChecked.
  EXPECT_FALSE(FieldNotChecked(81));
  SetFieldChecked(82);
  SetFieldUnchecked(82);
  EXPECT_EQ(typeErrors,
            (std::vector<std::string>{"80 SetFieldStr", "80 SetFieldVal", "80 SetFieldLst", "81 GetFieldVal",
                                      "80 GetFieldStr", "81 GetFieldLst", "81 FieldChecked",
                                      "81 FieldNotChecked", "82 SetFieldChecked", "82 SetFieldUnchecked"}));
}

// Tags outside the store's range, such as 0, -1 and 2000, are ignored by setters and read as unset
// by getters, with no change to the flag or the error log.
TEST_F(FieldStoreTest, InvalidTagsDoNothing) {
  for (int tag : {0, 2000, -1}) {
    SCOPED_TRACE(tag);
    SetFieldVal(tag, 5);
    SetFieldStr(tag, "abc");
    SetFieldChecked(tag);
    SetFieldLst(tag, {"a"});
    SetFieldType(tag, 3);
    ClearField(tag);
    EXPECT_EQ(GetFieldVal(tag), 0.0L);
    EXPECT_EQ(GetFieldStr(tag), "");
    EXPECT_EQ(FieldText(tag), "");
    EXPECT_EQ(GetFieldLst(tag), nullptr);
    EXPECT_EQ(FieldType(tag), 0);
    EXPECT_FALSE(FieldChecked(tag));
    EXPECT_FALSE(FieldNotChecked(tag));
    EXPECT_TRUE(FieldEmpty(tag));
  }
  EXPECT_FALSE(ReturnChanged());
  EXPECT_TRUE(typeErrors.empty());
  // No stray write reached another tag: every field is still untyped.
  for (int tag = 1; tag <= kLastTag; ++tag) ASSERT_EQ(FieldType(tag), 0);
}

// Checking one box of a linked pair unchecks the other and gives it the check type, in either
// direction.
TEST_F(FieldStoreTest, LinkedPairsExcludeEachOther) {
  struct Case {
    int check, partner;
  };
  const Case cases[] = {{10, 9}, {9, 10}, {18, 17}, {34, 33}, {133, 132}, {132, 133}, {143, 142}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.check);
    SetFieldChecked(c.partner);
    SetFieldChecked(c.check);
    EXPECT_TRUE(FieldChecked(c.check));
    EXPECT_FALSE(FieldChecked(c.partner));
    EXPECT_EQ(FieldType(c.partner), kTypeCheck);
  }
  // 131 is in no pair; its neighbours stay as they are.
  SetFieldChecked(130);
  SetFieldChecked(132);
  SetFieldChecked(131);
  EXPECT_TRUE(FieldChecked(130));
  EXPECT_TRUE(FieldChecked(132));

  // The partner of a pair keeps its type, whatever it holds.
  SetFieldVal(20, 7);
  SetFieldChecked(19);
  EXPECT_EQ(FieldType(20), kTypeDollars);
  EXPECT_EQ(GetFieldVal(20), 7.0L);
  // An unset partner stays unset.
  SetFieldChecked(135);
  EXPECT_EQ(FieldType(134), kTypeUnset);
}

// overlay.tags maps each overlay entry to the tag it shows: entries 5 and 6 show 9, entries 3 and
// 7 show 10, and entries 8 and 9 show 40.
TEST_F(FieldStoreTest, OverlayReceivesWhatIsShown) {
  RecordingOverlay overlay;
  overlay.tags[3] = 10;
  overlay.tags[5] = 9;
  overlay.tags[6] = 9;
  overlay.tags[7] = 10;
  overlay.tags[8] = 40;
  overlay.tags[9] = 40;
  store->SetOverlay(&overlay);

  SetFieldChecked(9);  // every entry of 9 shows X, every entry of 10 is cleared
  EXPECT_EQ(overlay.log, (std::vector<std::string>{"text 5 X", "text 6 X", "clear 3", "clear 7"}));
  overlay.log.clear();
  SetFieldChecked(10);  // visited in ascending order: 9 first
  EXPECT_EQ(overlay.log, (std::vector<std::string>{"clear 5", "clear 6", "text 3 X", "text 7 X"}));
  overlay.log.clear();
  SetFieldUnchecked(10);  // only the first entry
  EXPECT_EQ(overlay.log, (std::vector<std::string>{"clear 3"}));
  overlay.log.clear();

  // Only writes made with the third argument true reach the overlay. For this amount, only entry 8
  // of the two bound to 40 receives the number.
  SetFieldVal(40, 12, true);
  SetFieldStr(40 + 1, "x", true);  // no entry bound
  SetFieldVal(40, 13);             // not shown
  EXPECT_EQ(overlay.log, (std::vector<std::string>{"num 8"}));
  overlay.log.clear();
  SetFieldType(42, kTypeShortText);
  overlay.tags[0] = 42;
  SetFieldStr(42, "hello", true);
  EXPECT_EQ(overlay.log, (std::vector<std::string>{"text 0 hello"}));
  store->SetOverlay(nullptr);
}

// GetFieldLst hands out the store's own list, so an edit through the pointer is what later reads
// see. FieldText ends each item with a carriage return and line feed.
TEST_F(FieldStoreTest, ListsAreOwnedByTheStore) {
  EXPECT_EQ(GetFieldLst(90), nullptr);
  SetFieldLst(90, {"A", "B"});
  EXPECT_EQ(FieldType(90), kTypeTextList);
  EXPECT_EQ(FieldText(90), "A\r\nB\r\n");
  TextList* list = GetFieldLst(90);
  ASSERT_NE(list, nullptr);
  list->push_back("C");
  EXPECT_EQ(GetFieldLst(90), list);
  EXPECT_EQ(FieldText(90), "A\r\nB\r\nC\r\n");
  SetFieldLst(90, {});
  EXPECT_TRUE(FieldEmpty(90));
  EXPECT_FALSE(ReturnChanged());  // lists never touch the flag
}

// SetFieldType drops any stored text or list even when the type is unchanged, and neither a number
// nor text carries over into the new type.
TEST_F(FieldStoreTest, SetFieldTypeDiscardsTextAndLists) {
  SetFieldStr(100, "a long piece of text");
  SetFieldType(100, kTypeLongText);  // again type 4: the text goes
  EXPECT_EQ(GetFieldStr(100), "");
  SetFieldLst(101, {"x"});
  SetFieldType(101, kTypeTextList);
  EXPECT_EQ(GetFieldLst(101), nullptr);
  EXPECT_TRUE(FieldEmpty(101));

  SetFieldStr(102, "abcdefgh");
  SetFieldType(102, kTypeDollars);  // text bytes are no number
  EXPECT_EQ(GetFieldVal(102), 0.0L);
  SetFieldVal(103, 7);
  SetFieldType(103, kTypeShortText);
  EXPECT_EQ(GetFieldStr(103), "");
}

// In these cases ClearField keeps numeric, short-text and check types, but a field that held long
// text or a list becomes unset. A long-text type with no text yet keeps its type, and every field
// then reads as empty, "" and 0.
TEST_F(FieldStoreTest, ClearFieldByType) {
  struct Case {
    const char* name;
    std::function<void(int)> fill;
    int typeAfter;
  };
  const Case cases[] = {
      {"whole",
       [](int t) {
         SetFieldType(t, 1);
         SetFieldVal(t, 4);
       },
       kTypeWhole},
      {"dollars", [](int t) { SetFieldVal(t, 4); }, kTypeDollars},
      {"cents",
       [](int t) {
         SetFieldType(t, 3);
         SetFieldVal(t, 4.5L);
       },
       kTypeCents},
      {"long text", [](int t) { SetFieldStr(t, "0123456789abc"); }, kTypeUnset},
      {"short text", [](int t) { SetFieldStr(t, "abc"); }, kTypeShortText},
      {"check", [](int t) { SetFieldChecked(t); }, kTypeCheck},
      {"list", [](int t) { SetFieldLst(t, {"a"}); }, kTypeUnset},
      {"empty long text", [](int t) { SetFieldType(t, 4); }, kTypeLongText},
  };
  // Each case uses its own tag from 200 up, so earlier cases cannot affect it.
  int tag = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.fill(tag);
    ClearField(tag);
    EXPECT_EQ(FieldType(tag), c.typeAfter);
    EXPECT_TRUE(FieldEmpty(tag));
    EXPECT_EQ(FieldText(tag), "");
    EXPECT_EQ(GetFieldVal(tag), 0.0L);
    ++tag;
  }
}

// ClearAllFields raises the changed flag, empties every tag and resets the four- and five-way
// button flags. Tag 1 keeps its dollars type, while 715, which held long text, becomes unset.
TEST_F(FieldStoreTest, ClearAllFieldsKeepsTheFlagAndResetsScreenFlags) {
  SetFieldVal(1, 3);
  SetFieldStr(2, "a long text value");
  SetFieldChecked(3);
  SetFieldStr(715, "scratch text long enough");
  store->ButtonFlags().fourWay[2] = true;
  store->ButtonFlags().fiveWay[4] = true;
  ClearAllFields();
  EXPECT_TRUE(ReturnChanged());
  for (int tag = 1; tag <= kLastTag; ++tag) ASSERT_TRUE(FieldEmpty(tag)) << tag;
  EXPECT_EQ(FieldType(715), kTypeUnset);
  EXPECT_EQ(FieldType(1), kTypeDollars);
  EXPECT_FALSE(store->ButtonFlags().fourWay[2]);
  EXPECT_FALSE(store->ButtonFlags().fiveWay[4]);
}

// DeleteItemData(tags, ask) returns true once the tags are empty. With nothing to delete it asks
// nothing; with data and ask true it shows a Yes/No warning defaulting to No and deletes only on
// Yes; with ask false it deletes without asking.
TEST_F(FieldStoreTest, DeleteItemData) {
  const int tags[] = {300, 301, 302};

  // Nothing to delete: no question.
  EXPECT_TRUE(DeleteItemData(tags, true));
  EXPECT_TRUE(dialogs.Shown().empty());

  SetFieldVal(301, 50);
  SetFieldStr(302, "detail");
  // The dialogs host returns queued answers in order. A No leaves the data and makes the call
  // return false.
  dialogs.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(DeleteItemData(tags, true));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  const MessageRequest& q = dialogs.Shown()[0];
  EXPECT_EQ(q.caption, "Warning");
  EXPECT_EQ(q.text,
            "Data exists for this item\r\rAre you sure you want to delete it?\r\r"
            "If you select 'Yes' all data for this item will be lost");
  EXPECT_EQ(q.icon, MessageIcon::Warning);
  EXPECT_EQ(q.buttons, MessageButtons::YesNo);
  EXPECT_EQ(q.defaultAnswer, MessageAnswer::No);
  EXPECT_EQ(GetFieldVal(301), 50.0L);
  EXPECT_EQ(GetFieldStr(302), "detail");

  dialogs.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(DeleteItemData(tags, true));
  EXPECT_TRUE(FieldEmpty(301));
  EXPECT_TRUE(FieldEmpty(302));

  SetFieldVal(300, 1);
  dialogs.ClearShown();
  EXPECT_TRUE(DeleteItemData(tags, false));
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(FieldEmpty(300));
}

// SetNewReturnDefaults ticks a fixed set of checks, which unticks their partners 10 and 143 set
// beforehand. It also writes fixed text to 997 and -1 in dollars to 514 and 587.
TEST_F(FieldStoreTest, NewReturnDefaults) {
  SetFieldChecked(10);
  SetFieldChecked(143);
  SetNewReturnDefaults();
  for (int tag : {9, 17, 19, 30, 33, 142, 178, 181, 184, 193}) EXPECT_TRUE(FieldChecked(tag)) << tag;
  EXPECT_FALSE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(143));
  EXPECT_EQ(GetFieldStr(997), "11110047");
  EXPECT_EQ(GetFieldVal(514), -1.0L);
  EXPECT_EQ(GetFieldVal(587), -1.0L);
  EXPECT_EQ(FieldType(514), kTypeDollars);
}

// With no store, setters do nothing and getters return neutral values.
TEST(FieldStoreWithoutStore, OperationsAreNeutral) {
  FreeFieldStore();
  SetNewReturnDefaults();
  SetFieldVal(5, 1);
  EXPECT_EQ(GetFieldVal(5), 0.0L);
  EXPECT_TRUE(FieldEmpty(5));
  EXPECT_FALSE(ReturnChanged());
}

// Copying a record copies its long text, so wiping the original leaves the copy's text intact.
TEST(FieldRecordCopy, CopiesOwnTheirContent) {
  FieldRecord a;
  a.type = kTypeLongText;
  a.longText = std::make_unique<std::string>("shared text?");
  FieldRecord b = a;
  a.Wipe();
  ASSERT_TRUE(b.longText);
  EXPECT_EQ(b.Text(), "shared text?");
}

}  // namespace
}  // namespace qelt
