// The lodgment file: each encoding at its edges through one-record
// dictionaries, groups, memos and the blocks through slices of the real
// dictionary, and the file as a whole.

#include "lodge/LodgmentFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "store/ListRows.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

// Every file text starts with these two fixed lines and ends with the trailer, which has no line
// ending after it.
constexpr std::string_view kHeader = "^AWRSI\r\n^ABB2002\r\n";
constexpr std::string_view kTrailer = "^ZZZ";
constexpr LodgmentRecord kEnd{kLodgmentTerminatorTag, "", '\0', '\0', 0};

class LodgmentFileTest : public test::StoreTest {
 protected:
  // The lines between the fixed header and the trailer, for `records` and a terminator.
  static std::string Body(std::vector<LodgmentRecord> records) {
    // The terminator is appended so that the given records are all written.
    records.push_back(kEnd);
    const std::string text = LodgmentFileText(records);
    EXPECT_TRUE(text.starts_with(kHeader) && text.ends_with(kTrailer)) << text;
    // When the text is too short to hold the header and trailer, it is returned whole, so the
    // comparison fails visibly instead of substr throwing.
    if (text.size() < kHeader.size() + kTrailer.size()) return text;
    return text.substr(kHeader.size(), text.size() - kHeader.size() - kTrailer.size());
  }
  // Records `first` to `last` of the real dictionary, numbered from 1.
  static std::string Slice(int first, int last) {
    const auto all = LodgmentDictionary();
    // Record numbers count from 1 and include both ends, so Slice(38, 38) is the single record at
    // index 37.
    return Body(std::vector<LodgmentRecord>(all.begin() + first - 1, all.begin() + last));
  }
  static void Cents(int tag, long double value) {
    // Setting the field as cents first changes how '$' encodes it: 1234.56 as cents writes 1234,
    // while a dollar field with the same value writes 1235.
    SetFieldType(tag, kTypeCents);
    SetFieldVal(tag, value);
  }
  static void AddWorksheet(int kind, int number, const std::function<void()>& fill) {
    // Scratch tags are wiped first so a worksheet carries nothing left over from the previous one.
    WipeScratchTags();
    fill();
    StoreWorksheet(kind, number);
  }
};

TEST_F(LodgmentFileTest, EmptyDictionaryGivesHeaderAndTrailerOnly) {
  // Field 7 is set, yet it is not written because its record follows the terminator.
  SetFieldStr(7, "Smith");
  const LodgmentRecord onlyEnd[] = {kEnd, {7, "ABF", 'Y', 'T', 30}};
  EXPECT_EQ(LodgmentFileText(onlyEnd), "^AWRSI\r\n^ABB2002\r\n^ZZZ");
}

struct EncodingCase {
  const char* name;
  std::function<void()> fill;  // fills field 50 (and 51)
  char flag, type;
  int width;
  // An empty line means the record must be left out entirely, not written as an empty value.
  std::string line;  // the body written, "" for none
};

