/*
 * Provides the building blocks of interview screens. Position helpers move the shared interview
 * position, kept as a section and a screen within it. The screen base classes hook each screen's
 * Next and leave handling when it is shown: a question screen records a Yes/No answer and jumps,
 * an entry screen moves on after Next, and any screen can keep labels showing figures that follow
 * the user's typing. ScreenLayout stacks controls down the form from a running top position, names
 * each with a per-prefix counter and gives each input the next tab order. Tables take their
 * columns as '|'-separated lines from ColumnLine, and text labels are wrapped beforehand by
 * WrapTaggedLines.
 */
#include "screens/ScreenKit.h"

#include "interview/AccessibleNames.h"

#include <algorithm>
#include <numeric>

#include "interview/Navigation.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"

namespace qelt {

// --- positions ------------------------------------------------------------------

void GoToScreen(int number) {
  // A screen number is the section times 100 plus the screen within it: 1203 goes to section 12,
  // screen 3.
  Interview().currentSection = number / 100;
  Interview().currentScreen = number % 100;
}

// Moves within the current section only; the section is left as it is.
void GoForward(int steps) { Interview().currentScreen += steps; }

void GoToNextSection() {
  ++Interview().currentSection;
  // A new section always starts at its first screen.
  Interview().currentScreen = 1;
}

int CurrentScreenNumber() { return Interview().ScreenNumber(); }

void ShowPosition() { PostRequest(PostedRequest::ShowScreen); }

// --- kinds ------------------------------------------------------------------------

TInterviewScreen::TInterviewScreen(std::string_view className, int helpContext)
    : TChildForm(std::string(className)) {
  // The class caption and help context are defaults; ChildFormShow may replace them for the
  // position the screen is shown at.
  Caption = ClassCaption(className);
  HelpContext = helpContext;
  ShowPrevButton = true;
  // Close, and with it the main window's Save, Open and New, on every
  // screen unless a screen says otherwise.
  ShowCloseButton = true;
}

const ShownAt* TInterviewScreen::Instance() const {
  // Takes the first per-position entry for the current screen number, so one class can appear at
  // several positions with its own caption, help and targets; nullptr when none matches.
  const int number = CurrentScreenNumber();
  for (const ShownAt& at : shownAt_)
    if (at.number == number) return &at;
  return nullptr;
}

void TInterviewScreen::ChildFormShow() {
  // On each showing the steps run in this order: the position's overrides, the Next and leave
  // handlers, the screen's own Shown, then figure updates. An empty caption or a zero help context
  // in the entry keeps the current value.
  if (const ShownAt* at = Instance()) {
    if (!at->caption.empty()) Caption = at->caption;
    if (at->helpContext != 0) HelpContext = at->helpContext;
    TakeTargets(*at);
  }
  SetNextHandler([this](PressedControl pressed) {
    // Controls are stored before Answered, so the handler and any move it makes see what the user
    // typed.
    StoreScreenControls(*this);
    Answered(pressed);
    // The frame stores the controls once more as the screen goes: show them
    // what the handler wrote, so a field it set is not overwritten.
    LoadScreenControls(*this);
  });
  SetLeaveCheck([this](std::uint8_t& result) {
    // 1 lets the screen be left. Going back skips both storing and MayLeave, so Prev is never
    // refused; otherwise the typed values are stored before MayLeave judges them, and a refusal
    // sets 0 and calls RefuseLeave.
    result = 1;
    if (GoingBack()) return;
    StoreScreenControls(*this);
    if (!MayLeave()) {
      result = 0;
      RefuseLeave();
    }
  });
  Shown();
  // figures_ is checked after Shown, so figures registered in Shown count as well as any added
  // earlier.
  if (figures_.empty()) return;
  // Once a screen: every bound control's change also brings the figures up
  // to date, after whatever the screen itself does with it.
  if (!followingTyping_) {
    // The flag keeps handlers from being wrapped again when the screen is shown a second time,
    // which would run FollowTyping twice for each change.
    followingTyping_ = true;
    for (const auto& c : Controls()) {
      if (!c->Bound()) continue;
      // The wrapper keeps the control's existing handler and runs it first; an empty one is
      // skipped.
      auto follow = [this](std::function<void()> own) {
        return [this, own = std::move(own)] {
          if (own) own();
          FollowTyping();
        };
      };
      // Check boxes and radio buttons report through OnClick, other controls through OnChange; an
      // exclusion handler set by MakeExclusive keeps running inside the wrapper.
      if (c->Kind() == ControlKind::CheckBox || c->Kind() == ControlKind::RadioButton)
        c->OnClick = follow(std::move(c->OnClick));
      else
        c->OnChange = follow(std::move(c->OnChange));
    }
  }
  // Figures are refreshed on every showing, not only after typing.
  ShowFigures();
}

void TInterviewScreen::ShowsFigure(ScreenControl& label, std::function<std::string()> text) {
  figures_.push_back({&label, std::move(text)});
}

void TInterviewScreen::FollowTyping() {
  // Storing first lets the totals and WorkOutTyped use the value just typed; the figures are shown
  // last, so they reflect both.
  StoreScreenControls(*this);
  RecalculateAllTotals();
  WorkOutTyped();
  ShowFigures();
}

// A label with no text function is repainted but never given a new text.
void TInterviewScreen::ShowsFigures(ScreenControl& label) { figures_.push_back({&label, nullptr}); }

void TInterviewScreen::ShowFigures() {
  for (const ShownFigure& figure : figures_) {
    if (!figure.text) {
      figure.label->RepaintLabel();
      continue;
    }
    std::string text = figure.text();
    // Text is set only when it differs, so labels whose figure did not change are left alone on
    // each keystroke.
    if (figure.label->Text() != text) figure.label->SetText(std::move(text));
  }
}

void TInterviewScreen::Refuse(const std::string& message, ScreenControl* focus) {
  ShowInformation(message);
  // focus may be null, and then only the message is shown.
  if (focus) focus->Focus();
}

ScreenControl* TInterviewScreen::ControlFor(int tag) {
  // Only bound controls match; an unbound control with the same tag is passed over.
  for (const auto& c : Controls())
    if (c->Tag() == tag && c->Bound()) return c.get();
  return nullptr;
}

TQuestionScreen::TQuestionScreen(std::string_view className, int helpContext)
    : TInterviewScreen(className, helpContext) {
  IconKind = kIconQuestion;
  ShowYesButton = ShowNoButton = true;
}

void TQuestionScreen::Answered(PressedControl pressed) {
  // Buttons other than Yes and No are ignored here.
  if (pressed != PressedControl::Yes && pressed != PressedControl::No) return;
  // Taken before the answer so that a move can be detected by comparing the number afterwards.
  const int before = CurrentScreenNumber();
  if (pressed == PressedControl::Yes)
    OnYes();
  else
    OnNo();
  // A screen that keeps the user (a confirmation answered No) stays as it is.
  if (CurrentScreenNumber() != before) ShowPosition();
}

void TQuestionScreen::TakeTargets(const ShownAt& at) {
  // A zero target in the entry keeps the class's own target.
  if (at.yesScreen != 0) yesScreen = at.yesScreen;
  if (at.noScreen != 0) noScreen = at.noScreen;
}

void TQuestionScreen::RecordAnswer(bool yes) {
  // Both fields must be set; the chosen one is checked and the other unchecked, so the two never
  // disagree.
  if (yesField == 0 || noField == 0) return;
  SetFieldChecked(yes ? yesField : noField);
  SetFieldUnchecked(yes ? noField : yesField);
}

void TQuestionScreen::OnYes() {
  RecordAnswer(true);
  // Without a Yes target the interview goes to the next screen of the same section.
  if (yesScreen != 0)
    GoToScreen(yesScreen);
  else
    GoForward();
}

void TQuestionScreen::OnNo() {
  // cleared stays true when clearOnNo is empty, so AfterClear always runs and gets
  // DeleteItemData's result only when there were items to clear. Clearing comes before the answer
  // is recorded and before the move; without a No target the interview skips to the next section.
  bool cleared = true;
  if (!clearOnNo.empty()) cleared = DeleteItemData(std::span<const int>(clearOnNo), true);
  AfterClear(cleared);
  RecordAnswer(false);
  if (noScreen != 0)
    GoToScreen(noScreen);
  else
    GoToNextSection();
}

TEntryScreen::TEntryScreen(std::string_view className, int helpContext, int iconKind)
    : TInterviewScreen(className, helpContext) {
  IconKind = iconKind;
  ShowNextButton = true;
}

void TEntryScreen::Answered(PressedControl pressed) {
  // Yes and No do nothing on an entry screen; any other press counts as Next.
  if (pressed == PressedControl::Yes || pressed == PressedControl::No) return;
  OnNext();
}

void TEntryScreen::TakeTargets(const ShownAt& at) {
  if (at.nextScreen != 0) nextScreen = at.nextScreen;
}

void TEntryScreen::OnNext() {
  // A table's totals are the engine's: they reach their fields before the
  // next screen shows them.
  if (HoldsTable()) RecalculateAllTotals();
  // A zero nextScreen means the next screen of the same section.
  if (nextScreen != 0)
    GoToScreen(nextScreen);
  else
    GoForward();
}

bool TEntryScreen::HoldsTable() const {
  // True when any bound grid is on the form.
  for (const auto& c : Controls())
    if (c->Kind() == ControlKind::Grid && c->Bound()) return true;
  return false;
}

// An info screen behaves as an entry screen; it adds no behaviour here.
TInfoScreen::TInfoScreen(std::string_view className, int helpContext, int iconKind)
    : TEntryScreen(className, helpContext, iconKind) {}

// --- columns ----------------------------------------------------------------------

namespace {

std::string LineField(std::string_view text) {
  std::string out(text);
  // '|' separates the fields of a column line, so it is replaced in free text: "A|B" becomes
  // "A/B".
  std::replace(out.begin(), out.end(), '|', '/');
  return out;
}

const char* Flag(bool on) { return on ? "T" : "F"; }

}  // namespace

std::string ColumnLine(const Column& c) {
  const bool amount = c.kind == ColumnKind::Amount;
  const bool picks = !c.pickList.empty();
  // When titleAlign is negative, alignment is 1 for amount columns and 0 otherwise. Text case is
  // coded Upper 1, Lower 2, anything else 0.
  const int align = c.titleAlign >= 0 ? c.titleAlign : amount ? 1 : 0;
  const int textCase = c.textCase == TextCase::Upper ? 1 : c.textCase == TextCase::Lower ? 2 : 0;
  // Without an explicit count the pick list shows up to 8 rows: 12 items give 8, 3 items give 3.
  const int rows =
      c.pickListRows > 0 ? c.pickListRows : std::min<int>(static_cast<int>(c.pickList.size()), 8);
  // After the title come, in a fixed order and each after a '|': alignment, kind, length, hint,
  // read-only, has picks, decimals or case, negatives or valid characters, min, max, pick rows,
  // pick flag, item count, the items, no-total and no-typing.
  std::string line = LineField(c.title);
  auto add = [&line](const std::string& field) { line += "|" + field; };
  add(std::to_string(align));
  add(std::to_string(static_cast<int>(c.kind)));
  add(std::to_string(c.length));
  add(std::to_string(c.hint));
  // A hidden column is also marked read-only.
  add(Flag(c.readOnly || c.hidden));
  add(Flag(picks));
  // These two fields change meaning with the kind: an amount column gives its decimals and
  // negatives flag, any other column its text case and valid characters.
  add(std::to_string(amount ? c.decimals : textCase));
  add(amount ? Flag(c.negatives) : LineField(c.validChars));
  add(std::to_string(c.min));
  add(std::to_string(c.max));
  add(std::to_string(picks ? rows : 0));
  add(picks ? "1" : "0");
  // The item count comes before the items, so the number of item fields ahead of the last two
  // flags is known.
  add(std::to_string(c.pickList.size()));
  for (const std::string& item : c.pickList) add(LineField(item));
  add(Flag(c.noTotal));
  add(Flag(c.noTyping));
  return line;
}

// --- layout ------------------------------------------------------------------------

namespace {

// A value tag puts a text in its place, a year or an amount.
constexpr size_t kValueTagWidth = 6;

// Characters the text shows: without its tags, with room for its values.
size_t VisibleLength(const std::string& line) {
  // Characters outside <...> count one each, and a tag starting "<V" counts kValueTagWidth: "Year
  // <V1> due" gives 5 + 6 + 4 = 15.
  size_t n = 0;
  bool inTag = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '<') {
      inTag = true;
      if (i + 1 < line.size() && line[i + 1] == 'V') n += kValueTagWidth;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      ++n;
    }
  }
  return n;
}

