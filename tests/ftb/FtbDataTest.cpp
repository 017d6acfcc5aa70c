/*
 * Checks the FTB rules on one date for whether a dependant counts as a child, how a table of
 * paired events gives a state on a day, and the stored FTB data: reading a dependant from its
 * worksheet, deleting all FTB data after a warning, the grid checks for required columns and date
 * order, and spouse income. The table tests build each case from one base child with a single
 * change. The store tests set scratch fields, keep them as numbered worksheets of a kind, and then
 * read the recorded dialogs or queue answers for the ones to come.
 */
#include "ftb/FtbData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/GridChecks.h"
#include "store/Worksheets.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

using namespace ftb_event;

// Arguments run day, month, year, while the Date is built year first, so D(1, 3, 2002) is 1 March
// 2002.
Date D(int day, int month, int year) { return {year, month, day}; }
// Goes through the day serial, so a shift crosses month and year ends; a negative count goes back.
Date Shift(const Date& d, long days) { return DateFromSerial(DaySerial(d) + days); }

// Every case in the child table is judged on this day.
const Date kDay = D(1, 3, 2002);

// A seven-year-old living with the claimant, nothing else on record.
FtbDependant Child() {
  FtbDependant c;
  // The other fields keep their defaults, so this child passes every test, as the first two cases
  // show.
  c.birth = D(10, 1, 1995);
  return c;
}