TEST_F(LodgmentFileTest, EncodingsAtTheirEdges) {
  // Each case is one record with code ABC on field 50, so every expected line starts with "^ABC".
  // For example, a loss of -250 writes "250/L", the date 5/11/1960 writes "05111960", and 0.0009
  // counts as empty, as does an impossible date.
  const std::vector<EncodingCase> cases = {
      {"text trimmed", [] { SetFieldStr(50, "  1 Main St  "); }, ' ', 'T', 38, "^ABC1 Main St\r\n"},
      {"text cut to width", [] { SetFieldStr(50, std::string(40, 'a')); }, ' ', 'T', 38,
       "^ABC" + std::string(38, 'a') + "\r\n"},
      {"empty optional text", [] {}, ' ', 'T', 38, ""},
      {"empty required text", [] {}, 'Y', 'T', 38, "^ABC\r\n"},
      {"blank required text", [] { SetFieldStr(50, "   "); }, 'Y', 'T', 38, "^ABC\r\n"},
      {"digits only", [] { SetFieldStr(50, "(02) 9555-1234"); }, ' ', 'I', 15, "^ABC0295551234\r\n"},
      {"dollars from cents", [] { Cents(50, 1234.56L); }, ' ', '$', 8, "^ABC1234\r\n"},
      {"dollars of a dollar field", [] { SetFieldVal(50, 1234.56L); }, ' ', '$', 8, "^ABC1235\r\n"},
      {"dollars, given zero", [] { SetFieldVal(50, kZeroMarker); }, ' ', '$', 8, "^ABC0\r\n"},
      {"dollars, empty", [] { SetFieldVal(50, 0.0009L); }, ' ', '$', 8, ""},
      {"cents", [] { Cents(50, 1234.5L); }, ' ', 'C', 11, "^ABC1234.50\r\n"},
      {"cents of a dollar field", [] { SetFieldVal(50, 7); }, ' ', 'C', 11, "^ABC7.00\r\n"},
      {"cents, negative", [] { Cents(50, -3.2L); }, ' ', 'C', 11, "^ABC-3.20\r\n"},
      {"cents, given zero", [] { Cents(50, kZeroMarkerAlt); }, ' ', 'C', 11, "^ABC0.00\r\n"},
      {"cents, empty", [] {}, ' ', 'C', 11, ""},
      {"loss", [] { SetFieldVal(50, -250); }, 'Y', 'L', 10, "^ABC250/L\r\n"},
      {"profit", [] { SetFieldVal(50, 1500); }, 'Y', 'L', 10, "^ABC1500\r\n"},
      {"date", [] { SetFieldStr(50, "5/11/1960"); }, ' ', 'D', 8, "^ABC05111960\r\n"},
      {"impossible date", [] { SetFieldStr(50, "31/02/2001"); }, ' ', 'D', 8, ""},
      {"empty date mask", [] { SetFieldStr(50, "  /  /    "); }, 'Y', 'D', 8, "^ABC\r\n"},
      {"yes", [] { SetFieldChecked(50); }, ' ', 'Q', 1, "^ABCY\r\n"},
      {"required no", [] { SetFieldUnchecked(50); }, 'Y', 'Q', 1, "^ABCN\r\n"},
      {"required, unanswered", [] {}, 'Y', 'Q', 1, "^ABCN\r\n"},
      {"optional no", [] { SetFieldUnchecked(50); }, ' ', 'Q', 1, ""},
      {"the no field checked", [] { SetFieldChecked(50); }, ' ', 'q', 1, "^ABCN\r\n"},
      {"the no field unchecked, required", [] {}, 'Y', 'q', 1, "^ABCY\r\n"},
      {"the no field unchecked, optional", [] {}, ' ', 'q', 1, ""},
      {"choice, first", [] { SetFieldChecked(50); }, 'Y', 'X', 1, "^ABCM\r\n"},
      {"choice, second", [] { SetFieldChecked(51); }, 'Y', 'X', 1, "^ABCF\r\n"},
      {"choice, none", [] {}, ' ', 'X', 1, ""},
      {"one", [] { SetFieldChecked(50); }, ' ', 'x', 1, "^ABC1\r\n"},
      {"cross", [] { SetFieldChecked(50); }, ' ', 'Y', 1, "^ABCX\r\n"},
      {"cross, unchecked", [] { SetFieldUnchecked(50); }, ' ', 'Y', 1, ""},
      {"text present", [] { SetFieldStr(50, "x"); }, ' ', 'U', 1, "^ABCX\r\n"},
      {"text blank", [] { SetFieldStr(50, "  "); }, ' ', 'U', 1, ""},
      {"count 2.5 rounds to 2", [] { SetFieldVal(50, 2.5L); }, ' ', 'y', 1, ""},
      {"count 2.51 rounds to 3", [] { SetFieldVal(50, 2.51L); }, ' ', 'y', 1, "^ABCM\r\n"},
      {"primary", [] { SetFieldChecked(50); }, 'Y', 'E', 1, "^ABCP\r\n"},
      {"secondary", [] {}, 'Y', 'E', 1, "^ABCS\r\n"},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both fields are wiped before each case, because the choice cases read field 51 as well as
    // 50.
    for (int tag : {50, 51}) store->Record(tag)->Wipe();
    c.fill();
    // The width is converted to the type of the record's width field.
    EXPECT_EQ(Body({{50, "ABC", c.flag, c.type, static_cast<std::int16_t>(c.width)}}), c.line);
  }
  // After all the cases, typeErrors must still be empty.
  EXPECT_TRUE(typeErrors.empty());
}