int EstimatedHeight(const std::vector<std::string>& lines) {
  int height = 0;
  // 24 pixels for a line with a "<S1" size tag, 16 otherwise, plus 6: a heading and two plain
  // lines give 24 + 16 + 16 + 6 = 62.
  for (const std::string& line : lines) height += line.find("<S1") != std::string::npos ? 24 : 16;
  return height + 6;
}

// Characters of a line of the given size that fit across the screen; a
// little short of the average, since the font is proportional.
size_t LineBudget(const std::string& line, int width) {
  // Characters per 100 pixels at the screen's 10 points, on the safe side:
  // bold words and capitals are wider than the average letter.
  size_t perPixel100 = 15;
  if (line.find("<S12") != std::string::npos) perPixel100 = 12;
  if (line.find("<S14") != std::string::npos || line.find("<S16") != std::string::npos) perPixel100 = 10;
  return static_cast<size_t>(width) * perPixel100 / 100;
}

// The furthest "<Xn>" position a line moves to, in pixels (0 without one).
int FurthestPosition(const std::string& line) {
  int furthest = 0;
  for (size_t at = line.find("<X"); at != std::string::npos; at = line.find("<X", at + 2)) {
    int x = 0;
    // Digits stop accumulating once x reaches 10000, so a long run of digits cannot overflow; "<X"
    // with no digits counts as 0. "<X40>a<X120>" gives 120.
    for (size_t i = at + 2; i < line.size() && line[i] >= '0' && line[i] <= '9' && x < 10000; ++i)
      x = x * 10 + (line[i] - '0');
    furthest = std::max(furthest, x);
  }
  return furthest;
}

}  // namespace