TEST(IsFtbChildTest, EachTestAtItsBoundary) {
  using P = FtbPurpose;
  // The name is traced when a case fails, since one test runs them all.
  struct Case {
    const char* name;
    FtbDependant child;
    P purpose;
    bool expected;
  };
  // Copies the base child and applies one change, so each case differs from Child() only in what
  // its lambda sets.
  auto with = [](auto change) {
    FtbDependant c = Child();
    change(c);
    return c;
  };
  // Sixteen years before kDay; shifted one day later, the child is still 15 on kDay.
  const Date sixteenth = D(1, 3, 1986);  // 16 on the day
  const Case cases[] = {
      {"plain child", Child(), P::Benefit, true},
      {"plain child, profile", Child(), P::Profile, true},
      // 1. born
      {"born on the day", with([](FtbDependant& c) { c.birth = kDay; }), P::Benefit, true},
      {"born the day after", with([](FtbDependant& c) { c.birth = Shift(kDay, 1); }), P::Benefit, false},
      {"no date of birth", with([](FtbDependant& c) { c.birth.reset(); }), P::Benefit, false},
      // 2. under 16 for maintenance only
      {"16 today, maintenance", with([&](FtbDependant& c) { c.birth = sixteenth; }), P::Maintenance, false},
      {"16 tomorrow, maintenance", with([&](FtbDependant& c) { c.birth = Shift(sixteenth, 1); }),
       P::Maintenance, true},
      {"16 today, benefit", with([&](FtbDependant& c) { c.birth = sixteenth; }), P::Benefit, true},
      // 3. departed for good
      {"departed on the day", with([](FtbDependant& c) { c.departed = kDay; }), P::Benefit, false},
      {"departs tomorrow", with([](FtbDependant& c) { c.departed = Shift(kDay, 1); }), P::Benefit, true},
      // 4. education scheme, from 16 only
      {"scheme at 16", with([&](FtbDependant& c) {
         c.birth = sixteenth;
         // The scheme began a month before kDay, so the only thing that differs from the next case
         // is the age.
         c.scheme = {{D(1, 2, 2002), kSchemeStarted}};
       }),
       P::Benefit, false},
      {"scheme at 15", with([&](FtbDependant& c) {
         c.birth = Shift(sixteenth, 1);
         c.scheme = {{D(1, 2, 2002), kSchemeStarted}};
       }),
       P::Benefit, true},
      {"scheme ended on the day", with([&](FtbDependant& c) {
         c.birth = sixteenth;
         // An end dated kDay already counts, so the scheme test no longer rules the child out.
         c.scheme = {{D(1, 2, 2002), kSchemeStarted}, {kDay, kSchemeEnded}};
       }),
       P::Benefit, true},
      // 5. own pension or benefit
      {"payment started on the day", with([](FtbDependant& c) {
         c.payments = {{kDay, kPaymentStarted}};
       }),
       P::Benefit, false},
      {"payment starts tomorrow", with([](FtbDependant& c) {
         c.payments = {{Shift(kDay, 1), kPaymentStarted}};
       }),
       P::Benefit, true},
      // 6. shared care above 9 per cent
      {"care 10%", with([](FtbDependant& c) {
         // Rows of the other-events table carry date, event and, for shared care, the claimant's
         // care percentage.
         c.other = {{D(1, 1, 2002), kSharedCare, 10}};
       }),
       P::Benefit, true},
      {"care 9%", with([](FtbDependant& c) {
         c.other = {{D(1, 1, 2002), kSharedCare, 9}};
       }),
       P::Benefit, false},
      {"care 9% from tomorrow", with([](FtbDependant& c) {
         c.other = {{Shift(kDay, 1), kSharedCare, 9}};
       }),
       P::Benefit, true},
      {"care back up to 50%", with([](FtbDependant& c) {
         // The rows are not in date order: the 50% row is dated later than the 5% row and decides,
         // so the date rather than the row position picks the latest change.
         c.other = {{D(1, 2, 2002), kSharedCare, 50}, {D(1, 1, 2002), kSharedCare, 5}};
       }),
       P::Benefit, true},
      // 7. absent without consent: 97 days still count, 98 do not
      {"absent 97 days", with([](FtbDependant& c) {
         c.absences = {{Shift(kDay, -97), kWentAbsent}};
       }),
       P::Benefit, true},
      {"absent 98 days", with([](FtbDependant& c) {
         c.absences = {{Shift(kDay, -98), kWentAbsent}};
       }),
       P::Benefit, false},
      {"absence over", with([](FtbDependant& c) {
         // An absence that has ended no longer counts, however long ago it began.
         c.absences = {{Shift(kDay, -200), kWentAbsent}, {Shift(kDay, -1), kAbsenceEnded}};
       }),
       P::Benefit, true},
      {"absent again lately", with([](FtbDependant& c) {
         // Only the latest absence counts here, and at ten days it is well inside the limit.
         c.absences = {{Shift(kDay, -300), kWentAbsent},
                       {Shift(kDay, -200), kAbsenceEnded},
                       {Shift(kDay, -10), kWentAbsent}};
       }),
       P::Benefit, true},
      // 8. overseas
      {"overseas on the day", with([](FtbDependant& c) {
         // Periods are start and end; a period that ends on kDay still covers kDay.
         c.overseas = {{D(1, 2, 2002), kDay}};
       }),
       P::Benefit, false},
      {"overseas on the day, maintenance", with([](FtbDependant& c) {
         // A blank end means the child is still overseas.
         c.overseas = {{D(1, 2, 2002), {}}};
       }),
       P::Maintenance, false},
      {"overseas, profile", with([](FtbDependant& c) {
         c.overseas = {{D(1, 2, 2002), {}}};
       }),
       P::Profile, true},
      {"back the day before", with([](FtbDependant& c) {
         c.overseas = {{D(1, 2, 2002), Shift(kDay, -1)}};
       }),
       P::Benefit, true},
      {"overseas three years", with([](FtbDependant& c) {
         // 1 March 1999 to kDay is exactly three years and passes for the profile; 28 February
         // 1999 is one day more and fails.
         c.overseas = {{D(1, 3, 1999), {}}};
       }),
       P::Profile, true},
      {"overseas over three years", with([](FtbDependant& c) {
         c.overseas = {{D(28, 2, 1999), {}}};
       }),
       P::Profile, false},
      // 9. resident and living with the claimant
      {"ceased living with the claimant", with([](FtbDependant& c) {
         c.residency = {{D(1, 2, 2002), kCeasedResidency}};
       }),
       P::Benefit, false},
      {"came to live with the claimant later", with([](FtbDependant& c) {
         // A gain of residence dated after kDay leaves the child not yet living with the claimant.
         c.residency = {{Shift(kDay, 1), kGainedResidency}};
       }),
       P::Benefit, false},
      {"came to live with the claimant on the day", with([](FtbDependant& c) {
         c.residency = {{kDay, kGainedResidency}};
       }),
       P::Benefit, true},
      // 10. 98 days after a death
      {"died 98 days ago", with([](FtbDependant& c) {
         // 98 days after the death still counts for benefit, 99 do not; for the profile any past
         // death fails, while a future one does not.
         c.other = {{Shift(kDay, -98), kDeceased}};
       }),
       P::Benefit, true},
      {"died 99 days ago", with([](FtbDependant& c) {
         c.other = {{Shift(kDay, -99), kDeceased}};
       }),
       P::Benefit, false},
      {"died 98 days ago, maintenance", with([](FtbDependant& c) {
         c.other = {{Shift(kDay, -98), kDeceased}};
       }),
       P::Maintenance, true},
      {"died, profile", with([](FtbDependant& c) {
         c.other = {{Shift(kDay, -1), kDeceased}};
       }),
       P::Profile, false},
      {"dies tomorrow, profile", with([](FtbDependant& c) {
         c.other = {{Shift(kDay, 1), kDeceased}};
       }),
       P::Profile, true},
      // 11. own income, from 16
      {"income over the limit at 16", with([&](FtbDependant& c) {
         // The income test applies only from 16; the same flag on the seven-year-old in the next
         // case changes nothing.
         c.birth = sixteenth;
         c.incomeOverLimit = true;
       }),
       P::Benefit, false},
      {"income over the limit at 7", with([](FtbDependant& c) { c.incomeOverLimit = true; }), P::Benefit,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsFtbChild(c.child, kDay, c.purpose), c.expected);
  }
}

