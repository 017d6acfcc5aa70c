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
#include "interview/TChildForm.h"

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

class TInterviewScreen : public TChildForm {
 public:
  TInterviewScreen(std::string className, std::string caption, int helpContext);

  // Installs the Next handler and leave check, then calls Shown(). Final: a
  // screen puts its show-time work into Shown().
  void ChildFormShow() final;

 protected:
  // After the frame loaded the bound controls.
  virtual void Shown() {}
  // Yes, No or Next (None: the form view asks before it takes over). The
  // bound controls are stored. Sets the position; staying means leaving it.
  virtual void Answered(PressedControl pressed) = 0;
  // Asked before the screen is left, never when going back; the controls
  // are stored. A refusal has shown its message and focused the control.
  virtual bool MayLeave() { return true; }

  // A plain message box (one OK button), then the control gets the focus.
  static void Refuse(const std::string& message, ScreenControl* focus = nullptr);
  // The control of this screen bound to `tag` (first one), or null.
  ScreenControl* ControlFor(int tag);
};

// A question answered with the frame's Yes or No.
class TQuestionScreen : public TInterviewScreen {
 public:
  TQuestionScreen(std::string className, std::string caption, int helpContext);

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
  virtual void OnYes();
  virtual void OnNo();
  // After the No answer's clearing; `cleared` tells whether the fields went.
  virtual void AfterClear(bool /*cleared*/) {}
  void RecordAnswer(bool yes);
};

// An entry form or an information screen moved on with Next.
class TEntryScreen : public TInterviewScreen {
 public:
  TEntryScreen(std::string className, std::string caption, int helpContext, int iconKind = kIconForm);

  // Where Next leads: 0 is the next screen.
  int nextScreen = 0;

 protected:
  void Answered(PressedControl pressed) override;
  virtual void OnNext();
};

class TInfoScreen : public TEntryScreen {
 public:
  // Information screens show no icon of their own kind unless asked.
  TInfoScreen(std::string className, std::string caption, int helpContext, int iconKind = 0);
};

// --- building a screen ---------------------------------------------------------

// Column lines of a table (see GridCore's column line): a text column, an
// amount column (digits, decimals, range; no negatives), a business number.
std::string TextColumn(const std::string& title, int length, bool readOnly = false);
std::string AmountColumn(const std::string& title, int digits, int decimals = 0, long double minVal = 0.0L,
                         long double maxVal = 0.0L);
std::string AbnColumn(const std::string& title);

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
  // A table bound to a list field, with its column lines and widths.
  ScreenControl& Table(int listTag, std::vector<std::string> columns, std::vector<int> widths, int rows = 6,
                       int titleLines = 2, bool totals = true);
  ScreenControl& Button(const std::string& caption, int width = 120);
  ScreenControl& ColorButton(const std::string& caption, int left, int width, TextColor color);

  // The yellow help box at the foot of the screen.
  ScreenControl& HelpBox(std::vector<std::string> lines);

  // Dense screens place controls at given points instead (names and tab
  // order continue the same way): a caption, an edit after its caption, a tick.
  void CaptionAt(const std::string& caption, int left, int top, int width);
  ScreenControl& EditAt(const std::string& caption, int left, int top, int captionWidth, int tag,
                        TNumericType type, int maxLength, int width);
  ScreenControl& CheckAt(const std::string& caption, int left, int top, int width, int tag);

  void Gap(int pixels) { top_ += pixels; }
  int Top() const { return top_; }
  void SetTop(int top) { top_ = top; }

 private:
  std::string NextName(const char* prefix);
  ScreenControl& Field(ControlKind kind, const std::string& caption, int tag, int width, int height = 24);

  TChildForm& form_;
  int top_;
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

// Given names joined by one blank, or the first alone when the second is empty.
std::string JoinNames(const std::string& first, const std::string& others);

// --- registering ------------------------------------------------------------------

// Every screen of the interview, with the catalogue.
void RegisterInterviewScreens();

}  // namespace qelt