std::vector<std::string> WrapTaggedLines(const std::vector<std::string>& lines, int width) {
  // The label draws each line as it is; the layout state (font, colour,
  // links) carries from one line to the next, so a line may be broken at
  // any blank outside a tag.
  std::vector<std::string> out;
  // Each line is broken greedily at the last blank outside a tag that falls within the budget, and
  // that blank is dropped. At width 500 a plain line has 75 characters and a line with "<X40>" 69;
  // no budget falls below 10.
  for (const std::string& line : lines) {
    // A line that moves to a position (a list's "<X40>") continues there
    // once broken, so it has that much less room.
    const size_t budget = std::max<size_t>(LineBudget(line, width - FurthestPosition(line)), 10);
    std::string rest = line;
    while (VisibleLength(rest) > budget) {
      size_t visible = 0;
      size_t lastBreak = std::string::npos;
      bool inTag = false;
      // The count follows VisibleLength, so the scan stops at the same width the while test
      // measured; a value tag adds its width as soon as it opens.
      for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '<') {
          inTag = true;
          if (i + 1 < rest.size() && rest[i + 1] == 'V') visible += kValueTagWidth;
        }
        if (!inTag) {
          if (c == ' ' && visible <= budget) lastBreak = i;
          ++visible;
        }
        if (c == '>') inTag = false;
        if (visible > budget) break;
      }
      if (lastBreak == std::string::npos || lastBreak == 0) break;  // one long word: leave it
      out.push_back(rest.substr(0, lastBreak));
      // The blank at the break goes with the first part, so the next piece does not start with it.
      rest.erase(0, lastBreak + 1);
    }
    out.push_back(rest);
  }
  return out;
}