TEST_F(LodgmentFileTest, PostalAddressStandsInForAMissingHomeAddress) {
  SetFieldStr(11, "c/- Mary Smith");
  SetFieldStr(12, std::string(40, 'b'));  // cut to 38
  SetFieldStr(13, "Newtown");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "2042");
  const std::string postal =
      "^ABHc/- Mary Smith\r\n^ABH" + std::string(38, 'b') + "\r\n^AMENewtown\r\n^AMFNSW\r\n^APE2042\r\n";
  const std::string home =
      "^ABKc/- Mary Smith\r\n^ABK" + std::string(38, 'b') + "\r\n^AXQNewtown\r\n^AXRNSW\r\n^APH2042\r\n";
  // Records 12 to 24: the postal address (11 to 16), then the home address (21 to 26).
  EXPECT_EQ(Slice(12, 24), postal + home);

  SetFieldStr(21, "27 Low Road");
  // Once a home street is given, the postal address no longer stands in. Only the home street and
  // an empty home suburb line are written.
  EXPECT_EQ(Slice(19, 24), "^ABK27 Low Road\r\n^AXQ\r\n");
}

TEST_F(LodgmentFileTest, OccupationCodeAbove9100IsLodgedAndKeptAs9900) {
  SetFieldType(38, kTypeWhole);
  SetFieldVal(38, 9100);
  EXPECT_EQ(Slice(38, 38), "^ABO9100\r\n");
  SetFieldVal(38, 9101);
  // 9101 is lodged as 9900 and field 38 itself is rewritten to 9900, while 9100 is kept as it is.
  EXPECT_EQ(Slice(38, 38), "^ABO9900\r\n");
  EXPECT_EQ(GetFieldInt(38), 9900);
}

TEST_F(LodgmentFileTest, DescribedAmountsTakeTwoLines) {
  // Each record writes a description line and then its amount. The cents value 1200.75 is written
  // as 1200.
  Cents(563, 1200.75L);
  SetFieldVal(496, 123456789);  // not cut to the width of 8
  // Records 195 to 197: 563, 543 and 496.
  EXPECT_EQ(Slice(195, 197),
            "^CZEBalancing Adj on sale of Car\r\n^CZF1200\r\n"
            "^CZEProfit on disposal of asset or pool\r\n^CZF123456789\r\n");
}

TEST_F(LodgmentFileTest, GroupWritesEveryMemberOnEveryRowAndPadsAPartialRow) {
  // Payment summaries: 7 cells a row (ABN, cents, dollars ...); the second row is short.
  SetFieldLst(404, {"51 824 753 556", "Acme", "30000.5", "", "9000", "12.", "x", "1", "Bolt"});
  // Members take their cells by column, not in list order, so "12." from the sixth cell comes
  // second. The short second row, holding only "1" and "Bolt", still writes all seven lines, the
  // missing ones empty.
  EXPECT_EQ(Slice(39, 46),
            "^GFA51824753556\r\n^AQB12.00\r\n^AQE30000\r\n^AEI\r\n^AED\r\n^AEJ\r\n^AEF9000\r\n"
            "^GFA1\r\n^AQB\r\n^AQE\r\n^AEI\r\n^AED\r\n^AEJ\r\n^AEF\r\n");
  SetFieldLst(404, {});
  // An empty list writes no rows at all.
  EXPECT_EQ(Slice(39, 46), "");
}