TEST(EventStateTest, LatestEventDecidesAndTheLaterRowWinsOnOneDay) {
  // Both rows share a date, so the later row decides: the absence has ended.
  const std::vector<FtbEvent> sameDay = {{D(1, 2, 2002), kWentAbsent}, {D(1, 2, 2002), kAbsenceEnded}};
  EXPECT_FALSE(EventStateOn(sameDay, kWentAbsent, kAbsenceEnded, kDay, false));
  const std::vector<FtbEvent> reversed = {{D(1, 2, 2002), kAbsenceEnded}, {D(1, 2, 2002), kWentAbsent}};
  Date since;
  // With the rows swapped, the start wins, and the optional last argument receives the date of
  // that start.
  EXPECT_TRUE(EventStateOn(reversed, kWentAbsent, kAbsenceEnded, kDay, false, &since));
  EXPECT_EQ(since, D(1, 2, 2002));
  // Events of other pairs in the same table do not count.
  const std::vector<FtbEvent> mixed = {{D(1, 2, 2002), kDeceased}};
  // Only the given pair counts; with none of its events on record the result is the default passed
  // before the optional date.
  EXPECT_TRUE(EventStateOn(mixed, kGainedResidency, kCeasedResidency, kDay, true));
}

// Gives each store test a fresh field store and the recorded dialogs.
class FtbStoreTest : public test::StoreTest {
 protected:
  // Stores the scratch tags as worksheet `number` of `kind`.
  static void Keep(int kind, int number) { StoreWorksheet(kind, number); }
};