ScreenLayout::ScreenLayout(TChildForm& form, int top) : form_(form), top_(top) {}

std::string ScreenLayout::NextName(const char* prefix) {
  // Names count per prefix from 1: the first two labels become Label1 and Label2, while TaxEdit
  // keeps its own count.
  for (auto& [name, count] : counts_)
    if (name == prefix) return prefix + std::to_string(++count);
  counts_.emplace_back(prefix, 1);
  return std::string(prefix) + "1";
}

ScreenControl& ScreenLayout::Text(std::vector<std::string> lines, int height) {
  lines = WrapTaggedLines(lines, kWidth);
  // An explicit height wins over the estimate, and the next control sits 6 pixels below.
  const int h = height > 0 ? height : EstimatedHeight(lines);
  ScreenControl& text = form_.AddTextLabel(NextName("TextLbl"), {kLeft, top_, kWidth, h}, std::move(lines));
  top_ += h + 6;
  return text;
}

// The "<S12" tag also gives the heading 24 pixels in EstimatedHeight and 12 characters per 100
// pixels when wrapping.
ScreenControl& ScreenLayout::Heading(const std::string& text) { return Text({"<S12;T1>" + text + "<.>"}); }

ScreenControl& ScreenLayout::Label(const std::string& caption) {
  // A standalone label neither moves top_ nor takes a tab stop, so the next control lands on the
  // same row.
  ScreenControl& label =
      form_.AddControl(ControlKind::Label, NextName("Label"), 0, {kLeft, top_ + 3, 270, 20});
  label.SetText(caption);
  return label;
}

