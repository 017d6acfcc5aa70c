// Project pools: the D6 deduction (section 41) and the business's primary
// and non-primary production pools (item 14), one worksheet a project. The
// pool's figures are the engine's (calc/ProjectPool.h); the screens take the
// project's answers and go back where the pool was opened from.

#include <algorithm>
#include <string>
#include <vector>

#include "calc/ProjectPool.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/business/BusinessFlow.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/ScratchGuard.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr int kDeductionHelp = 18;
constexpr int kBusinessHelp = 151;
constexpr int kPrimaryQuestion = 2634;
constexpr int kNonPrimaryQuestion = 2639;

// The pool a screen edits follows from where it is shown: the D6 section,
// or the primary or non-primary production screens of item 14.
int ProjectKind() {
  const int number = CurrentScreenNumber();
  if (number / 100 != kPrimaryQuestion / 100) return project::kDeductionKind;
  return number < kNonPrimaryQuestion ? project::kPrimaryKind : project::kNonPrimaryKind;
}

constexpr const char* kPrimaryCaption = "14 - Income - Business PP Deduction for project pool";
constexpr const char* kNonPrimaryCaption = "14 - Income - Business NPP Deduction for project pool";

// The caption and help of a pool screen at each of its three numbers
// (`first` is its number in the primary production run): item 14's in the
// business, D6's (the catalogue's) as a deduction.
std::vector<ShownAt> PoolNumbers(int first) {
  const int offset = first - (kPrimaryQuestion + 1);
  return {{.number = first, .caption = kPrimaryCaption, .helpContext = kBusinessHelp},
          {.number = kNonPrimaryQuestion + 1 + offset,
           .caption = kNonPrimaryCaption,
           .helpContext = kBusinessHelp},
          {.number = 4102 + offset, .helpContext = kDeductionHelp}};
}

// The project the screens are on, kept from one screen to the next; past
// the last one it is a new project.
int& CurrentProject() {
  static int number = 1;
  return number;
}

void OpenProjects() {
  const int kind = ProjectKind();
  const int number = std::max(CurrentProject(), 1);
  if (number > LastWorksheetNumber(kind))
    OpenWorksheetKind(kind);
  else
    OpenWorksheetKind(kind, number);
}

// A project chosen from the list beside the screen is the one to go on with.
void KeepProject() {
  if (WorksheetNumber() > 0) CurrentProject() = WorksheetNumber();
}

// The capital expenditure question of item 14's project pools.
class TQUCA_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQUCA_01";
  TQUCA_01() : TQuestionScreen(kName, kBusinessHelp) {
    ShowsAt({{.number = kPrimaryQuestion, .caption = kPrimaryCaption},
             {.number = kNonPrimaryQuestion, .caption = kNonPrimaryCaption}});
    ScreenLayout layout(*this);
    layout.Heading("Did the business spend capital on a project it carries on?");
    layout.Text(
        {"Capital spent on a project carried on for a taxable purpose, that is not part of the cost "
         "of a depreciating asset, goes into a project pool and is written off over the project's "
         "life."});
    layout.HelpBox(
        {"<T1>Answer Yes<.> to enter each project. <T1>Answer No<.> to remove the projects entered "
         "before."});
  }

 protected:
  void OnYes() override {
    StartProjects();
    GoForward();
  }
  void OnNo() override {
    const int kind = ProjectKind();
    // Declining the warning keeps the projects and their answers alike.
    if (!DeleteItemData({WorksheetListTag(kind)}, true)) return;
    WipeScratchTags();
    RecalculateAllTotals();
    ReturnFromSubflow(Interview().subflowReturn);
  }
};

