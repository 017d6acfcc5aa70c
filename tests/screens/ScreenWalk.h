#pragma once
// The interview's real screens without a window: a return whose field types
// come from the form scripts, the navigation over a frame that records what
// it showed, scripted message boxes, and the user's actions on the shown
// screen (typing into a bound control, ticking, choosing, filling a table
// row, pressing Next, Prev, Yes or No).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "interview/NavigationFixture.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "store/Amounts.h"

namespace qelt::test {

class ScreenWalk : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    ClearAllFields();
    DeclareFieldTypes();
    SetNewReturnDefaults();
    RegisterInterviewScreens();
    // Counted, and run for real: a screen's figures come from the engine.
    SetTotalsRecalculation([this] {
      ++recalculations;
      RecalculateTotals();
    });
  }

  // Shows a screen as if the interview had reached it.
  void Start(int number) {
    ShowAt(number);
    platform.DeliverPosted();
  }
  // Shows a screen whatever the one before thinks of being left (a sweep
  // over every screen, where no screen is ever completed).
  void StartAfresh(int number) {
    Navigation().skipLeaveCheckOnce = true;
    Start(number);
  }
  TChildForm& Shown() {
    EXPECT_NE(frame.screen, nullptr);
    return *frame.screen;
  }
  int At() const { return frame.position.number; }

  // The shown screen's control bound to `tag` (the test fails without one).
  ScreenControl& Bound(int tag) {
    for (const auto& c : Shown().Controls())
      if (c->Tag() == tag) return *c;
    ADD_FAILURE() << Shown().ClassName() << " has no control bound to " << tag;
    static TChildForm none("none");
    static ScreenControl& dummy = none.AddControl(ControlKind::Edit, "none", 0, {});
    return dummy;
  }
  ScreenControl& Named(const std::string& name) {
    ScreenControl* c = Shown().Find(name);
    if (!c) {
      ADD_FAILURE() << Shown().ClassName() << " has no control " << name;
      return Bound(-1);
    }
    return *c;
  }

  // What the user types into a bound edit (amounts as numbers), then leaves it.
  void Type(int tag, const std::string& text) { TypeInto(Bound(tag), text); }
  static void TypeInto(ScreenControl& c, const std::string& text) {
    if (c.Kind() == ControlKind::TaxEdit && StoresNumber(c.numericType)) {
      long double v = 0.0L;
      c.UserSetValue(ParseAmount(text, v) ? v : 0.0L);
    } else {
      c.UserSetText(text);
    }
    if (c.OnChange) c.OnChange();
    if (c.OnExit) c.OnExit();
  }
  // The same one keystroke at a time ("9", "90", "900"), each change seen
  // by the screen, then the box is left.
  void TypeKeys(int tag, const std::string& text) {
    ScreenControl& c = Bound(tag);
    for (size_t typed = 1; typed <= text.size(); ++typed) {
      const std::string shown = text.substr(0, typed);
      if (c.Kind() == ControlKind::TaxEdit && StoresNumber(c.numericType)) {
        long double v = 0.0L;
        c.UserSetValue(ParseAmount(shown, v) ? v : 0.0L);
      } else {
        c.UserSetText(shown);
      }
      if (c.OnChange) c.OnChange();
    }
    if (c.OnExit) c.OnExit();
  }
  void Tick(int tag, bool ticked = true) { Click(Bound(tag), ticked); }
  static void Click(ScreenControl& c, bool ticked = true) {
    c.UserSetChecked(ticked);
    if (c.OnClick) c.OnClick();
  }
  // Chooses the first item of a drop-down list that begins with `text` ("" : none).
  void Choose(int tag, const std::string& text) { ChooseIn(Bound(tag), text); }
  static void ChooseIn(ScreenControl& c, const std::string& text) {
    int index = -1;
    for (size_t i = 0; i < c.Items().size() && !text.empty(); ++i)
      if (c.Items()[i].compare(0, text.size(), text) == 0) {
        index = static_cast<int>(i);
        break;
      }
    if (!text.empty()) {
      EXPECT_GE(index, 0) << "no item " << text;
    }
    c.UserSetItemIndex(index);
    if (c.OnChange) c.OnChange();
    if (c.OnExit) c.OnExit();
  }
  // A table's cells, row 1 being the first data row.
  GridCore& Table(int tag) { return Bound(tag).Table(); }
  void Row(int tag, int row, const std::vector<std::string>& cells) {
    GridCore& grid = Table(tag);
    while (grid.RowCount() <= row) grid.AddRow();
    for (size_t col = 0; col < cells.size(); ++col) grid.SetCell(static_cast<int>(col), row, cells[col]);
  }

  void Next() {
    Press([this] { nav->NextClicked(); });
  }
  void Yes() {
    Press([this] { nav->YesNoClicked(true); });
  }
  void No() {
    Press([this] { nav->YesNoClicked(false); });
  }
  void Prev() {
    Press([this] { nav->PrevClicked(); });
  }

  // A frame button by its letter: Y(es), N(o), X (Next), P(rev).
  void PressButton(char button) {
    switch (button) {
      case 'Y':
        Yes();
        break;
      case 'N':
        No();
        break;
      case 'P':
        Prev();
        break;
      default:
        Next();
        break;
    }
  }
  // One row of a walk table: on `screen`, pressing `press` leads to `next`.
  struct Step {
    int screen;
    char press;
    int next;
  };
  // Shows each step's screen afresh, presses its button and checks where it
  // leads and that nothing was asked or refused on the way.
  void ExpectSteps(std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
      Start(s.screen);
      PressButton(s.press);
      EXPECT_EQ(At(), s.next) << s.screen << " " << s.press;
      EXPECT_TRUE(TakeMessages().empty()) << s.screen;
    }
  }

  // The message boxes shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> out = Messages();
    dialogs.ClearShown();
    return out;
  }

  int recalculations = 0;

 private:
  template <typename F>
  void Press(F press) {
    press();
    platform.DeliverPosted();
  }
};

}  // namespace qelt::test