ScreenControl& ScreenLayout::Field(ControlKind kind, const std::string& caption, int tag, int width,
                                   int height) {
  ScreenControl* label = nullptr;
  if (!caption.empty()) {
    // The caption fills the left column up to 8 pixels short of fieldLeft_ and sits 3 pixels lower
    // than the field.
    label = &form_.AddControl(ControlKind::Label, NextName("Label"), 0,
                              {kLeft, top_ + 3, fieldLeft_ - kLeft - 8, 20});
    label->SetText(caption);
  }
  const char* prefix = kind == ControlKind::TaxEdit    ? "TaxEdit"
                       : kind == ControlKind::ComboBox ? "ComboBox"
                       : kind == ControlKind::CheckBox ? "CheckBox"
                                                       : "Control";
  // A check box with no separate caption starts at the left edge, its own text serving as the
  // caption.
  const int left = caption.empty() && kind == ControlKind::CheckBox ? kLeft : fieldLeft_;
  ScreenControl& c = form_.AddControl(kind, NextName(prefix), tag, {left, top_, width, height});
  // The field keeps a pointer to its caption label, null when it has none.
  c.caption = label;
  c.tabOrder = tabOrder_++;
  // Rows advance by at least kRowHeight: a height of 22 advances kRowHeight, and 60 advances 60 +
  // kRowHeight - 24.
  top_ += std::max(height, 24) + (kRowHeight - 24);
  return c;
}

ScreenControl& ScreenLayout::Memo(int listTag, int lines) {
  // 18 pixels a line plus 10: 4 lines give 82.
  const int height = lines * 18 + 10;
  ScreenControl& c =
      form_.AddControl(ControlKind::Memo, NextName("Memo"), listTag, {kLeft, top_, kWidth, height});
  c.tabOrder = tabOrder_++;
  top_ += height + (kRowHeight - 24);
  return c;
}

ScreenControl& ScreenLayout::Amount(const std::string& caption, int tag, int digits) {
  ScreenControl& c = Field(ControlKind::TaxEdit, caption, tag, 130);
  c.numericType = TNumericType::ntCurrency;
  c.maxLength = digits;
  return c;
}