TEST_F(FtbStoreTest, ADependantIsReadFromItsWorksheetWithoutDisturbingTheOpenOne) {
  SetFieldStr(ftb::kDependantBirth, "10/01/1995");
  SetFieldLst(ftb::kDependantOtherEvents, {"01/01/2002", kSharedCare, "9", "01/02/2002", kSharedCare, "40"});
  // The first row has no date and is passed over; the absence from 15 November 2001 is 92 days old
  // on 15 February 2002 and 98 days old on 21 February.
  SetFieldLst(ftb::kDependantAbsenceEvents, {"", kWentAbsent, "15/11/2001", kWentAbsent});
  Keep(kFtbDependantKind, 1);
  // Set after keeping, so it belongs to what is being edited; reading dependant 1 by number must
  // leave it as it is, as the last check confirms.
  SetFieldStr(710, "being edited");
  EXPECT_FALSE(IsFtbChild(1, D(15, 1, 2002), FtbPurpose::Benefit)) << "9% of the care";
  EXPECT_TRUE(IsFtbChild(1, D(15, 2, 2002), FtbPurpose::Benefit)) << "40% and absent 92 days";
  EXPECT_FALSE(IsFtbChild(1, D(21, 2, 2002), FtbPurpose::Benefit)) << "absent 98 days";
  EXPECT_FALSE(IsFtbChild(2, D(15, 2, 2002), FtbPurpose::Benefit)) << "no such dependant";
  EXPECT_EQ(GetFieldStr(710), "being edited");
}

TEST_F(FtbStoreTest, DeletionAsksOnlyWhenThereIsDataAndClearsAllOfIt) {
  // With no FTB data, deletion succeeds without asking.
  EXPECT_TRUE(DeleteFtbData());
  EXPECT_TRUE(dialogs.Shown().empty()) << "nothing to delete, nothing asked";

  SetFieldChecked(ftb::kClaimYes);
  SetFieldStr(1281, "7805");  // another item's field inside the claim's range
  SetFieldStr(720, "x");
  Keep(kFtbScheduleKind, 1);  // the printed schedules' worksheets
  SetFieldStr(ftb::kDependantGivenName, "Tom");
  Keep(kFtbDependantKind, 1);

  // A No answer makes deletion return false and leaves both the claim fields and the schedule
  // worksheet in place.
  dialogs.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(DeleteFtbData());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "Warning You Are About to Delete Data");
  EXPECT_EQ(dialogs.Shown()[0].text,
            "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
            "If you select \"Yes\" all FTB data will be lost.");
  EXPECT_TRUE(FtbDataPresent());
  EXPECT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);

  // With Yes, every FTB worksheet kind is emptied and the claim fields cleared, while field 1281
  // keeps its value.
  dialogs.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(DeleteFtbData());
  EXPECT_FALSE(FtbDataPresent());
  EXPECT_TRUE(WorksheetKindEmpty(kFtbScheduleKind));
  EXPECT_TRUE(WorksheetKindEmpty(kFtbDependantKind));
  EXPECT_FALSE(FieldChecked(ftb::kClaimYes));
  EXPECT_EQ(GetFieldStr(1281), "7805");
}

TEST_F(FtbStoreTest, DeletionClosesAnOpenClaimWorksheetSoNothingIsStoredBack) {
  SetFieldStr(ftb::kDependantGivenName, "Tom");
  Keep(kFtbDependantKind, 1);
  // Deleting while this worksheet is open closes it, so the later close has nothing to store back
  // and the kind stays empty.
  OpenWorksheetKind(kFtbDependantKind, 1);
  dialogs.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(DeleteFtbData());
  EXPECT_EQ(WorksheetKind(), 0);
  CloseWorksheetKind();
  EXPECT_TRUE(WorksheetKindEmpty(kFtbDependantKind));
}

// Three columns, payer and the two dates, over five rows; the From column title holds a CR, which
// the message below shows as a space.
GridCore Periods() {
  GridCore grid;
  grid.SetDisplay({"Payer|0|0|2|0|F|F|||||||0|F|F|", "From\rdate|0|2|10|0|F|F|||||||0|F|F|",
                   "To date|0|2|10|0|F|F|||||||0|F|F|"},
                  3);
  grid.SetRowCount(5);
  return grid;
}

