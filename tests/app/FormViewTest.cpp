// The form view: its sixteen page tabs and the paging keys that move
// through a page and on to the next, stopping at the first and last.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "app/TFormView.h"
#include "print/FieldTypes.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

// Each test builds its own view at 640x520 and shows it, so the scroll area has a real viewport
// height to compare against a page's pixmap. Field values go into the store that the fixture sets
// up.
class FormViewTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    test::TestApplication();
    DeclareFieldTypes();
    view = std::make_unique<TFormView>();
    view->resize(640, 520);
    view->show();
  }
  // Presses a key until the tab changes (or gives up).
  int PressUntilTabChanges(int key) {
    // The loop stops at the first change of tab or after 400 presses. At the first or last page,
    // where a key never leaves the page, it returns the starting tab, which is how the end stops
    // are checked.
    const int from = view->CurrentTab();
    for (int i = 0; i < 400 && view->CurrentTab() == from; ++i) view->PageKey(key);
    return view->CurrentTab();
  }
  QScrollBar* Bar() const { return view->ScrollBox()->verticalScrollBar(); }

  std::unique_ptr<TFormView> view;  // made once the application exists
};

TEST_F(FormViewTest, SixteenTabsWithTheirCaptions) {
  // Captions keep their surrounding blanks. Index 6 is " 7" while index 15 is " 4", so numbered
  // tabs are not numbered across the whole bar.
  ASSERT_EQ(view->Tabs()->count(), 16);
  EXPECT_EQ(view->Tabs()->tabText(0), QStringLiteral(" Form "));
  EXPECT_EQ(view->Tabs()->tabText(6), QStringLiteral(" 7"));
  EXPECT_EQ(view->Tabs()->tabText(8), QStringLiteral(" Supplement "));
  EXPECT_EQ(view->Tabs()->tabText(12), QStringLiteral(" Business "));
  EXPECT_EQ(view->Tabs()->tabText(15), QStringLiteral(" 4"));
}

TEST_F(FormViewTest, PagingKeysMoveThroughPagesAndStopAtTheEnds) {
  // A family name is set so the page has something of the return's to draw.
  SetFieldStr(7, "Smith");
  view->ShowTab(7);
  const QPixmap page = view->findChild<QLabel*>(QStringLiteral("Image"))->pixmap();
  ASSERT_FALSE(page.isNull());
  // Paging moves to another tab only at the foot or head of a page, so the test needs a page
  // taller than the viewport.
  EXPECT_GT(page.height(), view->ScrollBox()->viewport()->height()) << "the page scrolls";

  // Page Down scrolls down to the foot of tab 7, which is captioned " 8". The next press moves to
  // tab 8, which opens at its top.
  EXPECT_EQ(PressUntilTabChanges(Qt::Key_PageDown), 8) << "Page Down at the foot of \" 8\"";
  EXPECT_EQ(Bar()->value(), Bar()->minimum());
  // Going back a line from the top of tab 8 lands at the foot of tab 7, so the reading position
  // runs on across the boundary.
  EXPECT_EQ(PressUntilTabChanges(Qt::Key_Up), 7);
  EXPECT_EQ(Bar()->value(), Bar()->maximum()) << "back at the foot of the page before";

  view->ShowTab(15);
  // The last tab has no next page, so all 400 presses leave the tab unchanged and the page
  // scrolled to its bottom.
  EXPECT_EQ(PressUntilTabChanges(Qt::Key_PageDown), 15);
  EXPECT_EQ(Bar()->value(), Bar()->maximum());
  view->ShowTab(0);
  Bar()->setValue(0);
  EXPECT_EQ(PressUntilTabChanges(Qt::Key_PageUp), 0);
  // PageKey reports whether it handled the key, and a letter is not a paging key.
  EXPECT_FALSE(view->PageKey(Qt::Key_A));
}