ScreenControl& ScreenLayout::Cents(const std::string& caption, int tag, int digits) {
  ScreenControl& c = Field(ControlKind::TaxEdit, caption, tag, 130);
  c.numericType = TNumericType::ntCurrencyCnt;
  c.maxLength = digits;
  return c;
}

ScreenControl& ScreenLayout::Whole(const std::string& caption, int tag, int digits) {
  ScreenControl& c = Field(ControlKind::TaxEdit, caption, tag, 100);
  c.numericType = TNumericType::ntNumeric;
  c.maxLength = digits;
  return c;
}

ScreenControl& ScreenLayout::TextEdit(const std::string& caption, int tag, int maxLength, int width) {
  // Without a width, 8 pixels a character plus 10, held between 60 and the form's right edge:
  // maxLength 4 gives 60, and 20 gives 170.
  ScreenControl& c =
      Field(ControlKind::TaxEdit, caption, tag,
            width > 0 ? width : std::clamp(maxLength * 8 + 10, 60, kLeft + kWidth - fieldLeft_));
  c.maxLength = maxLength;
  return c;
}

ScreenControl& ScreenLayout::Date(const std::string& caption, int tag) {
  ScreenControl& c = Field(ControlKind::TaxEdit, caption, tag, 100);
  c.numericType = TNumericType::ntDate;
  c.taxEdit.ornDataType = TOrnDataType::atDate8;
  c.maxLength = 10;
  return c;
}

ScreenControl& ScreenLayout::Edit(const std::string& caption, int tag, TNumericType type, int maxLength,
                                  int width) {
  ScreenControl& c = Field(ControlKind::TaxEdit, caption, tag, width);
  c.numericType = type;
  c.maxLength = maxLength;
  return c;
}

ScreenControl& ScreenLayout::Check(const std::string& caption, int tag) {
  // The caption is passed empty, so no separate label is made; it becomes the box's own text, and
  // the box runs from the left edge.
  ScreenControl& c = Field(ControlKind::CheckBox, {}, tag, kWidth);
  c.SetText(caption);
  return c;
}

std::pair<ScreenControl*, ScreenControl*> ScreenLayout::CheckPair(const std::string& caption, int firstTag,
                                                                  const std::string& first, int secondTag,
                                                                  const std::string& second) {
  // Both boxes share this row's top; top_ moves once, at the end.
  const int top = top_;
  ScreenControl* label = nullptr;
  if (!caption.empty()) {
    label = &form_.AddControl(ControlKind::Label, NextName("Label"), 0,
                              {kLeft, top + 3, fieldLeft_ - kLeft - 8, 20});
    label->SetText(caption);
  }
  ScreenControl& a =
      form_.AddControl(ControlKind::CheckBox, NextName("CheckBox"), firstTag, {fieldLeft_, top, 120, 24});
  // The second box starts 130 pixels to the right and is cut to fit the form's right edge, at most
  // 140 wide.
  ScreenControl& b =
      form_.AddControl(ControlKind::CheckBox, NextName("CheckBox"), secondTag,
                       {fieldLeft_ + 130, top, std::min(140, kLeft + kWidth - fieldLeft_ - 130), 24});
  a.SetText(first);
  b.SetText(second);
  // Each tick is read with the question it answers.
  a.caption = label;
  b.caption = label;
  a.tabOrder = tabOrder_++;
  b.tabOrder = tabOrder_++;
  // Ticking either box unticks the other.
  MakeExclusive({&a, &b});
  top_ += kRowHeight;
  return {&a, &b};
}

ScreenControl& ScreenLayout::CaptionAt(const std::string& caption, int left, int top, int width) {
  // Placed at a given point, unlike the stacked controls, and never moves top_.
  ScreenControl& label =
      form_.AddControl(ControlKind::Label, NextName("Label"), 0, {left, top + 3, width - 6, 18});
  label.SetText(caption);
  return label;
}

