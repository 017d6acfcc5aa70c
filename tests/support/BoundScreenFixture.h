#pragma once
// A fresh store and one screen rendered with the real data-entry widgets:
// the fixture of the tax edit and table grid widget tests.

#include <QApplication>

#include <memory>

#include "interview/BoundControls.h"
#include "interview/ScreenView.h"
#include "platform/ScriptedPlatform.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"

namespace qelt::test {

class BoundScreenTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    TestApplication();
    SetCurrentPlatform(&platform);
    RegisterControlWidgets();
  }
  void TearDown() override {
    view.reset();
    form.reset();
    ScreenView::SetWidgetFactory(ControlKind::TaxEdit, nullptr);
    ScreenView::SetWidgetFactory(ControlKind::Grid, nullptr);
    SetCurrentPlatform(nullptr);
    StoreTest::TearDown();
  }

  // Renders `form`, loads its controls from the store and activates it.
  void Show() {
    view = std::make_unique<ScreenView>(*form, nullptr);
    LoadScreenControls(*form);
    view->show();
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    QCoreApplication::processEvents();
  }

  ScriptedPlatform platform;
  std::unique_ptr<TChildForm> form = std::make_unique<TChildForm>("TQTest");
  std::unique_ptr<ScreenView> view;
};

}  // namespace qelt::test