TEST_F(LodgmentFileTest, GroupCellsConvertOrGoEmpty) {
  const std::vector<LodgmentRecord> group = {
      {60, "", ' ', 'G', 6},   {1, "AAA", 'M', 'C', 11}, {2, "BBB", 'M', 'C', 11}, {3, "CCC", 'M', 'L', 10},
      {4, "DDD", 'M', 'D', 8}, {5, "EEE", 'M', '$', 8},  {6, "FFF", 'M', 'T', 5}};
  SetFieldLst(60, {"12", "abc", "-5", "31/02/2001", "-7.99", "  long text "});
  // A cell that does not convert is written empty: "abc" as cents, or the impossible date. "-5" as
  // L becomes "5/L" and "-7.99" as '$' becomes "-7". Text in a cell is cut to 5 characters but not
  // trimmed, unlike a top-level text record.
  EXPECT_EQ(Body(group), "^AAA12.00\r\n^BBB\r\n^CCC5/L\r\n^DDD\r\n^EEE-7\r\n^FFF  lon\r\n");
}

TEST_F(LodgmentFileTest, AdditionalInformationGroupsLabelTheirCells) {
  SetFieldLst(410,
              {"Smith Trust", "Non-resident trust", "1200", "15.5", "Jones Trust", "Resident", "80", ""});
  // Each row becomes labelled lines. The situation cell decides which sentence follows it, credits
  // are written with two decimals, and an empty credit leaves "Credits: " with nothing after it.
  EXPECT_EQ(Slice(337, 341),
            "^XXXA\r\n^AEBAdditional Information for Foreign Trust Distributions\r\n"
            "Trust Name: Smith Trust\r\n"
            "Situation: Non-resident trust This credit has not been claimed anywhere on the tax return\r\n"
            "Share of Income: 1200\r\nCredits: 15.50\r\n"
            "Trust Name: Jones Trust\r\n"
            "Situation: Resident This credit has been claimed at item 12 label S\r\n"
            "Share of Income: 80\r\nCredits: \r\n");

  // The note is not cut to the credit's own width.
  SetFieldLst(841, {"Fund", "100", "20"});
  const std::string note =
      "The foreign tax credit has been calculated and picks up foreign credits attaching to items 17, 18 "
      "and 19.  Further, it takes into account any Australian losses of earlier income years applied "
      "against foreign income";
  // The long note follows the credit line whole.
  EXPECT_EQ(Slice(346, 349),
            "^XXXA\r\n^AEBAdditional Information for Foreign Trusts\r\n"
            "FIF / FLP Name: Fund\r\nAttributed Income: 100\r\nForeign Tax Credit: 20.00\n\r" +
                note + "\r\n");

  SetFieldLst(974, {"ABC", "Fund name"});
  EXPECT_EQ(Slice(358, 360),
            "^XXXA\r\n^AEBAdditional Information for Private health insurance details\r\n"
            "\r\nHealth fund name is Fund name\r\n");
}

// The health funds of the table, as the recalculation lists them, lodged fund
// by fund: code, membership number and cover type, and the name of an "OTH"
// fund on the attachment.
TEST_F(LodgmentFileTest, TwoHealthFundsAreLodgedFundByFund) {
  // The second fund's cells start at index 13 and its name is in the last of the 26 cells. The
  // slices are read only after RecalculateTotals.
  TextList funds(26);
  funds[0] = "MBF";
  funds[1] = "111111";
  funds[2] = "H";
  funds[13] = "OTH";
  funds[14] = "222222";
  funds[15] = "C";
  funds[25] = "Small Fund";
  SetFieldLst(813, funds);
  RecalculateTotals();
  EXPECT_EQ(Slice(96, 99), "^BWUMBF\r\n^BWV111111\r\n^DYEH\r\n^BWUOTH\r\n^BWV222222\r\n^DYEC\r\n");
  EXPECT_EQ(Slice(358, 360),
            "^XXXA\r\n^AEBAdditional Information for Private health insurance details\r\n"
            "\r\nHealth fund name is Small Fund\r\n");
}