ScreenControl& ScreenLayout::EditAt(const std::string& caption, int left, int top, int captionWidth, int tag,
                                    TNumericType type, int maxLength, int width) {
  // The caption label is made even when empty, so the edit always sits captionWidth to the right,
  // but it is linked as the caption only when it has text.
  ScreenControl& label = CaptionAt(caption, left, top, captionWidth);
  ScreenControl& c =
      form_.AddControl(ControlKind::TaxEdit, NextName("TaxEdit"), tag, {left + captionWidth, top, width, 22});
  // A box of a grid of boxes is named by its row and its column.
  if (!caption.empty()) c.caption = &label;
  c.numericType = type;
  c.maxLength = maxLength;
  if (type == TNumericType::ntDate) c.taxEdit.ornDataType = TOrnDataType::atDate8;
  c.tabOrder = tabOrder_++;
  return c;
}

ScreenControl& ScreenLayout::CheckAt(const std::string& caption, int left, int top, int width, int tag) {
  ScreenControl& c =
      form_.AddControl(ControlKind::CheckBox, NextName("CheckBox"), tag, {left, top, width, 20});
  c.SetText(caption);
  c.tabOrder = tabOrder_++;
  return c;
}

// Replaces each box's OnClick, so a click handler set later replaces the exclusion. Only ticking a
// box clears the others; unticking one leaves the whole group clear. Each handler holds its own
// copy of the group's pointers.
void MakeExclusive(const std::vector<ScreenControl*>& group) {
  for (ScreenControl* box : group) {
    box->OnClick = [box, group] {
      if (!box->Checked()) return;
      for (ScreenControl* other : group)
        if (other != box) other->SetChecked(false);
    };
  }
}

ScreenControl& ScreenLayout::DropDown(const std::string& caption, int tag, std::vector<std::string> items,
                                      int maxLength, int width) {
  // Without a width it reaches to the form's right edge.
  ScreenControl& c =
      Field(ControlKind::ComboBox, caption, tag, width > 0 ? width : kLeft + kWidth - fieldLeft_);
  c.maxLength = maxLength;
  c.SetItems(std::move(items));
  c.typeAhead = true;
  return c;
}

ScreenControl& ScreenLayout::Table(int listTag, const std::vector<Column>& columns, int rows) {
  int titleLines = 2;
  bool totals = false;
  GridProps g;
  for (const Column& c : columns) {
    g.display.push_back(ColumnLine(c));
    g.colWidths.push_back(c.hidden ? 0 : c.width);
    // The title takes as many lines as the most '\r'-separated title has, and never fewer than 2.
    titleLines = std::max(titleLines, static_cast<int>(std::count(c.title.begin(), c.title.end(), '\r')) + 1);
    // A totals row appears when any visible amount column takes part in totals.
    totals |= c.kind == ColumnKind::Amount && !c.noTotal && !c.hidden;
  }
  const int titleHeight = 16 * titleLines + 6;
  // Five rows under two title lines: 16 * 2 + 6 = 38 for the titles, plus 20 * 4 + 4, giving 122.
  const int height = titleHeight + 20 * (rows - 1) + 4;
  ScreenControl& grid =
      form_.AddControl(ControlKind::Grid, NextName("XGrid"), listTag, {kLeft, top_, kWidth, height});
  grid.tabOrder = tabOrder_++;
  // The columns share the table's width with its frame and the scroll bar
  // that rows added later bring. A wider declaration gives up the excess
  // from its widest column (usually a name, which has room to spare; a
  // number or an identifier cut short would be misread), and only beyond
  // half of that column are all narrowed in proportion.
  constexpr int kFrameAndScrollBar = 24;
  const int room = kWidth - kFrameAndScrollBar;
  long sum = std::accumulate(g.colWidths.begin(), g.colWidths.end(), 0L);
  if (sum > room && !g.colWidths.empty()) {
    // With room 300, widths 200, 100, 100 sum 400; the excess of 100 is at most half the widest,
    // so that column becomes 100 and all fit. With room 200, widths 200 and 150 are 150 over; the
    // widest gives up only 100, leaving 250, so each is scaled by 200/250 to 80 and 120. Of
    // equally wide columns the first gives way, and a hidden column's 0 stays 0.
    int& widest = *std::max_element(g.colWidths.begin(), g.colWidths.end());
    const int taken = static_cast<int>(std::min<long>(sum - room, widest / 2));
    widest -= taken;
    sum -= taken;
  }
  if (sum > room)
    for (int& w : g.colWidths) w = static_cast<int>(static_cast<long>(w) * room / sum);
  g.rowCount = rows;
  g.titleLines = titleLines;
  g.titleRowHeight = titleHeight;
  g.totals = totals;
  grid.gridProps = std::move(g);
  // 30 pixels below leave space for the totals row, 8 otherwise.
  top_ += height + (totals ? 30 : 8);
  return grid;
}