// One project: its name, dates, last year's closing pool value and this
// year's spending.
class TQPPD_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQPPD_02";
  TQPPD_02() : TEntryScreen(kName, kDeductionHelp) {
    using namespace project;
    ShowsAt(PoolNumbers(2635));
    ScreenLayout layout(*this);
    layout.Heading("Your project");
    layout.TextEdit("Name of the project", project::kName, 38, 280);
    layout.Date("Date the project started", kStart);
    layout.Date("Date the project is expected to end", kEnd);
    life_ = &layout.Label("");
    layout.Amount("Pool value at 30/06/2001", kOpeningValue);
    // clang-format off
    layout.Table(kSpending, {
        {.title = "Capital spent this year", .length = 30, .width = 280},
        {.title = "Date", .kind = ColumnKind::Date, .length = 10, .width = 100},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 120},
        {.title = "Kept", .length = 10, .hidden = true},
        {.title = "Kept", .length = 10, .hidden = true},
    }, 5);
    // clang-format on
    layout.HelpBox(
        {"The project's life runs from its start to its expected end. A project that ends by "
         "30/06/2002 has what is left of its pool deducted this year."});
  }

  void ChildFormCreate() override { OpenProjects(); }

 protected:
  void Shown() override { ShowLife(); }
  void OnNext() override {
    KeepProject();
    ShowLife();
    GoForward();
  }

 private:
  void ShowLife() {
    const ProjectFigures f = WorkOutProjectInScratch();
    life_->SetText(f.lifeYears > 0.0L ? "Project life: " + LifeText(f.lifeYears) + " years" : "");
  }
  // Years with at most two decimals, and none that are zero.
  static std::string LifeText(long double years) {
    std::string text = FormatCents(years);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
  }
  ScreenControl* life_ = nullptr;
};

// What the project brought back, and the part carried on for a taxable purpose.
class TQPPD_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQPPD_03";
  TQPPD_03() : TEntryScreen(kName, kDeductionHelp) {
    using namespace project;
    ShowsAt(PoolNumbers(2636));
    ScreenLayout layout(*this);
    layout.Heading("Recoupments and proceeds");
    percent_ = &layout.Amount("Part of the project for a taxable purpose (%)", kTaxablePercent, 3);
    layout.Amount("Capital spending recouped this year", kRecoupments);
    layout.Amount("Proceeds of selling or ending the project", kProceeds);
    layout.HelpBox({"Recoupments and proceeds are assessable income."});
  }

  void ChildFormCreate() override { OpenProjects(); }

 protected:
  bool MayLeave() override {
    if (FieldEmpty(project::kTaxablePercent)) {
      Refuse("You must enter the proportion of this project that was used for taxable purposes.", percent_);
      return false;
    }
    return true;
  }
  void OnNext() override {
    KeepProject();
    // The worksheet is saved with its figures when the screen is left.
    WorkOutProjectInScratch();
    GoForward();
  }

 private:
  ScreenControl* percent_ = nullptr;
};

class TQPPD_03a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQPPD_03a";
  TQPPD_03a() : TQuestionScreen(kName, kDeductionHelp) {
    ShowsAt(PoolNumbers(2637));
    ScreenLayout layout(*this);
    layout.Heading("Do you have another project to enter?");
    layout.Text({"Answer Yes to enter the next project on a new worksheet."});
    layout.HelpBox({"Your projects are listed beside the screen; choose one there to change it."});
  }

 protected:
  void OnYes() override {
    CurrentProject() = LastWorksheetNumber(ProjectKind()) + 1;
    GoForward(-2);
  }
  void OnNo() override {
    RecalculateAllTotals();
    if (LastWorksheetNumber(ProjectKind()) >= 2) {
      GoForward();
      return;
    }
    ReturnFromSubflow(Interview().subflowReturn);
  }
};

// The projects side by side: each one's deduction and closing pool value.
class TQPPD_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQPPD_04";
  TQPPD_04() : TEntryScreen(kName, kDeductionHelp) {
    ShowsAt(PoolNumbers(2638));
    ScreenLayout layout(*this);
    layout.Heading("Your project pools");
    summary_ = &layout.Text({""}, 200);
  }

 protected:
  void Shown() override {
    std::vector<std::string> lines = {"<X0>Project<X300>Deduction<X430>Closing value"};
    const int kind = ProjectKind();
    ScratchGuard keep;
    for (int w = 1; w <= LastWorksheetNumber(kind); ++w) {
      PeekWorksheet(kind, w);
      const ProjectFigures f = WorkOutProjectInScratch();
      lines.push_back("<X0>" + GetFieldStr(project::kName) + "<X300>$" + FormatWhole(f.deduction) +
                      "<X430>$" + FormatWhole(f.closingValue));
    }
    summary_->SetLabelLines(lines);
  }
  void OnNext() override { ReturnFromSubflow(Interview().subflowReturn); }

 private:
  ScreenControl* summary_ = nullptr;
};

}  // namespace

void StartProjects() { CurrentProject() = 1; }

std::vector<ScreenClass> BusinessProjectPoolScreens() {
  return ScreenClasses<TQUCA_01, TQPPD_02, TQPPD_03, TQPPD_03a, TQPPD_04>();
}

}  // namespace qelt