// What validation reads of a list is what is lodged: a short last row is a
// row whose missing cells are empty, for both.
TEST_F(LodgmentFileTest, AShortLastRowIsLodgedAsTheRulesReadIt) {
  SetFieldLst(973, {"HCF", "100", "H", "", "MBF", "200"});
  std::string read;
  // Reading with 4 cells a row splits the 6 cells into a full row and a short one whose missing
  // cells read as empty.
  ForEachListRow(973, 4, [&](const ListRow& row) {
    read += "^BWU" + std::string(row.Text(0)) + "\r\n^BWV" + std::string(row.Text(1)) + "\r\n^DYE" +
            std::string(row.Text(2)) + "\r\n";
  });
  EXPECT_EQ(read, "^BWUHCF\r\n^BWV100\r\n^DYEH\r\n^BWUMBF\r\n^BWV200\r\n^DYE\r\n");
  EXPECT_EQ(Slice(96, 99), read);
}

TEST_F(LodgmentFileTest, LifeAssuranceBonusesNeedTheirClaimCode) {
  SetFieldLst(540, {"Bonus", "300", "Y"});
  SetFieldStr(201, "A");
  // With claim code "A" the bonuses block writes nothing. With "C" the same list is written in
  // full.
  EXPECT_EQ(Slice(354, 357), "");
  SetFieldStr(201, "C");
  EXPECT_EQ(Slice(354, 357),
            "^XXXA\r\n^AEBAdditional Information for Life Assurance Bonuses\r\n"
            "Bonus Description: Bonus\r\nAmount of bonus: 300\r\nIndicator: Y\r\n");
}

TEST_F(LodgmentFileTest, HiddenMembersAndTheSchedulesHeader) {
  // Group 448: the indicator column (DHT) is never written.
  SetFieldLst(448, {"Gift", "50", "Y"});
  // The third cell, "Y", has no line, because its member is hidden.
  EXPECT_EQ(Slice(179, 182), "^CZCGift\r\n^CZD50\r\n");
  SetFieldLst(600, {"Y", "51824753556", "1000", "", "N", "Acme"});
  // The schedules header "^XXXPS" comes before the group's rows.
  EXPECT_EQ(Slice(418, 424),
            "^XXXPS\r\n^GKPY\r\n^GGB51824753556\r\n^GGD1000\r\n^GGE\r\n^GGFN\r\n^GGCAcme\r\n");
}

TEST_F(LodgmentFileTest, MemosWriteTheirLinesUnchangedAfterTheirHeader) {
  const std::string longLine(300, 'z');
  SetFieldLst(541, {"first  ", longLine});
  SetFieldLst(1010, {"child care"});
  SetFieldLst(926, {});
  // Trailing spaces stay and the 300-character line is not cut. The empty memo 926 writes nothing
  // at all, not even its header.
  EXPECT_EQ(Slice(361, 363),
            "^XXXA\r\n^AEBAdditional Information for Question D8\r\nfirst  \r\n" + longLine + "\r\n");
  EXPECT_EQ(Slice(576, 576), "^CEY\r\nchild care\r\n");
}

