// The simplified tax system question, the business and personal services
// items P1 to P18, the consent to pay a family benefit debt, and the capital
// allowance schedule.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calc/LowValuePool.h"
#include "calc/StsPools.h"
#include "check/FormatChecks.h"
#include "check/IncomeRules.h"
#include "check/MessageReasons.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "store/Amounts.h"
#include "store/Predicates.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace notation;

namespace {

constexpr int kBusiness = 2601;
constexpr int kScheduleReminder = 2631;
constexpr int kCapitalAllowanceKind = 13;

bool CapitalAllowanceSchedule() { return WorksheetKindHasItems(kCapitalAllowanceKind); }

// Every size check of the lines first, then their other format checks.
template <size_t N>
void CheckLines(int screen, const std::array<FieldLine, N>& lines) {
  for (const FieldLine& line : lines) CheckFieldSize(screen, line);
  for (const FieldLine& line : lines) CheckFieldFormat(screen, line);
}

// --- S1 ----------------------------------------------------------------------------

void SimplifiedTaxSystem() {
  constexpr int s = 219;
  constexpr std::string_view eligible = "S1 - Are you eligible to enter the STS?";
  constexpr std::string_view electing = "S1 - Are you electing to enter the STS?";
  // The eligibility and election answers may each be one character at most, and any answer that is
  // given must be Y (5133 below).
  Rule(FieldTooLong(1080, 1), 5107, s, eligible);
  Rule(FieldTooLong(1082, 1), 5107, s, electing);
  Rule(BadTextChars(str(1080)), 5109, s, eligible);
  Rule(BadTextChars(str(1082)), 5109, s, electing);
  // One of the two eligibility boxes must be checked; message 5115 fires when both 1078 and 1079
  // are unchecked.
  Rule(neither(1078, 1079), 5115, s, eligible);
  Rule(filled(1080) && c1(1080) != 'Y', 5133, s, eligible);
  Rule(filled(1082) && c1(1082) != 'Y', 5133, s, electing);
  // Once any part of S1 is started, both text answers and one of the boxes 1085 or 1086 are
  // needed. A lone 1085 therefore raises 6561, because 1080 and 1082 are still empty.
  Rule(anyFilled({1080, 1082, 1085, 1086}) && (empty(1080) || empty(1082) || neither(1085, 1086)), 6561, s);
}

// --- P1 ----------------------------------------------------------------------------

void PersonalServicesTests() {
  constexpr int s = 2501;
  // The amounts are checked before the questions, so their size and format messages come before
  // the rules on the tests.
  CheckLines(
      s, std::array{DollarLine(131, "Item P1 - PSI - voluntaary agreement"),
                    DollarLine(157, "Item P1 - PSI - ABN not quoted"),
                    DollarLine(261, "Item P1 - PSI - labour hire"), DollarLine(264, "Item P1 - PSI - other"),
                    DollarLine(284, "Item P1 - PSI - associate deductions"),
                    DollarLine(372, "Item P1 - PSI - other deductions")});
  // Read by each rule that uses them, so that each message names them.
  const auto amounts = [] { return anyFilled({131, 157, 261, 264, 284, 372}); };
  // A lambda, so that each rule reading the answers to the three tests names them as its own
  // reasons.
  const auto testsAnswered = [] { return anyChk({826, 827, 828}); };
  // The questions form a chain, and each checked answer asks for the next one. Checking 172 needs
  // 1336 or 1335; checking 1336 needs 176 or 177; checking 176 needs 1338 or 1337.
  Rule(chk(172) && neither(1336, 1335), 6165, s);
  Rule(chk(1336) && neither(176, 177), 6166, s);
  Rule(chk(176) && neither(1338, 1337), 6167, s);
  // Where the answers 173, 1335 or 177 are checked, answering the tests or giving any P1 amount
  // conflicts with them.
  Rule(anyChk({173, 1335, 177}) && (testsAnswered() || amounts()), 6352, s);
  Rule(chk(1338) && testsAnswered() && amounts(), 6353, s);
  Rule(chk(1337) && !testsAnswered() && allEmpty({131, 157, 261, 264}), 6354, s);
  // A positive voluntary-agreement amount asks for the P2 description of the main business (274).
  Rule(pos(131) && empty(274), 6586, s);
}

// --- P2 to P6 ------------------------------------------------------------------------

constexpr std::initializer_list<int> kIncomeFields = {285, 286, 288, 289, 593, 594, 291, 293, 296, 297};

void BusinessDetails() {
  constexpr int s = kBusiness;
  // Any P8 income amount counts as having a business. It asks for the number of activities, the
  // name and the address line, and without one the name and address must stay empty.
  const auto income = [] { return anyFilled(kIncomeFields); };
  constexpr std::string_view description = "Item P2 - Description of main business";
  constexpr std::string_view industry = "Item P2 - Industry code";
  constexpr std::string_view activities = "Item P3 - No. of business activities";
  constexpr std::string_view status = "Item P4 - Status of buisness";
  constexpr std::string_view name = "Item P5 - Business name";
  constexpr std::string_view abn = "Item P5 - Business ABN";
  Rule(FieldTooLong(274, 54), 5107, s, description);
  Rule(BadTextChars(str(274)), 5109, s, description);
  Rule(FieldTooLong(984, 5), 5107, s, industry);
  Rule(filled(984) && !IsAllDigits(text(984)), 5141, s, industry);
  Rule(count(381) > 99, 5107, s, activities);
  // The number of business activities must lie from 1 to 99. Values above 99 also fail the size
  // check on the line before, so they give both messages.
  Rule(filled(381) && (count(381) < 1 || count(381) > 99), {5133, 15417}, s, activities);
  Rule(filled(381) && !IsAllDigits(text(381)), 5141, s, activities);
  Rule(income() && empty(381), 5225, s);
  Rule(FieldTooLong(393, 1), 5107, s, "Item P4 - Status of business");
  // A status of 3 fails this test and also the one below, so it shows both the range message and
  // the fallback line.
  Rule(filled(393) && count(393) != 1 && count(393) != 2, {5133, 15121}, s, status);
  Rule(filled(393) && !IsAllDigits(text(393)), 5141, s, status);
  // A status of 3 has no message text of its own: the list shows the
  // catalogue's fallback line for it.
  Rule(count(393) == 3, Msg(9999).WithHelp(1301), s);
  // The status lines use two spellings of the label: the size check passes its own literal, while
  // the later rules use `status`.
  Rule(FieldTooLong(278, 38), 5107, s, name);
  Rule(FieldTooLong(382, 11, true), 5107, s, abn);
  Rule(BadFreeTextChars(str(278)), 5139, s, name);
  // An ABN is typed in groups of digits; the blanks are no part of it.
  Rule(NonDigitText(382), 5141, s, abn);
  // Business income needs both the business name (278) and the first address line (279). The next
  // rule raises 5232 for a name or address with no income.
  Rule(income() && anyEmpty({278, 279}), 5231, s);
  Rule(anyFilled({278, 279}) && !income(), 5232, s);
  Rule(HasSpaceHyphenSpace(str(278)), 5269, s, name);
}

void BusinessAddress() {
  // The trailing 0 and AddressKind::Other are passed as they stand. The same detail text is used
  // for most of the address messages.
  const AddressBlock address{AddressKind::Other,
                             kBusiness,
                             "Item P6 - Business address",
                             "Item P6 - Business address",
                             "Item P6 - Business Address State",
                             "Item P6 - Business Address Postcode",
                             "Item P6 - Business address",
                             0};
  // The five business address tags are copied into the slots that the shared checks read through
  // kAddressLine1, kAddressSuburb and the rest. For that reason the copy runs before every check
  // below.
  CopyAddressForChecks({279, 280, 281, 282, 283, 0});
  CheckAddressSizes(address);
  CheckAddressStatePostcode(address);
  CheckAddressChars(address);
  // The business address is always in Australia: it has no country.
  Rule(SuburbDigitCheck(kNoCountryTag, kAddressSuburb), 5343, kBusiness, address.addressDetail);
  Rule(SuburbStateCheck(kNoCountryTag, kAddressSuburb), 5344, kBusiness, address.addressDetail);
  Rule(PartlyFilled4(kAddressLine1, kAddressSuburb, kAddressState, kAddressPostcode), 5352, kBusiness,
       address.addressDetail);
  Rule(BadCareOfLine1(kAddressLine1), 6065, kBusiness, address.addressDetail);
}

// --- P8 ------------------------------------------------------------------------------

void IncomeAndExpenses() {
  constexpr int s = kBusiness;
  // The static array is built on the first call and reused afterwards. The loop below changes only
  // copies of it.
  static const std::array kLines{
      DollarLine(285, "P8 - PP - Gross payments where ABN not quoted"),
      DollarLine(286, "P8 - NPP - Gross payments where ABN not quoted"),
      DollarLine(288, "P8 - PP - Gross payments voluntary agreement"),
      DollarLine(289, "P8 - Non PP - Gross payments voluntary agreement"),
      DollarLine(593, "P8 - PP - Gross payments labour hire or other specified payments"),
      DollarLine(594, "P8 - Non PP - Gross payments labour hire or other specified payments"),
      DollarLine(291, "P8 - Assessable PP government industry payments"),
      DollarLine(293, "P8 - Assessable Non-PP government industry payments"),
      TextLine(292, 1, "P8 - Assessable PP government industry payments action code"),
      TextLine(294, 1, "P8 - Assessable Non-PP government industry payments action code"),
      LossLine(296, "P8 - Other PP business income"),
      LossLine(297, "P8 - Other Non-PP business income"),
      DollarLine(304, "P8 - Opening stock"),
      DollarLine(307, "P8 - Purchases and other costs"),
      DollarLine(310, "P8 - Closing stock"),
      TextLine(311, 1, "P8 - Closing stock action code"),
      DollarLine(317, "P8 - Contractor, sub-contractor & commission expenses"),
      DollarLine(320, "P8 - Superannuation expenses"),
      DollarLine(323, "P8 - Bad debts"),
      DollarLine(326, "P8 - Lease expenses"),
      DollarLine(329, "P8 - Rent expenses"),
      DollarLine(332, "P8 - Interest expenses within Australia"),
      DollarLine(335, "P8 - Interest expenses overseas"),
      DollarLine(338, "P8 - Depreciation expenses"),
      DollarLine(341, "P8 - Motor vehicle expenses"),
      TextLine(342, 1, "P8 - Motor vehicle expenses action code"),
      DollarLine(345, "P8 - Repairs and maintenance"),
      DollarLine(348, "P8 - All other expenses"),
      LossLine(349, "P8 - Total PP business expenses"),
      LossLine(350, "P8 - Total Non-PP business expenses"),
      DollarLine(354, "P8 - Drought investment allowance"),
      DollarLine(357, "P8 - Deduction for environmental protection expenses"),
      DollarLine(1232, "P8 - Section 40-880 deduction"),
      DollarLine(1235, "P8 - Business deduction for project pool"),
      DollarLine(360,
                 "P8 - Landcare operations and business deduction for decline in value of water facility"),
      LossLine(363, "P8 - Income reconciliation adjustments"),
      LossLine(376, "P8 - Expense reconciliation adjustments"),
      LossLine(1236, "P8 - Net PP income or loss from business this year"),
      LossLine(1237, "P8 - Net Non PP income or loss from business this year"),
      DollarLine(1239, "P8 - PP Deferred non-commercial losses from prior year"),
      DollarLine(1240, "P8 - Non-PP Deferred non-commercial losses from prior year "),
  };
  for (const FieldLine& line : kLines) CheckFieldSize(s, line);
  // Each line is copied so that the label of 1237 can be changed for the format messages alone.
  // Its size message keeps the label from the array.
  for (FieldLine line : kLines) {
    if (line.tag == 1237) line.label = "P8 - Net NPP income or loss from business this year";
    CheckFieldFormat(s, line);
  }

  // The action codes explain themselves on one general help page.
  Rule(filled(292) && c1(292) != 'D', Msg(5133, 15338).WithHelp(323), s,
       "P8 - Assessable PP government industry payments action code");
  Rule(filled(294) && c1(294) != 'D', Msg(5133, 15338).WithHelp(323), s,
       "P8 - Assessable NPP government industry payments action code");
  Rule(filled(311) && !oneOf(c1(311), "CMR"), Msg(5133, 15340).WithHelp(323), s,
       "P8 - Closing stock action code");
  Rule(filled(342) && !oneOf(c1(342), "BNOST"), Msg(5133, 15342).WithHelp(323), s,
       "P8 - Motor vehicle expenses action code");
  Rule(differ(BusinessNetSum(), v(1236) + v(1237)), 5253, s);
  Rule(pos(314) && raw(351) < raw(367), 5285, s);
  Rule(filled(342) && nmb(341), 5391, s);
  Rule(pos(341) && empty(342), 5392, s);
  Rule(filled(311) && nmb(310), 5393, s);
  Rule(pos(310) && empty(311), 5394, s);
  Rule(filled(292) && nmb(291), 5426, s);
  Rule(filled(294) && nmb(293), 5427, s);
  // Cost of sales is opening stock plus purchases less closing stock, and the expense lines are
  // added to it. For example, 1,000 + 5,000 − 2,000 + 3,000 of other expenses gives 7,000, which
  // must equal 349 + 350 or 5526 fires.
  const long double expenses =
      (v(304) + v(307) - v(310)) + sumn({317, 320, 323, 326, 329, 332, 335, 338, 341, 345, 348});
  Rule(differ(expenses, v(349) + v(350)), 5526, s);
  // The PSI summary list is rebuilt before rule 6142 checks whether list 600 has lines. This
  // rebuild needs to stay ahead of that rule.
  RebuildPsiSummaryList();
  // The summaries' sources are no reason of the rule that reads the list.
  reasons::StartAfresh();
  Rule(sumn({285, 286, 288, 289, 593, 594}) > 0.0L && NoLines(600), 6142, s);
  // With no STS election answer (1082) and no capital allowance schedule, large depreciation or
  // project-pool deductions raise reminders on the schedule screen rather than on the business
  // screen.
  const auto noSchedule = [] { return empty(1082) && !CapitalAllowanceSchedule(); };
  Rule(raw(338) > 999.0L && noSchedule(), 6548, kScheduleReminder);
  Rule(raw(1235) > 1000.0L && noSchedule(), 6551, kScheduleReminder);
}

// --- P9 ------------------------------------------------------------------------------

// One business loss activity: description, partnership or sole trader, type
// of loss, deferred loss, net loss.
struct LossActivity {
  // The activity's digit, which is written into each of its labels.
  char number;
  int description, kind, type, deferred, netLoss;
};
// The tag sets of the three activities, in screen order. The messages of the rules below use
// numbers counted by this order.
constexpr std::array<LossActivity, 3> kActivities{{
    {'1', 227, 228, 229, 230, 1339},
    {'2', 233, 234, 235, 236, 1340},
    {'3', 239, 240, 241, 242, 1341},
}};

// For example, ("P9 - Activity ", '2', " - Type of Loss") gives "P9 - Activity 2 - Type of Loss".
std::string Numbered(std::string_view before, char number, std::string_view after) {
  return std::string(before) + number + std::string(after);
}

void LossActivityFormats() {
  constexpr int s = 2701;
  std::vector<std::pair<FieldLine, std::string>> lines;
  for (const LossActivity& a : kActivities) {
    const auto label = [&](std::string_view after) {
      return Numbered("P9 - Business loss activity ", a.number, after);
    };
    // The lines are built with empty labels. Each one is paired with its full label, which is a
    // string made at run time.
    lines.push_back({TextLine(a.description, 36, {}), label(" - Description of activity")});
    lines.push_back({TextLine(a.kind, 1, {}), label(" - Partnership or sole trader ")});
    lines.push_back({DigitLine(a.type, 1, {}), label(" - Type of Loss")});
    // The deferred loss uses the shorter "P9 - Activity" prefix rather than the one that `label`
    // builds.
    lines.push_back(
        {DollarLine(a.deferred, {}),
         Numbered("P9 - Activity ", a.number, " - Deferred non-commercial loss from prior year")});
    lines.push_back({DollarLine(a.netLoss, {}), label(" - Net loss amount")});
  }
  // Labels are attached only after the vector has stopped growing, so the strings they are taken
  // from no longer move.
  for (auto& [line, label] : lines) line.label = label;
  for (const auto& entry : lines) CheckFieldSize(s, entry.first);
  for (const auto& entry : lines) CheckFieldFormat(s, entry.first);
}

void LossActivities() {
  constexpr int s = 2701;
  LossActivityFormats();
  for (const LossActivity& a : kActivities)
    Rule(filled(a.kind) && !oneOf(c1(a.kind), "PS"), {5133, 15122}, s,
         Numbered("P9 - Activity ", a.number, " - Partnership/Soletrader Code"));
  for (const LossActivity& a : kActivities)
    Rule(filled(a.type) && !oneOf(c1(a.type), "012345678"), {5133, 15123}, s,
         Numbered("P9 - Activity ", a.number, " - Type of Loss"));
  // A loss at 163, 164 or 387 asks for the description of the first activity.
  Rule((raw(163) < 0.0L || raw(164) < 0.0L || raw(387) < 0.0L) && empty(227), 6158, s);
  // The activities must be filled in order: the second needs the first, and the third needs the
  // second.
  Rule((filled(233) && empty(227)) || (filled(239) && empty(233)), 6366, s);
  Rule((raw(146) < 0.0L || raw(151) < 0.0L) && empty(227), 6369, s);
  // Each activity has its own message. An activity that is only partly given raises 6425, 6426 or
  // 6427.
  for (size_t i = 0; i < kActivities.size(); ++i) {
    const LossActivity& a = kActivities[i];
    const bool some = anyFilled({a.description, a.kind, a.type, a.netLoss});
    Rule(some && anyEmpty({a.description, a.kind, a.type, a.netLoss}), 6425 + static_cast<int>(i), s);
  }
  // The sum 163 + 164 + 349 + 350 is read again by each activity's rule.
  const auto smallBusiness = [] { return sumn({163, 164, 349, 350}); };
  for (size_t i = 0; i < kActivities.size(); ++i) {
    const LossActivity& a = kActivities[i];
    // This rule targets a sole trader ("S") with loss type 1, no business status and a sum under
    // 20,000. It raises 6517 to 6519 by activity.
    Rule(str(a.kind) == "S" && str(a.type) == "1" && empty(393) && smallBusiness() < 20000.0L,
         6517 + static_cast<int>(i), s);
  }
  for (size_t i = 0; i < kActivities.size(); ++i) {
    const LossActivity& a = kActivities[i];
    // For type 7, the rule takes 96 plus the net loss less 174. For example, 35,000 + 8,000 −
    // 2,000 = 41,000 exceeds 40,000 and raises 6520 for the first activity.
    Rule(str(a.type) == "7" && v(96) + v(a.netLoss) - v(174) > 40000.0L, 6520 + static_cast<int>(i), s);
  }
  for (size_t i = 0; i < kActivities.size(); ++i) {
    const LossActivity& a = kActivities[i];
    // Type 0 is allowed only for a partnership ("P"); otherwise 6523 to 6525 fire.
    Rule(str(a.type) == "0" && str(a.kind) != "P", 6523 + static_cast<int>(i), s);
  }
}

// --- P10 to P18 ------------------------------------------------------------------------

void DepreciationAndOtherItems() {
  constexpr int s = kBusiness;
  constexpr std::string_view hours = "Business - Hours taken to prepare and complete this form";
  static const std::array kLines{
      DollarLine(
          1342,
          "P10 - Simplified Tax System (STS) depreciation low cost assets   deduction (less than $1000)"),
      DollarLine(
          1343,
          "P10 - Simplified Tax System (STS) depreciation general pool assets  deduction (less than 25 "
          "years)"),
      DollarLine(
          1344,
          "P10 - Simplified Tax System (STS) depreciation long life pool assets  deduction (25 years or "
          "more)"),
      DollarLine(365, "P11 - Trade debtors"),
      DollarLine(366, "P12 - Trade creditors"),
      DollarLine(367, "P13 - Total salary and wage expenses"),
      TextLine(368, 1, "P13 - Total salary and wage expenses code"),
      DollarLine(369, "P14 - Payments to associated persons"),
      DollarLine(1345, "P15 - Intangible depreciating assets first deducted"),
      DollarLine(370, "P16 - Other depreciating assets first deducted"),
      DollarLine(1346, "P17 - Termination value of intangible depreciating assets"),
      DollarLine(371, "P18 - Termination value of other depreciating assets"),
  };
  // The size checks of the lines come first, then the size of the hours, then the format checks of
  // the lines.
  for (const FieldLine& line : kLines) CheckFieldSize(s, line);
  Rule(count(377) > 999, 5107, s, hours);
  // As in P8, a copy carries a changed label for 1346, so its size message keeps the array's
  // label.
  for (FieldLine line : kLines) {
    if (line.tag == 1346) line.label = "P17 - Termination value of intangible depreciating assets ";
    CheckFieldFormat(s, line);
  }
  Rule(filled(377) && !IsAllDigits(text(377)), 5141, s, hours);

  // Electing STS conflicts with a capital allowance schedule being present.
  Rule(text(1082) == "Y" && CapitalAllowanceSchedule(), 6567, s);
  // STS depreciation amounts at P10 need the STS election answer.
  Rule(empty(1082) && anyPos({1342, 1343, 1344}), 6570, s);
  Rule(filled(368) && !oneOf(c1(368), "ABCO"), {5133, 15345}, s, "P13 - Code");
  Rule(pos(367) && empty(368), 5389, s);
  Rule(filled(368) && nmb(367), 5390, s);
  // Assets first deducted above 5,000 raise the schedule reminder when there is neither an
  // election answer nor a schedule.
  Rule((raw(1345) > 5000.0L || raw(370) > 5000.0L) && empty(1082) && !CapitalAllowanceSchedule(), 6550,
       kScheduleReminder);
  // The hours must lie from 1 to 999. Any value over 999 also fails the earlier size rule.
  Rule(filled(377) && (count(377) < 1 || count(377) > 999), {5133, 15416}, s, "Business - Hours Taken");
}

// --- consent to pay a family benefit debt ------------------------------------------------

void BenefitDebtConsent() {
  constexpr int s = 227;
  struct Name {
    int tag;
    int width;
    std::string_view label;
  };
  static constexpr std::array<Name, 4> kNames{{
      {249, 10, "FTB consent - Spouse's Customer Reference Number"},
      {252, 30, "FTB consent - Spouse's family name"},
      {253, 15, "FTB consent - Spouse's first name"},
      {254, 30, "FTB consent - Spouse's other names"},
  }};
  // Every name's lengths are checked before any of its characters.
  for (const Name& n : kNames) Rule(FieldTooLong(n.tag, n.width), 5107, s, n.label);
  for (const Name& n : kNames) Rule(BadNameChars(str(n.tag)), 5114, s, n.label);
  // The consent counts as started on any of the reference number, the family name, 256 or either
  // box. From then on, the reference number, a box, the family name and 256 are all required. The
  // first name and other names are never required.
  const bool started = anyFilled({249, 252, 256}) || anyChk({250, 251});
  Rule(started && (empty(249) || neither(250, 251) || empty(252) || empty(256)), 6349, s);
}

// --- capital allowance schedule --------------------------------------------------------------

struct ScheduleLabel {
  int tag;
  std::string_view partAndLabel;  // "A - A"
};
// Twenty-four amount tags share the twelve-digit limit and the dollar format check. Tags 736 and
// 737 are checked on their own below.
constexpr std::array<ScheduleLabel, 24> kScheduleAmounts{{
    {711, "A - A"}, {712, "A - B"}, {713, "A - C"}, {716, "A - E"}, {717, "A - F"}, {718, "B - G"},
    {719, "B - H"}, {720, "B - I"}, {721, "B - J"}, {722, "B - K"}, {734, "B - L"}, {727, "B - M"},
    {728, "B - N"}, {735, "B - O"}, {729, "B - P"}, {732, "B - S"}, {733, "B - T"}, {738, "C - V"},
    {739, "C - W"}, {740, "C - X"}, {741, "C - Y"}, {742, "C - Z"}, {743, "D - A"}, {744, "D - B"},
}};

std::string ScheduleDetail(std::string_view partAndLabel) {
  return "Capital allowance schedule - Part " + std::string(partAndLabel);
}

void ScheduleLine() {
  constexpr int s = kScheduleReminder;
  for (const ScheduleLabel& f : kScheduleAmounts)
    Rule(raw(f.tag) > 999999999999.0L, 5107, s, [&] { return ScheduleDetail(f.partAndLabel); });
  // Tag 737 is limited to seven digits and must be all digits. It has no dollar format check.
  Rule(raw(737) > 9999999.0L, 5107, s, ScheduleDetail("C - U"));
  for (const ScheduleLabel& f : kScheduleAmounts)
    Rule(BadDollarText(text(f.tag)), 5121, s, [&] { return ScheduleDetail(f.partAndLabel); });
  Rule(BadDollarText(text(736)), 5121, s, ScheduleDetail("B - Q"));
  Rule(filled(737) && !IsAllDigits(text(737)), 5141, s, ScheduleDetail("C - U"));

  Rule(neither(731, 730), 5115, s, ScheduleDetail("B - R - Did you recalculate effective life "));
  // Each of the boxes 715 and 731 needs its pair of amounts to be given and to total more than
  // half a cent. Each of 714 and 730 needs its pair to be empty.
  Rule(chk(715) && (v(716) + v(717) <= 0.005L || allEmpty({716, 717})), 6031, s);
  Rule(chk(714) && anyFilled({716, 717}), 6032, s);
  Rule(chk(731) && (v(732) + v(733) <= 0.005L || allEmpty({732, 733})), 6033, s);
  Rule(chk(730) && anyFilled({732, 733}), 6034, s);
  // Any positive amount at 711, 712 or 713 asks for one of the answers 714 or 715, and either
  // answer asks for at least one of those amounts.
  Rule(anyPos({711, 712, 713}) && neither(714, 715), 6129, s);
  Rule(anyChk({714, 715}) && allEmpty({711, 712, 713}), 6130, s);
  // The amount at 716 may not exceed 711 + 712, 717 may not exceed 713, and 727 may not exceed 711
  // + 713.
  Rule(raw(716) > raw(711) + raw(712), 6131, s);
  Rule(raw(713) < raw(717), 6132, s);
  Rule(raw(727) > raw(711) + raw(713), 6138, s);
}

// A pool shared between primary and non-primary production is shared in
// full: its two percentages add up to 100, as the pool screens insist.
bool SharesNot100(int primary, int nonPrimary) { return Round(v(primary) + v(nonPrimary)) != 100.0L; }

void PoolShareRules() {
  constexpr std::string_view kDetail = "PP % + NPP % must add up to 100";
  // The rule runs once for each low-value pool worksheet. It is checked only where the pool is
  // marked as apportioned.
  ForEachWorksheet(pool::kKind, [&](int) {
    Rule(chk(pool::kApportioned) && SharesNot100(pool::kPrimaryPercent, pool::kNonPrimaryPercent), 5133, 2626,
         std::string("Low-value pool - ").append(kDetail));
  });
  // Each STS pool has its own screen for the message: write-off on 2618, general on 2619 and long
  // life on 2620.
  const std::pair<const sts::Pool*, int> stsPools[] = {
      {&sts::kWriteOff, 2618}, {&sts::kGeneral, 2619}, {&sts::kLongLife, 2620}};
  ForEachWorksheet(sts::kKind, [&](int) {
    for (const auto& [pool, screen] : stsPools) {
      // A pool's shares are tested only when its asset table exists and has rows. A missing table
      // counts as empty.
      const TextList* assets = GetFieldLst(pool->table);
      Rule(assets && !assets->empty() && SharesNot100(pool->primaryPercent, pool->nonPrimaryPercent), 5133,
           screen, std::string("STS pool - ").append(kDetail));
    }
  });
}

}  // namespace

// Each group adds its own messages to the shared list. This order fixes the order of the messages.
void ValidateBusiness() {
  SimplifiedTaxSystem();
  PersonalServicesTests();
  BusinessDetails();
  BusinessAddress();
  IncomeAndExpenses();
  LossActivities();
  DepreciationAndOtherItems();
  PoolShareRules();
  BenefitDebtConsent();
}

void ValidateCapitalAllowances() {
  // The schedule is read as the engine last built it: rebuilding it here
  // would change the return while checking it.
  if (!CapitalAllowanceSchedule()) return;
  // More than one schedule worksheet raises 6409 once. The loop below then checks the lines of
  // every worksheet.
  Rule(LastWorksheetNumber(kCapitalAllowanceKind) > 1, 6409, kScheduleReminder);
  // ScheduleLine runs once for each worksheet number of kind 13.
  ForEachWorksheet(kCapitalAllowanceKind, [](int) { ScheduleLine(); });
}

}  // namespace qelt
