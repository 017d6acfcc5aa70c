#pragma once
// What every interview screen is made of. A screen is mostly data: its
// caption, help topic, buttons, texts, bound controls, the fields its item
// clears on No and where it leads. The screen kinds below give the common
// behaviour; a screen class writes code only for what is unusual about it.
//
// The kinds also mend one thing for every screen: the bound controls are
// stored into their fields before a Next handler or a leave check runs, so
// both see what the user has just typed.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TChildForm.h"
#include "store/Text.h"

namespace qelt {

// --- where the interview goes next -------------------------------------------

void GoToScreen(int number);    // section := number / 100, screen := number mod 100
void GoForward(int steps = 1);  // screen + steps
void GoToNextSection();         // section + 1, screen 1
int CurrentScreenNumber();
// Yes and No answers show the new position through the frame's posted request.
void ShowPosition();

// --- the screen kinds ----------------------------------------------------------

inline constexpr TextColor kHelpBoxColor = 0x90FFFF;

// A class shown at several screen numbers (the same item asked for two
// children, a worksheet serving several items) takes at each number what
// differs there; anything left at its default stays the class's own.
struct ShownAt {
  int number = 0;
  std::string caption{};  // empty: the class's caption from the catalogue
  int helpContext = 0;
  int yesScreen = 0;  // where Yes, No and Next lead from this number
  int noScreen = 0;
  int nextScreen = 0;
};

class TInterviewScreen : public TChildForm {
 public:
  // `className` is the class's kName. The caption is the catalogue's for the
  // class; a screen that shows another says so by setting Caption itself.
  TInterviewScreen(std::string_view className, int helpContext);

  // Applies the number's ShownAt, installs the Next handler and leave check,
  // then calls Shown(). Final: a screen puts its show-time work into Shown().
  void ChildFormShow() final;

  // What differs at each number the class is shown at.
  void ShowsAt(std::vector<ShownAt> numbers) { shownAt_ = std::move(numbers); }
  // The entry for the number on display, or null.
  const ShownAt* Instance() const;

 protected:
  // After the frame loaded the bound controls.
  virtual void Shown() {}
  // Yes, No or Next (None: the form view asks before it takes over). The
  // bound controls are stored. Sets the position; staying means leaving it.
  virtual void Answered(PressedControl pressed) = 0;
  // Asked before the screen is left, never when going back; the controls
  // are stored. A refusal has shown its message and focused the control.
  virtual bool MayLeave() { return true; }
  // A ShownAt's targets, for the kinds that have them.
  virtual void TakeTargets(const ShownAt& /*at*/) {}

  // A plain message box (one OK button), then the control gets the focus.
  static void Refuse(const std::string& message, ScreenControl* focus = nullptr);
  // The control of this screen bound to `tag` (first one), or null.
  ScreenControl* ControlFor(int tag);

  // A figure the screen shows beside the answers, worked out by the engine:
  // `text` is asked again whenever the taxpayer changes a bound control (a
  // keystroke, a tick, a cell), after the answers are stored and the totals
  // recalculated, so the figure follows the typing.
  void ShowsFigure(ScreenControl& label, std::function<std::string()> text);
  // A label whose figures its tagged text asks for as it is painted
  // (OnScreenTag): painted again on every such change.
  void ShowsFigures(ScreenControl& label);
  // Stores the answers, recalculates and shows every figure again.
  void FollowTyping();
  // Between the recalculation and the figures shown: what the recalculation
  // does not reach (the worksheet being typed is not kept yet) is worked out here.
  virtual void WorkOutTyped() {}

 private:
  struct ShownFigure {
    ScreenControl* label;
    std::function<std::string()> text;
  };
  void ShowFigures();

  std::vector<ShownAt> shownAt_;
  std::vector<ShownFigure> figures_;
  bool followingTyping_ = false;
};

// A question answered with the frame's Yes or No.
class TQuestionScreen : public TInterviewScreen {
 public:
  TQuestionScreen(std::string_view className, int helpContext);

