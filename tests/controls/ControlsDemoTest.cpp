/*
 * Checks that the demonstration screen gets a real TXGrid and TTaxEdit from the registered widget
 * factories, and that these widgets are filled from the stored fields, grid totals included.
 * TearDown sets both factories back to null before the store fixture's own teardown.
 */
#include "controls/ControlsDemo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "interview/BoundControls.h"
#include "interview/ScreenView.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

class ControlsDemoTest : public test::StoreTest {
 protected:
  void TearDown() override {
    ScreenView::SetWidgetFactory(ControlKind::TaxEdit, nullptr);
    ScreenView::SetWidgetFactory(ControlKind::Grid, nullptr);
    test::StoreTest::TearDown();
  }
};

// Shows the demonstration screen with some answers; with QELT_SCREENSHOT set
// the picture is written there.
TEST_F(ControlsDemoTest, ShowsTheRealControlsFilledFromTheFields) {
  test::TestApplication();
  RegisterControlWidgets();
  // Ten strings read as two rows of five cells, so column 2 totals 1250 + 300 = 1550 and column 3
  // totals 15000.00 + 2400.50 = 17400.50.
  SetFieldLst(1995, {"51824753556", "S", "1250", "15000.00", "30/06/2002", "", "V", "300", "2400.50", ""});
  SetFieldVal(1996, 123.4L);
  SetFieldStr(1997, "01/07/1970");
  auto form = CreateControlsDemoScreen();
  ScreenView view(*form, nullptr);
  LoadScreenControls(*form);
  view.show();
  QApplication::setActiveWindow(&view);
  auto* grid = qobject_cast<TXGrid*>(view.WidgetFor("XGrid1"));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(qobject_cast<TTaxEdit*>(view.WidgetFor("TaxEdit1")), nullptr);
  EXPECT_EQ(grid->Core().ColumnTotalText(2), "1550");
  EXPECT_EQ(grid->Core().ColumnTotalText(3), "17400.50");
  // The stored value 123.4 is shown with two decimals.
  EXPECT_EQ(static_cast<TTaxEdit*>(view.WidgetFor("TaxEdit1"))->text(), QStringLiteral("123.40"));

  // A third edit is given the focus so that the grabbed picture includes an edit in its focused
  // state.
  view.WidgetFor("TaxEdit3")->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  const QImage image = view.grab().toImage();
  EXPECT_EQ(image.width(), TChildForm::kDesignWidth);
  // The picture is saved only when the variable is set.
  if (const char* path = std::getenv("QELT_SCREENSHOT")) image.save(QString::fromLocal8Bit(path));
}

}  // namespace
}  // namespace qelt
