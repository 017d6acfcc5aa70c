// D4: work-related self-education expenses. The user chooses the
// categories of expense, fills a table for each, and gives the reason for
// the course; the engine works out the claim, less the part of the first
// $250 that is not deductible.

#include <array>

#include "calc/DeductionFigures.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 264;
// The table of category c is screen kFirstCategoryScreen + c - 1, so categories 1 to 5 use screens
// 3903 to 3907. The reason screen, 3908, follows straight after them.
constexpr int kFirstCategoryScreen = 3903;
constexpr int kReasonScreen = 3908;

// Entries are indexed by category - 1. The last entry is the category that CategoryTable builds
// without schedule columns.
constexpr std::array<const char*, kSelfEducationCategories> kCategoryNames = {
    "Course fees, books, stationery and travel",
    "Repairs to equipment used for the course",
    "Decline in value of equipment used for the course",
    "Other deductible expenses",
    "Expenses you cannot claim (such as child care and travel between home and work)",
};

// The categories chosen, kept while the program runs (a No to the item
// forgets them); a category that holds expenses counts as chosen.
std::array<bool, kSelfEducationCategories>& ChosenCategories() {
  // A function-local static, indexed by category - 1. It lives only in memory and is not a stored
  // field, so every flag starts false when the program starts.
  static std::array<bool, kSelfEducationCategories> chosen{};
  return chosen;
}

bool Chosen(int category) {
  // Categories are 1-based. Stored data makes a category count as chosen even when its flag is
  // false, so tables already filled still show ticked and are still visited.
  return ChosenCategories()[static_cast<size_t>(category - 1)] ||
         FieldNotEmpty(SelfEducationList(category)) || FieldNotEmpty(SelfEducationAmount(category));
}

// The table of the first chosen category after `category`, or the reason.
void GoToCategoryAfter(int category) {
  // Only categories above `category` are searched, so passing 0 finds the first chosen one. For
  // example, with categories 2 and 4 chosen: after 0 the user goes to 3904, after 2 to 3906, and
  // after 4, finding none, to 3908.
  for (int c = category + 1; c <= kSelfEducationCategories; ++c)
    if (Chosen(c)) {
      GoToScreen(kFirstCategoryScreen + c - 1);
      return;
    }
  GoToScreen(kReasonScreen);
}

class TQ24_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ24_01";
  TQ24_01() : DeductionQuestion(kName, kHelp) {
    clearOnNo = {kSelfEducationClaim,       kSelfEducationReason,      kSelfEducationCourse,
                 kSelfEducationInstitution, kSelfEducationExpenseRows, kSelfEducationReduction};
    // Ten further tags, 564 to 573 inclusive, are added to the list.
    for (int tag = 564; tag <= 573; ++tag) clearOnNo.push_back(tag);
    ScreenLayout layout(*this);
    layout.Heading("Did you have work-related self-education expenses?");
    LinkOccupationSummary(layout.Text(
        {"You can claim the costs of a course at a school, college, university or other place of "
         "education when it keeps up or improves the skills you use in your current work, or is likely "
         "to increase your income from it.",
         "", kOccupationSummaryLine}));
    layout.HelpBox(
        {"<T1>Answer No<.> if you have no self-education expenses. Any entered before are then "
         "removed."});
  }

 protected:
  void OnNo() override {
    // The chosen flags are not fields, so clearOnNo cannot reach them. They are reset here, before
    // the base class handles the No.
    ChosenCategories() = {};
    DeductionQuestion::OnNo();
  }
};

class TQ24_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ24_04";
  TQ24_04() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Which kinds of self-education expense did you have?");
    layout.TextEdit("Name of the course", kSelfEducationCourse, 20, 220);
    layout.TextEdit("Where you studied", kSelfEducationInstitution, 20, 220);
    layout.Text({"Tick each kind; Qelt then asks for the expenses of each in turn."});
    // Box i belongs to category i + 1.
    for (size_t i = 0; i < kCategoryNames.size(); ++i) categories_[i] = &layout.Check(kCategoryNames[i], 0);
    layout.HelpBox(
        {"The first $250 of self-education expenses cannot be claimed. Expenses you cannot "
         "claim otherwise (the last kind) count towards that $250, so enter them too."});
  }

 protected:
  void Shown() override {
    // Boxes are ticked from Chosen, so a category with stored data shows ticked even when its flag
    // is false.
    for (int c = 1; c <= kSelfEducationCategories; ++c)
      categories_[static_cast<size_t>(c - 1)]->SetChecked(Chosen(c));
  }
  void OnNext() override {
    ClearField(kSelfEducationClaim);
    bool any = false;
    for (int c = 1; c <= kSelfEducationCategories; ++c) {
      const bool chosen = categories_[static_cast<size_t>(c - 1)]->Checked();
      // The flag follows the box, so later calls to Chosen see the user's choice.
      ChosenCategories()[static_cast<size_t>(c - 1)] = chosen;
      any = any || chosen;
      // Unticking also empties the category's table and amount. Without that, Chosen would still
      // see the stored data and keep sending the user to that table.
      if (!chosen) {
        ClearField(SelfEducationList(c));
        ClearField(SelfEducationAmount(c));
      }
    }
    RecalculateAllTotals();
    if (any) {
      // Starting from category 0 brings up the first chosen category's table next.
      GoToCategoryAfter(0);
    } else {
      // With no box ticked, the reason, expense rows and reduction are emptied too. Both the
      // tables and the reason screen are skipped.
      ClearField(kSelfEducationReason);
      ClearField(kSelfEducationExpenseRows);
      ClearField(kSelfEducationReduction);
      GoToNextSection();
    }
  }

 private:
  std::array<ScreenControl*, kSelfEducationCategories> categories_{};
};