TEST_F(FormViewTest, OverlayShowsEveryAnswerOfThePageAndTakesWhatTheStorePushes) {
  // The overlay is handed to the store so that a value the store pushes can reach it. It is
  // detached again at the end, before the fixture destroys the view.
  store->SetOverlay(view->Overlay());
  SetFieldStr(1, "123456782");
  view->ShowTab(0);
  FormOverlayLayer& overlay = *view->Overlay();
  int tfn = -1;
  // The entry is found by its tag, since the test fixes no order of entries on the page. Tag 1 is
  // the tax file number.
  for (int e = 0; e < FormOverlay::kEntryCount; ++e)
    if (overlay.Entry(e).tag == 1) tfn = e;
  ASSERT_GE(tfn, 0) << "the tax file number box is on the first page";
  EXPECT_EQ(overlay.Entry(tfn).text, "123456782");
  // Each entry carries a positive number for the screen that asks for it. The centre of its box
  // hit-tests back to the same entry.
  EXPECT_GT(overlay.Entry(tfn).screen, 0);
  EXPECT_EQ(overlay.EntryAt(overlay.Entry(tfn).box.center()), tfn);
  if (!qEnvironmentVariableIsEmpty("QELT_FORMVIEW_SHOT"))
    view->grab().save(qEnvironmentVariable("QELT_FORMVIEW_SHOT"));

  // The change is expected to reach the overlay through the store alone, with no ShowTab in
  // between.
  SetFieldStr(1, "876543210", true);
  EXPECT_EQ(overlay.Entry(tfn).text, "876543210") << "the store pushes a shown value";
  store->SetOverlay(nullptr);
}

TEST_F(FormViewTest, ATaxFileNumbersBlanksTakeNoneOfItsPlaces) {
  FormOverlayLayer& overlay = *view->Overlay();
  OverlayEntry tfn;
  tfn.tag = 1;
  tfn.code = 12;
  tfn.width = 9;
  tfn.box = {0, 0, 100, 19};
  // The two entries are alike, 9 places wide, except for tag and code: code 12 is the tax file
  // number's, code 0 is plain text.
  OverlayEntry text = tfn;
  text.tag = 7;
  text.code = 0;
  overlay.Place(1, tfn);
  overlay.Place(2, text);
  struct Case {
    const char* value;
    const char* asNumber;  // in the tax file number's box
    const char* asText;    // in a text box of the same width
  };
  // "123 456 782" keeps all 11 characters in the number box, because its blanks take none of the 9
  // places; the text box counts the blanks and cuts after 9 characters, giving "123 456 7".
  // "1234567890" has no blanks, so both boxes cut it to 9 digits. In "123 456 789 0" the number
  // box drops the tenth digit together with the blank before it.
  const Case cases[] = {
      {"123 456 782", "123 456 782", "123 456 7"}, {"123456782", "123456782", "123456782"},
      {"1234567890", "123456789", "123456789"},    {"123 456 789 0", "123 456 789", "123 456 7"},
      {" 12 345 678", " 12 345 678", " 12 345 6"},
  };
  for (const Case& c : cases) {
    overlay.ShowText(0, c.value);
    overlay.ShowText(1, c.value);
    EXPECT_EQ(overlay.Entry(0).text, c.asNumber) << c.value;
    EXPECT_EQ(overlay.Entry(1).text, c.asText) << c.value;
  }
}

// A payer's name, as long as the payment summaries take it, shows whole in
// its box of the form, and the box is wide enough for it.
TEST_F(FormViewTest, APayersNameShowsWholeOnTheForm) {
  const std::string name = "Australian Mutual Provident So";
  SetFieldStr(40, name);
  view->ShowTab(1);
  FormOverlayLayer& overlay = *view->Overlay();
  int payer = -1;
  for (int e = 0; e < FormOverlay::kEntryCount; ++e)
    if (overlay.Entry(e).tag == 40) payer = e;
  ASSERT_GE(payer, 0) << "the first payer is on the second page";
  EXPECT_EQ(overlay.Entry(payer).text, name);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  // The pixel size is two thirds of the box height by integer division; a 19-pixel box, for
  // example, gives 38 / 3 = 12. The name in bold at that size must be strictly narrower than the
  // box.
  font.setPixelSize(overlay.Entry(payer).box.height() * 2 / 3);
  EXPECT_LT(QFontMetrics(font).horizontalAdvance(QString::fromStdString(name)),
            overlay.Entry(payer).box.width());
}

}  // namespace
}  // namespace qelt