TEST_F(LodgmentFileTest, WorksheetBlockRepeatsPerWorksheetWithItsHeader) {
  // Rental properties (kind 4), records 544 to 574.
  AddWorksheet(4, 1, [] {
    SetFieldStr(710, "1 Beach Rd");
    SetFieldStr(712, "Bondi");
    SetFieldVal(717, 15600);
    SetFieldVal(740, -300);
  });
  AddWorksheet(4, 2, [] { SetFieldVal(720, 99); });
  // Each worksheet opens with "^XXXB". An empty street is written as "Worksheet No 2", and -300
  // becomes "300/L".
  EXPECT_EQ(
      Slice(544, 574),
      "^XXXB\r\n^CXI1 Beach Rd\r\n^CXJBondi\r\n^CXK\r\n^CXL\r\n^CXM\r\n^DAF\r\n^CXP15600\r\n^CYL300/L\r\n"
      "^XXXB\r\n^CXIWorksheet No 2\r\n^CXJ\r\n^CXK\r\n^CXL\r\n^CXM\r\n^DAF\r\n^CXP\r\n^CXU99\r\n^CYL\r\n");
  ClearField(WorksheetListTag(4));
  // Clearing the worksheet list removes the whole block.
  EXPECT_EQ(Slice(544, 574), "");
}

TEST_F(LodgmentFileTest, WorksheetBlockWaitsForItsThreshold) {
  // Business and professional items (kind 8), records 623 to 634, only from $5000 at field 89.
  AddWorksheet(8, 1, [] { SetFieldStr(710, "Consulting"); });
  SetFieldVal(89, 4999);
  // At 4999 the block is left out, and at 5000 it is written.
  EXPECT_EQ(Slice(623, 634), "");
  SetFieldVal(89, 5000);
  EXPECT_EQ(Slice(623, 634), "^XXXBJ\r\n^FHEConsulting\r\n^FHF\r\n^FHH\r\n^FHI\r\n^FHJ\r\n");
}

TEST_F(LodgmentFileTest, WorksheetBlockWritesTheGroupsOfEachWorksheet) {
  // Kind 20, records 635 to 655, with three groups kept in the worksheet.
  AddWorksheet(20, 1, [] {
    SetFieldStr(715, "Camp");  // GCN
    SetFieldLst(719, {"3", "120", "4"});
    SetFieldLst(721, {"1/7/2001", "bad"});
  });
  // Group 719 writes two rows, the second one short. Group 720 is empty and writes nothing. In
  // group 721 the date becomes "01072001" and "bad" becomes empty.
  EXPECT_EQ(Slice(635, 655),
            "^XXXFE\r\n^GCNCamp\r\n^GCO\r\n^GCP\r\n^GCQ\r\n"
            "^GFX3\r\n^GCW120\r\n^GFX4\r\n^GCW\r\n^GDF01072001\r\n^GDG\r\n");
}

TEST_F(LodgmentFileTest, TerminationPaymentBlockHasItsOwnRules) {
  // Records 397 to 417: "^XXXP" per payment; E, the y flag, the A-D choice and required digits.
  AddWorksheet(2, 1, [] {
    SetFieldChecked(730);  // primary
    SetFieldChecked(711);  // so 712 becomes required
    SetFieldStr(713, "5/7/2001");
    SetFieldChecked(717);  // third choice
    SetFieldVal(714, 1000.5L);
    SetFieldVal(721, 400);
  });
  AddWorksheet(2, 2, [] { SetFieldStr(710, "Second"); });
  // The first payment is primary (P) and, with 711 checked, writes 712 as "N". The second is
  // secondary (S), and no 712 line is written for it. 1000.5 is written as "1000.50".
  EXPECT_EQ(Slice(397, 417),
            "^XXXP\r\n^GPKP\r\n^AAVY\r\n^ABAN\r\n^ADAWorksheet No 1\r\n^ABC05072001\r\n^BRBC\r\n"
            "^BRC0\r\n^BRD0\r\n^AAP1000.50\r\n^AFH400\r\n"
            "^XXXP\r\n^GPKS\r\n^AAVN\r\n^ADASecond\r\n^ABC\r\n^BRB\r\n^BRC0\r\n^BRD0\r\n");
}