// A claimed category's columns: the two every claim table has, then what
// the work-related expense schedule lodges for each row.
std::vector<Column> ScheduleColumns() {
  // With ClaimColumns' two columns first, the appended category, evidence codes and other evidence
  // columns land at indexes 2, 3 and 4.
  std::vector<Column> columns = ClaimColumns("Description of expense");
  columns[0].width = 170;
  columns[1].width = 90;
  // One upper-case letter, picked from five choices.
  columns.push_back({.title = "Category",
                     .length = 1,
                     .pickList = {"F - Course fees", "B - Books and stationery", "T - Travel",
                                  "C - Computers and other equipment", "O - Other"},
                     .textCase = TextCase::Upper,
                     .width = 64});
  // Up to four upper-case evidence code letters, from the list in the help box.
  columns.push_back({.title = "Evidence\rcodes", .length = 4, .textCase = TextCase::Upper, .width = 64});
  columns.push_back({.title = "Other\revidence", .length = 240, .width = 120});
  return columns;
}

// The table of one category.
class CategoryTable : public TEntryScreen {
 public:
  // category is 1-based, from 1 to kSelfEducationCategories. It picks both the heading and the
  // table field.
  CategoryTable(std::string_view className, int category)
      : TEntryScreen(className, kHelp), category_(category) {
    ScreenLayout layout(*this);
    layout.Heading(kCategoryNames[static_cast<size_t>(category - 1)]);
    // The last category, which cannot be claimed, gets only the plain claim columns and no help
    // box. It returns before the schedule table is built.
    if (category == kSelfEducationCategories) {
      layout.Text({"Enter one row for each expense of this kind."});
      RequireDescriptionFirst(
          layout.Table(SelfEducationList(category), ClaimColumns("Description of expense")));
      return;
    }
    layout.Text(
        {"Enter one row for each expense of this kind: the amount, the schedule's category and the "
         "evidence you hold (codes from the help). Describe other evidence when its code is O or T."});
    RequireDescriptionFirst(layout.Table(SelfEducationList(category), ScheduleColumns()));
    layout.HelpBox(
        {"Evidence codes: C credit card statement, D diary, I invoice, L letter, O other, R receipt, "
         "S statement, T other (described)."});
  }

 protected:
  void OnNext() override {
    // Each table recalculates, then hands on to the next chosen category's table, or to the reason
    // screen after the last one.
    RecalculateAllTotals();
    GoToCategoryAfter(category_);
  }

 private:
  // The 1-based category, kept so OnNext can find the next chosen category.
  int category_;
};

class TQ24_05 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ24_05";
  // TQ24_05 to TQ24_09 are categories 1 to 5, in the same order as kCategoryNames.
  TQ24_05() : CategoryTable(kName, 1) {}
};
class TQ24_06 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ24_06";
  TQ24_06() : CategoryTable(kName, 2) {}
};
class TQ24_07 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ24_07";
  TQ24_07() : CategoryTable(kName, 3) {}
};
class TQ24_08 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ24_08";
  TQ24_08() : CategoryTable(kName, 4) {}
};
class TQ24_09 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ24_09";
  TQ24_09() : CategoryTable(kName, 5) {}
};

struct Reason {
  const char* code;
  const char* caption;
};
// This order is the order of the check boxes in TQ24_03 and of the slots in reasons_.
constexpr std::array<Reason, 3> kReasons = {{
    {"K", "To keep up or improve the skills you need in your current work"},
    {"I", "Likely to increase your income from your current work"},
    {"O", "Other reason"},
}};

class TQ24_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ24_03";
  TQ24_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Why did you undertake the course?");
    std::vector<ScreenControl*> group;
    for (const Reason& r : kReasons) group.push_back(&layout.Check(r.caption, 0));
    MakeExclusive(group);
    for (size_t i = 0; i < group.size(); ++i) reasons_[i] = group[i];
    layout.HelpBox(
        {"A course that only helps you get a new job, or a job in a different kind of work, "
         "cannot be claimed."});
  }

 protected:
  void Shown() override {
    const std::string code = GetFieldStr(kSelfEducationReason);
    // An empty or unknown stored code ticks no box.
    for (size_t i = 0; i < kReasons.size(); ++i) reasons_[i]->SetChecked(code == kReasons[i].code);
  }
  void OnNext() override {
    // Unlike the clothing code there is no default: with no box ticked, an empty string is stored.
    std::string code;
    for (size_t i = 0; i < kReasons.size(); ++i)
      if (reasons_[i]->Checked()) code = kReasons[i].code;
    SetFieldStr(kSelfEducationReason, code);
    GoForward();
  }

 private:
  std::array<ScreenControl*, 3> reasons_{};
};

}  // namespace

std::vector<ScreenClass> DeductionsD04Screens() {
  // The reason screen, TQ24_03, is registered last, after the five category tables.
  return ScreenClasses<TQ24_01, TQ24_04, TQ24_05, TQ24_06, TQ24_07, TQ24_08, TQ24_09, TQ24_03>();
}

}  // namespace qelt