ScreenControl& ScreenLayout::Button(const std::string& caption, int width) {
  ScreenControl& b = form_.AddControl(ControlKind::Button, NextName("Button"), 0, {kLeft, top_, width, 26});
  b.SetText(caption);
  b.tabOrder = tabOrder_++;
  // Buttons stack with 6 pixels below their 26-pixel height.
  top_ += 32;
  return b;
}

ScreenControl& ScreenLayout::ColorButton(const std::string& caption, int left, int width, TextColor color,
                                         int height) {
  // Placed at the given left on the current row without moving top_, so several can sit side by
  // side.
  ScreenControl& b =
      form_.AddControl(ControlKind::ColorButton, NextName("ColorButton"), 0, {left, top_, width, height});
  b.SetText(caption);
  b.color = color;
  b.tabOrder = tabOrder_++;
  return b;
}

// Fixed at the foot of the form rather than at top_; the lines are wrapped to its width less 12.
ScreenControl& ScreenLayout::HelpBox(std::vector<std::string> lines) {
  ScreenControl& help =
      form_.AddTextLabel(NextName("TextLbl"), {10, 400, 610, 60}, WrapTaggedLines(lines, 610 - 12));
  TaggedText& box = *help.Label();
  box.color = kHelpBoxColor;
  box.bevelOuter = Bevel::Lowered;
  box.parentBottomMargin = 10;
  // The label works out its own height from its content.
  box.calculateHeight = true;
  box.bottomMargin = 6;
  return help;
}

ScreenControl* HelpBoxOf(TChildForm& form) { return const_cast<ScreenControl*>(HelpBoxIn(form)); }

// Fills text for the ids listed here and returns true; any other id returns false and leaves text
// untouched.
bool YearValueTag(int id, std::string& text) {
  switch (id) {
    case 99998:
    case 9998:
      text = "2001";
      return true;
    case 99999:
    case 9999:
      text = "2002";
      return true;
    case 99997:
      text = "02";
      return true;
    case 9997:
      text = "1996";
      return true;
    default:
      return false;
  }
}

void UseYearTags(ScreenControl& text, std::function<void(int, std::string&)> more) {
  // Controls without a tagged-text label are left alone.
  if (!text.Label()) return;
  text.Label()->OnScreenTag = [more = std::move(more)](int id, std::string& tag) {
    // Year tags come first; only ids they do not handle reach more, which may be empty.
    if (!YearValueTag(id, tag) && more) more(id, tag);
  };
}

void LinkScreens(ScreenControl& text) {
  if (!text.Label()) return;
  // A link carries a screen number, which GoToScreen splits into section and screen.
  text.Label()->OnScreenClick = [](int number) {
    GoToScreen(number);
    ShowPosition();
  };
}

bool DateTextBlank(std::string_view text) {
  // Blank means only slashes, spaces and control characters: "  /  /    " and the empty string
  // both count as blank.
  for (char ch : text)
    if (ch != '/' && static_cast<unsigned char>(ch) > ' ') return false;
  return true;
}

}  // namespace qelt