  // Cleared (asking first) when the answer is No.
  std::vector<int> clearOnNo;
  // Where the answers lead: 0 is the next screen for Yes and the next
  // section for No.
  int yesScreen = 0;
  int noScreen = 0;
  // A pair of check fields recording the answer (0: none).
  int yesField = 0;
  int noField = 0;

 protected:
  void Answered(PressedControl pressed) override;
  void TakeTargets(const ShownAt& at) override;
  virtual void OnYes();
  virtual void OnNo();
  // After the No answer's clearing; `cleared` tells whether the fields went.
  virtual void AfterClear(bool /*cleared*/) {}
  void RecordAnswer(bool yes);
};

// An entry form or an information screen moved on with Next.
class TEntryScreen : public TInterviewScreen {
 public:
  TEntryScreen(std::string_view className, int helpContext, int iconKind = kIconForm);

  // Where Next leads: 0 is the next screen.
  int nextScreen = 0;

 protected:
  void Answered(PressedControl pressed) override;
  void TakeTargets(const ShownAt& at) override;
  // Goes to nextScreen, or on; a screen holding a table recalculates first.
  virtual void OnNext();
  bool HoldsTable() const;
};

class TInfoScreen : public TEntryScreen {
 public:
  // Information screens show no icon of their own kind unless asked.
  TInfoScreen(std::string_view className, int helpContext, int iconKind = 0);
};

// --- building a screen ---------------------------------------------------------

// --- table columns ---------------------------------------------------------------

enum class TextCase { AsTyped, Upper, Lower };

// One column of a table, described by name so that a table reads as its
// list of columns does:
//   {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2,
//    .max = 99999999, .width = 140}
struct Column {
  std::string title{};  // "\r" starts another line of the title
  ColumnKind kind = ColumnKind::Text;
  int length =
      0;  // characters of a text, digits of an amount; business and tax file numbers and dates have their own
  int decimals = 0;        // amounts
  bool negatives = false;  // amounts below zero may be typed
  long long min = 0;       // amounts: checked against min and max when they differ
  long long max = 0;
  // A cell must begin as one of these; the column's cells drop the list down.
  // A chosen item is cut to `length` ("V - Voluntary agreement" keeps "V").
  std::vector<std::string> pickList{};
  int pickListRows = 0;  // rows the open list shows; 0: up to 8
  TextCase textCase = TextCase::AsTyped;
  std::string validChars{};  // texts: what may be typed, in the tax edit's character-list form ("A..Z", ...)
  int hint = 0;              // number of the column's hint text
  bool readOnly = false;
  bool noTyping = false;  // cells change only through the pick list or the screen
  bool noTotal = false;   // amounts: nothing in the totals strip
  bool hidden = false;    // kept in the list but never shown: read-only and no width
  int width = 0;          // pixels
  int titleAlign = -1;    // 0 left, 1 right, 2 centre; -1: right over amounts, left over the rest
};

// The column as the grid reads it: one line of "|"-separated fields. A "|"
// in a title or pick-list item cannot be carried and becomes "/".
std::string ColumnLine(const Column& column);

// Lays controls out down the client area, one row at a time: a caption on
// the left, the control on the right. Names and tab orders are given in
// the order the controls are added.
class ScreenLayout {
 public:
  static constexpr int kLeft = 20;
  static constexpr int kWidth = 590;
  static constexpr int kFieldLeft = 300;
  static constexpr int kRowHeight = 30;

  explicit ScreenLayout(TChildForm& form, int top = 12);

  // Tagged text across the screen; height 0 estimates it from the lines.
  ScreenControl& Text(std::vector<std::string> lines, int height = 0);
  // The bold question or heading of the screen.
  ScreenControl& Heading(const std::string& text);
  ScreenControl& Label(const std::string& caption);