TEST_F(LodgmentFileTest, FamilyBenefitBlockOnlyForAClaimWithDetails) {
  // Records 575 to 622, the conditional block.
  SetFieldLst(449, {"", "Y", "Kindy", "2042", "notes", "15"});
  // A list alone is not enough: field 275 must also be checked. Emptying the list removes the
  // block again.
  EXPECT_EQ(Slice(575, 622), "");
  SetFieldChecked(275);
  EXPECT_EQ(Slice(575, 622), "^XXXW\r\n^CFEY\r\n^CJOKindy\r\n^CFG2042\r\n^CVOnotes\r\n^CFF15\r\n");
  SetFieldLst(449, {});
  EXPECT_EQ(Slice(575, 622), "");
  // The records after the block are written either way.
  const auto all = LodgmentDictionary();
  std::vector<LodgmentRecord> withNext(all.begin() + 574, all.begin() + 622);
  withNext.push_back({50, "ABC", 'Y', 'T', 5});
  // With the block skipped, the record after it is still written, so skipping does not swallow
  // what follows.
  EXPECT_EQ(Body(withNext), "^ABC\r\n");
}

TEST_F(LodgmentFileTest, WritingLeavesTheStoreAsItWas) {
  AddWorksheet(4, 1, [] { SetFieldStr(710, "1 Beach Rd"); });
  AddWorksheet(2, 1, [] { SetFieldChecked(730); });
  // The user has worksheet 1 of kind 4 open with an entry not yet stored.
  Worksheets().kind = 4;
  Worksheets().number = 1;
  SetFieldStr(710, "1 Beach Road");
  SetFieldVal(1150, 12);
  store->SetReturnChanged(false);
  const WorksheetList before = *WorksheetItems(4);

  // Writing lodges the stored worksheet ("1 Beach Rd"), not the unsaved edit. Afterwards the
  // edited fields, the type of 711, the open worksheet, the changed flag and the stored list are
  // all as they were before.
  const std::string text = LodgmentFileText();
  EXPECT_NE(text.find("^CXI1 Beach Rd\r\n"), std::string::npos);
  EXPECT_NE(text.find("^GPKP\r\n"), std::string::npos);
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(GetFieldStr(710), "1 Beach Road");
  EXPECT_EQ(GetFieldVal(1150), 12.0L);
  EXPECT_EQ(FieldType(711), kTypeUnset);
  EXPECT_EQ(WorksheetKind(), 4);
  EXPECT_EQ(WorksheetNumber(), 1);
  ASSERT_EQ(WorksheetItems(4)->size(), before.size());
  EXPECT_EQ(WorksheetItems(4)->front().record.Text(), "1 Beach Rd");
}

TEST_F(LodgmentFileTest, WrittenOnlyForAnIndividualReturn) {
  test::TempDir dir;
  const std::string path = dir.File(kLodgmentFileName);
  SetFieldStr(7, "Smith");
  // Writing needs field 1300, trimmed, to be "EI". Both refusals leave no file behind.
  EXPECT_FALSE(WriteLodgmentFile(path).ok);
  SetFieldStr(1300, "FX");
  EXPECT_FALSE(WriteLodgmentFile(path).ok);
  EXPECT_TRUE(dir.Names().empty());

  SetFieldStr(1300, " EI ");
  const LodgmentFileResult written = WriteLodgmentFile(path);
  EXPECT_TRUE(written.ok) << written.error;
  // The file written holds exactly the bytes of LodgmentFileText.
  EXPECT_EQ(test::ReadBytes(path), LodgmentFileText());

  const LodgmentFileResult failed = WriteLodgmentFile(dir.File("missing/" + std::string(kLodgmentFileName)));
  // A missing directory fails with a non-empty error message.
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.error.empty());
}

}  // namespace
}  // namespace qelt
