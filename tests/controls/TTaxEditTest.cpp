/*
 * Drives TTaxEdit widgets on a bound screen with synthetic key presses and focus changes, then
 * checks the text shown, the colours, the stored fields and the frame's leave check. AddEdit
 * stacks each new edit 30 pixels below the previous one and gives it the next tab order, so edits
 * are visited in the order they are added. Edit looks widgets up in the fixture's view, so it can
 * only be used after Show.
 */
#include "controls/TTaxEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "support/BoundScreenFixture.h"

namespace qelt {
namespace {

class TaxEditWidgetTest : public test::BoundScreenTest {
 protected:
  // With next_ at 2, the edit is placed at y = 10 + 30 * 2 = 70 and gets tab order 2; the props
  // are moved into the control.
  ScreenControl& AddEdit(const char* name, int tag, TNumericType type, int maxLength,
                         TaxEditProps props = {}) {
    ScreenControl& c = form->AddControl(ControlKind::TaxEdit, name, tag, {10, 10 + 30 * next_, 120, 24});
    c.tabOrder = next_++;
    c.numericType = type;
    c.maxLength = maxLength;
    c.taxEdit = std::move(props);
    return c;
  }
  TTaxEdit* Edit(const char* name) const { return static_cast<TTaxEdit*>(view->WidgetFor(name)); }
  // Each press carries key code 0 and the character as its text, so the widget acts only on the
  // text; no release events are sent.
  static void Type(QWidget* w, const char* keys) {
    for (const char* k = keys; *k; ++k) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*k)));
      QCoreApplication::sendEvent(w, &press);
    }
  }
  // Processing events lets the focus-in and focus-out handling run before the test checks
  // anything.
  void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }

  int next_ = 0;
};

TEST_F(TaxEditWidgetTest, TypedValuesAreStoredInTheirFieldTypes) {
  TaxEditProps pct;
  pct.decimals = 2;
  AddEdit("Dollars", 300, TNumericType::ntCurrency, 8);
  AddEdit("Cents", 301, TNumericType::ntCurrencyCnt, 11);
  AddEdit("Percent", 302, TNumericType::ntPercentage, 6, pct);
  AddEdit("Tfn", 1, TNumericType::ntTFN, 11);
  Show();

  Focus(Edit("Dollars"));
  // A typed zero in a currency field; after storing, it reads back as kZeroMarker, not 0.0.
  Type(Edit("Dollars"), "0");
  Focus(Edit("Cents"));
  EXPECT_EQ(Edit("Dollars")->text(), QStringLiteral("0"));
  Type(Edit("Cents"), "123.4");
  Focus(Edit("Percent"));
  // Leaving the cents field formats 123.4 with two decimals.
  EXPECT_EQ(Edit("Cents")->text(), QStringLiteral("123.40"));
  EXPECT_EQ(Edit("Cents")->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
  // The entered edit takes the red focus background, and the edit just left returns to the default
  // base colour.
  EXPECT_EQ(Edit("Percent")->palette().color(QPalette::Base), QColor(255, 0, 0));
  Type(Edit("Percent"), "12.5");
  Focus(Edit("Tfn"));
  Type(Edit("Tfn"), "123456782");
  Focus(Edit("Dollars"));
  // After the edit is left, the nine TFN digits are shown in groups of three.
  EXPECT_EQ(Edit("Tfn")->text(), QStringLiteral("123 456 782"));
  // Entering an amount again shows it stripped for editing.
  EXPECT_EQ(Edit("Percent")->text(), QStringLiteral("12.50%"));
  Focus(Edit("Percent"));
  EXPECT_EQ(Edit("Percent")->text(), QStringLiteral("12.50"));
  Focus(Edit("Dollars"));

  // Writes every control on the form into its field.
  StoreScreenControls(*form);
  EXPECT_TRUE(IsNumericType(FieldType(300)));
  EXPECT_EQ(GetFieldVal(300), kZeroMarker);
  EXPECT_EQ(GetFieldVal(301), 123.4L);
  EXPECT_FALSE(IsNumericType(FieldType(302)));  // a percentage keeps its text
  EXPECT_EQ(GetFieldStr(302), "12.50%");
  EXPECT_EQ(GetFieldStr(1), "123 456 782");

  // Shown again from the fields.
  view.reset();
  // Text and value are cleared on each control, so the second Show must reload them from the
  // fields.
  for (const auto& c : form->Controls()) c->SetText({}), c->SetValue(0.0L);
  Show();
  EXPECT_EQ(Edit("Dollars")->text(), QStringLiteral("0"));
  EXPECT_EQ(Edit("Cents")->text(), QStringLiteral("123.40"));
  EXPECT_EQ(Edit("Percent")->text(), QStringLiteral("12.50%"));
}

TEST_F(TaxEditWidgetTest, RefusedExitKeepsTheFocusAndTheText) {
  TaxEditProps days;
  // With validate on and only the maximum set, the message shows the range as 0 to 365.
  days.validate = true;
  days.maxVal = 365.0L;
  AddEdit("Days", 400, TNumericType::ntNumeric, 3, days);
  AddEdit("Other", 401, TNumericType::ntCurrency, 8);
  Show();
  TTaxEdit* edit = Edit("Days");
  Focus(edit);
  // The letter is refused with one beep; the three digits are kept.
  Type(edit, "4a00");
  EXPECT_EQ(edit->text(), QStringLiteral("400"));
  EXPECT_EQ(platform.Beeps(), 1);

  // The frame asks before it moves on.
  EXPECT_FALSE(FocusedControlMayBeLeft(view.get()));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Value must be between 0 and 365");
  EXPECT_EQ(dialogs.Shown()[0].icon, MessageIcon::Error);
  EXPECT_EQ(QApplication::focusWidget(), edit);

  // Clicking elsewhere is undone.
  Focus(Edit("Other"));
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->text(), QStringLiteral("400"));
  EXPECT_EQ(edit->selectedText(), QStringLiteral("400"));
  EXPECT_EQ(dialogs.Shown().size(), 2u);

  // A typed zero is in range.
  edit->selectAll();
  Type(edit, "0");
  EXPECT_TRUE(FocusedControlMayBeLeft(view.get()));
  Focus(Edit("Other"));
  EXPECT_EQ(QApplication::focusWidget(), Edit("Other"));
  StoreScreenControls(*form);
  // The typed zero is stored as kZeroMarker, the same as the Dollars field in the first test.
  EXPECT_EQ(GetFieldVal(400), kZeroMarker);
}