  ScreenControl& Amount(const std::string& caption, int tag, int digits = 8);
  ScreenControl& Cents(const std::string& caption, int tag, int digits = 11);
  ScreenControl& Whole(const std::string& caption, int tag, int digits = 8);
  ScreenControl& TextEdit(const std::string& caption, int tag, int maxLength, int width = 0);
  ScreenControl& Date(const std::string& caption, int tag);
  // A tax edit of a given kind (identifiers, phone numbers, postcodes ...).
  ScreenControl& Edit(const std::string& caption, int tag, TNumericType type, int maxLength, int width);
  ScreenControl& Check(const std::string& caption, int tag);
  // Two ticks on one row that exclude each other (either may stay empty).
  std::pair<ScreenControl*, ScreenControl*> CheckPair(const std::string& caption, int firstTag,
                                                      const std::string& first, int secondTag,
                                                      const std::string& second);
  ScreenControl& DropDown(const std::string& caption, int tag, std::vector<std::string> items, int maxLength,
                          int width = 0);
  // A table bound to a list field, with its columns and the rows it shows
  // (the title row included). The title row is as high as the longest
  // title (two lines at least); the totals strip is there when an amount
  // column is totalled.
  ScreenControl& Table(int listTag, const std::vector<Column>& columns, int rows = 6);
  // Lines of free text across the screen, `lines` high, kept line by line in a list field.
  ScreenControl& Memo(int listTag, int lines = 6);
  ScreenControl& Button(const std::string& caption, int width = 120);
  ScreenControl& ColorButton(const std::string& caption, int left, int width, TextColor color,
                             int height = 28);

  // The yellow help box at the foot of the screen.
  ScreenControl& HelpBox(std::vector<std::string> lines);

  // Dense screens place controls at given points instead (names and tab
  // order continue the same way): a caption, an edit after its caption, a tick.
  ScreenControl& CaptionAt(const std::string& caption, int left, int top, int width);
  ScreenControl& EditAt(const std::string& caption, int left, int top, int captionWidth, int tag,
                        TNumericType type, int maxLength, int width);
  ScreenControl& CheckAt(const std::string& caption, int left, int top, int width, int tag);

  // A screen whose captions are too long for the usual column moves every
  // field after it right, so that its fields still line up.
  void SetFieldLeft(int left) { fieldLeft_ = left; }

  void Gap(int pixels) { top_ += pixels; }
  int Top() const { return top_; }
  void SetTop(int top) { top_ = top; }

 private:
  std::string NextName(const char* prefix);
  ScreenControl& Field(ControlKind kind, const std::string& caption, int tag, int width, int height = 24);

  TChildForm& form_;
  int top_;
  int fieldLeft_ = kFieldLeft;
  int tabOrder_ = 0;
  std::vector<std::pair<std::string, int>> counts_;
};

// Tagged-text lines broken at blanks so that each fits `width` pixels of
// the screen's font (the label itself never wraps).
std::vector<std::string> WrapTaggedLines(const std::vector<std::string>& lines, int width);

// Ticking one box of a group unticks the others (all may stay unticked).
void MakeExclusive(const std::vector<ScreenControl*>& group);

// The help box of a screen (the last text at the foot), or null.
ScreenControl* HelpBoxOf(TChildForm& form);

// Value tags every screen may use: 99998 "2001", 99999 "2002", 99997 "02",
// 9998 "2001", 9999 "2002", 9997 "1996". False for other numbers.
bool YearValueTag(int id, std::string& text);
// Gives a text the year value tags (and anything `more` supplies).
void UseYearTags(ScreenControl& text, std::function<void(int, std::string&)> more = nullptr);

// A screen link of a text goes to its screen number.
void LinkScreens(ScreenControl& text);

// No date typed: empty, blanks, or the empty date mask "  /  /    ".
bool DateTextBlank(std::string_view text);

// --- registering ------------------------------------------------------------------

// A screen class the interview can create, under its kName.
struct ScreenClass {
  std::string_view name;
  ScreenFactory make;
};

// The classes of a family, each named by its kName.
template <typename... Screens>
std::vector<ScreenClass> ScreenClasses() {
  return {ScreenClass{Screens::kName, [] { return std::make_unique<Screens>(); }}...};
}

// Every class of every family (screens/Families.h), in family order.
std::vector<ScreenClass> InterviewScreenClasses();
// Registers them all with the catalogue.
void RegisterInterviewScreens();

}  // namespace qelt