TEST_F(FtbStoreTest, RequiredColumnsSkipBlankRowsAndNameTheFirstBlankColumn) {
  GridCore grid = Periods();
  // Cells are set by column, then row; row 1 fills every column.
  grid.SetCell(0, 1, "1");
  grid.SetCell(1, 1, "01/07/2001");
  grid.SetCell(2, 1, "30/06/2002");
  grid.SetCell(0, 2, "  ");  // a blank row
  // Row 2 holds only spaces and row 3 nothing, so both count as blank rows and are skipped.
  EXPECT_TRUE(CheckRequiredColumns(grid, {0, 1, 2}, true));
  grid.SetCell(0, 3, "2");
  // Row 3 now has a payer but no To date; with the last argument false the check fails without a
  // dialog.
  EXPECT_FALSE(CheckRequiredColumns(grid, {0, 2}, false));
  EXPECT_TRUE(dialogs.Shown().empty());
  // With it true, the error names the first required column that is blank, From date, ahead of To
  // date.
  EXPECT_FALSE(CheckRequiredColumns(grid, {0, 1, 2}, true));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text,
            "At least one instance of required field \"From date\" is blank. Please fill in this field "
            "before moving "
            "on.");
  EXPECT_EQ(dialogs.Shown()[0].icon, MessageIcon::Error);
}

TEST_F(FtbStoreTest, DateOrderRefusesOnlyAnEndBeforeItsStart) {
  GridCore grid = Periods();
  grid.SetCell(1, 1, "01/07/2001");
  grid.SetCell(2, 1, "01/07/2001");  // one day is in order
  grid.SetCell(1, 2, "05/07/2001");  // no end
  // Equal dates and a missing end both pass; only an end before its start is refused.
  EXPECT_TRUE(CheckDateOrder(grid, 1, 2, true));
  grid.SetCell(1, 3, "05/07/2001");
  grid.SetCell(2, 3, "04/07/2001");
  EXPECT_FALSE(CheckDateOrder(grid, 1, 2, true));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  // rfind from position 0 tests that the text starts with this prefix.
  EXPECT_EQ(dialogs.Shown()[0].text.rfind("You have at least one instance where dates on a table", 0), 0u);
}

TEST_F(FtbStoreTest, SpouseIncomeAddsFiveTakesOffMaintenanceAndNamesAnIncompleteSpouse) {
  // With no spouse worksheet the income is zero and counts as complete.
  EXPECT_EQ(SpouseIncome(1).amount, 0.0L) << "no spouse";
  EXPECT_TRUE(SpouseIncome(1).complete);
  const long double amounts[] = {30000.0L, 1000.0L, 500.0L, 200.0L, 100.0L, 1800.0L};
  // Six income fields at consecutive tags; the first five are added and the sixth taken off: 30000
  // + 1000 + 500 + 200 + 100 - 1800 = 30000.
  for (int i = 0; i < 6; ++i) SetFieldVal(ftb::kSpouseFirstIncome + i, amounts[i]);
  SetFieldStr(ftb::kSpouseName, "Ben Jones");
  Keep(kFtbSpouseKind, 1);
  SetFieldVal(ftb::kSpouseFirstIncome, 20000.0L);
  SetFieldStr(ftb::kSpouseName, "Carl Brown");
  Keep(kFtbSpouseKind, 2);
  EXPECT_EQ(SpouseIncome(1).amount, 30000.0L);
  EXPECT_TRUE(SpouseIncome(1).complete);
  // Spouse 2 is reported incomplete, and the data check below names that spouse in its only
  // message.
  EXPECT_FALSE(SpouseIncome(2).complete);
  EXPECT_EQ(SpouseIncome(2).amount, 20000.0L);

  FtbDataCheck();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(
      dialogs.Shown()[0].text,
      "You have not entered some of the income details required for Carl Brown please complete this data "
      "entry by going to \"Spouse Details\" from the navigation panel at a later stage.");
}

}  // namespace
}  // namespace qelt