// The columns holding the text's dark pixels, inside the one-pixel frame.
std::pair<int, int> InkColumns(const QImage& image) {
  int first = -1;
  int last = -1;
  for (int x = 1; x < image.width() - 1; ++x)
    for (int y = 1; y < image.height() - 1; ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST_F(TaxEditWidgetTest, UnfocusedFaceAlignsTheTextAndEntrySelectsIt) {
  // First takes the focus, so Amount and Name are unfocused when they are grabbed.
  AddEdit("First", 0, TNumericType::ntNone, 20);  // takes the focus when shown
  AddEdit("Amount", 0, TNumericType::ntCurrency, 8);
  AddEdit("Name", 0, TNumericType::ntNone, 20);
  Show();
  Edit("Amount")->SetNumValue(12345);
  Edit("Name")->AssignText("Ab");
  struct Case {
    const char* name;
    bool right;
  };
  for (const Case& c : {Case{"Amount", true}, Case{"Name", false}}) {
    TTaxEdit* edit = Edit(c.name);
    ASSERT_FALSE(edit->hasFocus());
    const QImage image = edit->grab().toImage();
    const auto [first, last] = InkColumns(image);
    ASSERT_GE(first, 0) << c.name;
    if (c.right) {
      EXPECT_GT(first, image.width() / 2) << c.name;
      // For the 120-pixel edit, the last ink column must be at least 120 - 1 - 1 - 3 - 2 = 113.
      EXPECT_GE(last, image.width() - 1 - 1 - 3 - 2) << c.name;  // 3 pixels in from the frame
    } else {
      // Left-aligned text must start by column 6.
      EXPECT_LE(first, 1 + 3 + 2) << c.name;
      EXPECT_LT(last, image.width() / 2) << c.name;
    }
  }

  // Entering selects the text, so that typing replaces it; without
  // AutoSelect the caret is at the start with nothing selected.
  ASSERT_TRUE(Edit("Amount")->Core().AutoSelect);
  Focus(Edit("Amount"));
  EXPECT_EQ(Edit("Amount")->selectedText(), QStringLiteral("12345"));
  Edit("Name")->Core().AutoSelect = false;
  Focus(Edit("Name"));
  EXPECT_FALSE(Edit("Name")->hasSelectedText());
  EXPECT_EQ(Edit("Name")->cursorPosition(), 0);
}

// A screen shown before its window is active gives its first edit the focus
// then; the edit is entered when the window comes up, in the focus colours.
TEST_F(TaxEditWidgetTest, AnEditFocusedBeforeItsWindowIsActiveIsEnteredWithIt) {
  AddEdit("Amount", 0, TNumericType::ntCurrency, 8);
  AddEdit("Other", 0, TNumericType::ntNone, 20);
  // The view is built by hand instead of through Show, so that the edit can get the focus before
  // the window exists on screen.
  view = std::make_unique<ScreenView>(*form, nullptr);
  LoadScreenControls(*form);
  Edit("Amount")->SetNumValue(1234);
  // The focus is set before show, while the window is not yet active.
  Edit("Amount")->setFocus(Qt::OtherFocusReason);
  view->show();
  view->activateWindow();
  QApplication::setActiveWindow(view.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(Edit("Amount")->hasFocus());
  EXPECT_EQ(Edit("Amount")->palette().color(QPalette::Base), QColor(0xFF, 0x00, 0x00));
  // An entered currency edit is aligned left, unlike the right-aligned face it shows when
  // unfocused.
  EXPECT_EQ(Edit("Amount")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  // While an edit is being edited, another window coming and going is no entry.
  Focus(Edit("Other"));
  Type(Edit("Other"), "ab");
  ASSERT_TRUE(Edit("Other")->Modified());
  // Another window takes activation and then gives it back to the screen.
  QWidget box;
  box.show();
  QApplication::setActiveWindow(&box);
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(view.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(Edit("Other")->hasFocus());
  EXPECT_TRUE(Edit("Other")->Modified());
  // Modified and the caret at 2 both survive, so the edit was not entered afresh, which would have
  // selected its text.
  EXPECT_EQ(Edit("Other")->cursorPosition(), 2);
}

}  // namespace
}  // namespace qelt
