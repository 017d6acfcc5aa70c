// Explaining a worked-out figure through the real widgets: the form view marks
// such figures and never takes them as typed, offers "Explain" on them by menu
// and key; the panel shows the rule and its inputs, follows a worked-out input
// in place and a typed one to the screen that asks for it; the estimate's lines
// explain themselves the same way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "app/TExplainPanel.h"
#include "app/TFormView.h"
#include "app/TMainForm.h"
#include "app/TResultLine.h"
#include "calc/DerivedTotals.h"
#include "controls/TTextLbl.h"
#include "explain/Explain.h"
#include "interview/BoundControls.h"
#include "interview/NavigationFixture.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TFrameWnd.h"
#include "platform/Latin1.h"
#include "print/FieldTypes.h"
#include "screens/Families.h"
#include "store/Amounts.h"
#include "store/Worksheets.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

constexpr int kTaxableIncome = 96;
constexpr int kIncomeLessDeductions = 127;
constexpr int kTotalIncome = 80;
constexpr int kOtherLosses = 209;
constexpr int kPageFourTab = 3;
constexpr int kEstimateScreen = 8101;
constexpr int kEstimateTaxableIncome = 695;
constexpr int kEstimateResult = 675;

std::vector<int> LinkTags(const TExplainPanel& panel) {
  std::vector<int> tags;
  for (QPushButton* link : panel.Links()) tags.push_back(link->property("tag").toInt());
  return tags;
}

QPushButton* LinkTo(const TExplainPanel& panel, int tag) {
  for (QPushButton* link : panel.Links())
    if (link->property("tag").toInt() == tag) return link;
  return nullptr;
}

// The small return of the checks (a salary of 40000) with losses of earlier
// years claimed, in the main window on the form view's page of taxable income.
class ExplainPanelTest : public test::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    test::TestApplication();
    DeclareFieldTypes();
    SetFieldVal(kOtherLosses, 1500);
    Interview().currentSection = 5;
    Interview().currentScreen = 1;
    SetReturnChanged(false);
    window = std::make_unique<TMainForm>();
    window->resize(900, 700);
    window->show();
    platform.FireTimer(window->TimerId());  // the splash's time is over
  }
  void TearDown() override {
    window.reset();
    NavigationTest::TearDown();
  }
  FormOverlayLayer& ShowPageFour() {
    window->ToggleView();
    EXPECT_TRUE(window->FormViewShown());
    window->FormView().ShowTab(kPageFourTab);
    return *window->FormView().Overlay();
  }
  static const OverlayEntry* BoxOf(const FormOverlayLayer& overlay, int tag) {
    for (const OverlayEntry& f : overlay.Figures())
      if (f.tag == tag) return &f;
    for (int e = 0; e < FormOverlay::kEntryCount; ++e)
      if (overlay.Entry(e).tag == tag) return &overlay.Entry(e);
    return nullptr;
  }
  static void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
  static void RightClick(QWidget& widget, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
  }
  // The menu a right click left open, if any.
  QMenu* OpenMenu() const {
    for (QMenu* menu : window->findChildren<QMenu*>(QStringLiteral("ExplainMenu")))
      if (menu->isVisible()) return menu;
    return nullptr;
  }
  TExplainPanel* Panel() const {
    auto* panel = window->findChild<TExplainPanel*>();
    return panel && panel->isVisible() ? panel : nullptr;
  }
  // The key is the main window's: it is the active one when the key is pressed.
  void PressExplainKey() {
    window->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  }

  std::unique_ptr<TMainForm> window;
};

TEST_F(ExplainPanelTest, AWorkedOutFigureIsMarkedAndExplainedNotTypedOver) {
  FormOverlayLayer& overlay = ShowPageFour();
  const OverlayEntry* taxable = BoxOf(overlay, kTaxableIncome);
  const OverlayEntry* losses = BoxOf(overlay, kOtherLosses);
  ASSERT_TRUE(taxable && losses) << "both are on page 4";
  EXPECT_TRUE(taxable->workedOut);
  EXPECT_FALSE(losses->workedOut) << "a typed answer is not marked";

  // The tint is drawn: a worked-out box is blue-grey where a typed one is white.
  const QImage page = window->FormView().ScrollBox()->widget()->grab().toImage();
  const QColor tinted = page.pixelColor(taxable->box.left() + 4, taxable->box.top() + 4);
  const QColor plain = page.pixelColor(losses->box.left() + 4, losses->box.top() + 4);
  EXPECT_EQ(plain, QColor(Qt::white));
  EXPECT_LT(tinted.red(), tinted.blue()) << tinted.name().toStdString();

  QHelpEvent hint(QEvent::ToolTip, taxable->box.center(), overlay.mapToGlobal(taxable->box.center()));
  QApplication::sendEvent(&overlay, &hint);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Worked out by Qelt"));

  // A double click on the figure explains it; it never leads to a screen to type it on.
  const long double before = GetFieldVal(kTaxableIncome);
  Mouse(overlay, QEvent::MouseButtonDblClick, taxable->box.center());
  EXPECT_TRUE(window->FormViewShown());
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kTaxableIncome);
  EXPECT_EQ(GetFieldVal(kTaxableIncome), before);
}

TEST_F(ExplainPanelTest, TheMenuOffersExplainOnAWorkedOutBoxOnlyAndTheKeyExplainsTheChosenBox) {
  FormOverlayLayer& overlay = ShowPageFour();
  const OverlayEntry taxable = *BoxOf(overlay, kTaxableIncome);
  const OverlayEntry losses = *BoxOf(overlay, kOtherLosses);

  RightClick(overlay, losses.box.center());
  QMenu* menu = overlay.findChild<QMenu*>(QStringLiteral("ExplainMenu"));
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Go to the question"));
  menu->close();

  RightClick(overlay, taxable.box.center());
  menu = nullptr;
  for (QMenu* m : overlay.findChildren<QMenu*>(QStringLiteral("ExplainMenu")))
    if (m->isVisible()) menu = m;
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Explain\tCtrl+E"));
  menu->actions().front()->trigger();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kTaxableIncome);
  Panel()->hide();

  // The key works on the box the mouse chose; with none, or a typed one, it
  // offers the page's worked-out figures.
  ASSERT_TRUE(overlay.Selected());
  EXPECT_EQ(overlay.Selected()->tag, kTaxableIncome);
  PressExplainKey();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kTaxableIncome);
  Mouse(overlay, QEvent::MouseButtonPress, losses.box.center());
  PressExplainKey();
  EXPECT_EQ(Panel()->CurrentTag(), 0);
  const std::vector<int> choices = LinkTags(*Panel());
  EXPECT_NE(std::find(choices.begin(), choices.end(), kTaxableIncome), choices.end());
  EXPECT_NE(std::find(choices.begin(), choices.end(), kIncomeLessDeductions), choices.end());
  EXPECT_EQ(std::find(choices.begin(), choices.end(), kOtherLosses), choices.end());
}

// Opened with the mouse, the menu is answered with the keyboard: Return takes its entry.
TEST_F(ExplainPanelTest, ReturnTakesTheRightClickMenusEntry) {
  FormOverlayLayer& overlay = ShowPageFour();
  RightClick(overlay, BoxOf(overlay, kTaxableIncome)->box.center());
  QMenu* menu = nullptr;
  for (QMenu* m : overlay.findChildren<QMenu*>(QStringLiteral("ExplainMenu")))
    if (m->isVisible()) menu = m;
  ASSERT_TRUE(menu);
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kTaxableIncome);
  EXPECT_FALSE(menu->isVisible());
}

TEST_F(ExplainPanelTest, TabWalksThePageAndEnterExplainsAWorkedOutBoxOrLeadsToTheQuestion) {
  FormOverlayLayer& overlay = ShowPageFour();
  TFormView& view = window->FormView();
  // Down the page every box is reached once, then the walk starts over.
  auto tabUntil = [&](int tag, Qt::KeyboardModifiers modifiers) {
    for (int i = 0; i < 2 * FormOverlay::kEntryCount; ++i) {
      QTest::keyClick(&view, Qt::Key_Tab, modifiers);
      if (overlay.Selected() && overlay.Selected()->tag == tag) return true;
    }
    return false;
  };
  ASSERT_TRUE(tabUntil(kTaxableIncome, Qt::NoModifier));
  QTest::keyClick(&view, Qt::Key_Return);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kTaxableIncome);
  EXPECT_TRUE(window->FormViewShown());
  Panel()->hide();

  ASSERT_TRUE(tabUntil(kOtherLosses, Qt::ShiftModifier));
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_FALSE(window->FormViewShown());
  EXPECT_EQ(Interview().ScreenNumber(), BoxOf(overlay, kOtherLosses)->screen);
}

TEST_F(ExplainPanelTest, ThePanelShowsTheRuleAndFollowsWorkedOutInputsWithTheKeyboard) {
  RecalculateTotals();
  const std::optional<Explanation> rule = ExplainField(kTaxableIncome);
  ASSERT_TRUE(rule);
  window->ExplainPanel().Explain(kTaxableIncome);
  TExplainPanel& panel = *Panel();
  EXPECT_EQ(panel.Heading(),
            ToQString(FieldLabel(kTaxableIncome) + ": " + FormatCentsGrouped(GetFieldVal(kTaxableIncome))));
  EXPECT_EQ(rule->value, GetFieldVal(kTaxableIncome));
  EXPECT_EQ(panel.RuleText(), ToQString(rule->text));
  // The nil losses of primary production are left out of the sum, and said to be.
  EXPECT_EQ(LinkTags(panel), (std::vector<int>{kIncomeLessDeductions, kOtherLosses}));
  EXPECT_EQ(LinkTo(panel, kOtherLosses)->text(), ToQString(FieldLabel(kOtherLosses)));
  auto* nil = panel.findChild<QLabel*>(QStringLiteral("NilParts"));
  ASSERT_TRUE(nil);
  EXPECT_TRUE(nil->isVisible());
  EXPECT_FALSE(panel.CanGoBack());

  // Tab reaches the links, Enter follows the one with the focus.
  panel.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(panel.focusWidget(), panel.Links().front()) << "the keyboard starts on the first link";
  QTest::keyClick(&panel, Qt::Key_Return);
  EXPECT_EQ(panel.CurrentTag(), kIncomeLessDeductions);
  EXPECT_TRUE(panel.CanGoBack());
  EXPECT_EQ(LinkTags(panel), std::vector<int>{kTotalIncome});
  QTest::keyClick(&panel, Qt::Key_Return);
  EXPECT_EQ(panel.CurrentTag(), kTotalIncome);
  QTest::keyClick(&panel, Qt::Key_Left, Qt::AltModifier);
  QTest::keyClick(&panel, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(panel.CurrentTag(), kTaxableIncome);
  EXPECT_FALSE(panel.BackButton()->isEnabled());
  QTest::keyClick(&panel, Qt::Key_Tab);
  EXPECT_EQ(panel.focusWidget(), LinkTo(panel, kOtherLosses));
  QTest::keyClick(&panel, Qt::Key_F1);
  ASSERT_FALSE(platform.HelpTopics().empty());
  EXPECT_EQ(platform.HelpTopics().back(), 116) << "the page that tells how explaining works";
  QTest::keyClick(&panel, Qt::Key_Escape);
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(ExplainPanelTest, ATypedInputLeadsToTheScreenThatAsksForIt) {
  ShowPageFour();
  window->ExplainPanel().Explain(kTaxableIncome);
  QPushButton* losses = LinkTo(*Panel(), kOtherLosses);
  ASSERT_TRUE(losses);
  const int screen = FieldScreen(kOtherLosses);
  ASSERT_GT(screen, 0);
  losses->click();
  EXPECT_FALSE(Panel()) << "out of the way of the question";
  EXPECT_FALSE(window->FormViewShown());
  ASSERT_TRUE(window->Frame().Screen());
  EXPECT_EQ(Interview().ScreenNumber(), screen);
  EXPECT_EQ(window->Frame().Screen()->ClassName(), FindCatalogueEntry(screen)->className);

  // From the interview as well: the explanation's link moves the interview on.
  window->ExplainPanel().Explain(kTaxableIncome);
  Interview().currentSection = 5;
  Interview().currentScreen = 1;
  window->NavigationOf().ShowCurrentScreen();
  ASSERT_EQ(window->Frame().Screen()->ClassName(), FindCatalogueEntry(501)->className);
  LinkTo(*Panel(), kOtherLosses)->click();
  EXPECT_EQ(Interview().ScreenNumber(), screen);
  EXPECT_EQ(window->Frame().Screen()->ClassName(), FindCatalogueEntry(screen)->className);
}

// A figure read from a worksheet is shown by the words that name its
// worksheet, as plain text: the worksheet fields have no question of their own.
TEST_F(ExplainPanelTest, AWorksheetFigureIsNamedByItsWorksheetWithoutALink) {
  SetFieldChecked(120);
  SetFieldStr(710, "12 Smith St");
  SetFieldVal(717, 9000);
  SetFieldVal(728, 4000);
  StoreWorksheet(4, 1);
  RecalculateTotals();
  constexpr int kRentInterest = 196;
  window->ExplainPanel().Explain(kRentInterest);
  TExplainPanel* panel = Panel();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(LinkTo(*panel, 728)) << "no screen asks for a worksheet field on its own";
  const QString words = QStringLiteral("Rental property 1 (12 Smith St): interest on loans");
  const QList<QLabel*> labels = panel->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) { return l->text() == words; }))
      << "the worksheet's figure is named by its worksheet alone";
}

TEST_F(ExplainPanelTest, TheKeyOffersTheWorkedOutFiguresAScreenShowsInItsBoxes) {
  Behave(FindCatalogueEntry(501)->className, [](test::TestScreen& s) {
    s.AddControl(ControlKind::TaxEdit, "TaxEdit1", kOtherLosses, {}).readOnly = false;
    s.AddControl(ControlKind::TaxEdit, "TaxEdit2", kTaxableIncome, {}).readOnly = true;
    s.AddControl(ControlKind::TaxEdit, "TaxEdit3", kTotalIncome, {}).SetVisible(false);
  });
  window->NavigationOf().ShowCurrentScreen();
  PressExplainKey();
  ASSERT_TRUE(Panel());
  // Then the result, which the line under the interview shows.
  ASSERT_TRUE(window->ResultLine().isVisible());
  EXPECT_EQ(LinkTags(*Panel()), (std::vector<int>{kTaxableIncome, kEstimateResult}));
}

// The estimate screens themselves, with their real labels.
class EstimateExplainTest : public ExplainPanelTest {
 protected:
  void SetUp() override {
    RegisterControlWidgets();
    ExplainPanelTest::SetUp();
    for (const ScreenClass& c : EstimateScreens()) RegisterScreen(std::string(c.name), c.make);
    Interview().currentSection = kEstimateScreen / 100;
    Interview().currentScreen = kEstimateScreen % 100;
    window->NavigationOf().ShowCurrentScreen();
  }
  TTextLbl& Estimate() const {
    auto* label = window->Frame().findChild<TTextLbl*>(QStringLiteral("TextLbl1"));
    EXPECT_TRUE(label);
    label->grab();  // laid out as painted
    return *label;
  }
  static QPoint LineOf(const TTextLbl& label, int tag) {
    for (const HotSpot& s : label.Model().ValueSpots())
      if (s.id == tag) return {(s.left + s.right) / 2, (s.top + s.bottom) / 2};
    return {-1, -1};
  }
};

TEST_F(EstimateExplainTest, EachWorkedOutLineExplainsItselfByMenuAndTheKeyOffersThemAll) {
  ASSERT_EQ(window->Frame().Screen()->ClassName(), "TAssessScr1");
  TTextLbl& label = Estimate();
  // Each line's area is where its figure is drawn, lines left out taking none.
  for (const HotSpot& s : label.Model().ValueSpots()) {
    std::string value;
    label.Model().OnScreenTag(s.id, value);
    if (value.empty()) continue;
    QtTextMeasurer measurer(&label);
    bool drawn = false;
    for (const TextRun& run : label.Model().Paint({0, 0, label.width(), label.height()}, measurer, {}).runs)
      drawn = drawn || (run.text.find(value) != std::string::npos && run.y >= s.top && run.y <= s.bottom);
    EXPECT_TRUE(drawn) << "tag " << s.id << " " << value;
  }

  const QPoint taxable = LineOf(label, kEstimateTaxableIncome);
  ASSERT_GE(taxable.y(), 0);
  RightClick(label, taxable);
  QMenu* menu = OpenMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Explain\tCtrl+E"));
  menu->actions().front()->trigger();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kEstimateTaxableIncome);
  EXPECT_EQ(Panel()->RuleText(), ToQString(ExplainField(kEstimateTaxableIncome)->text));
  Panel()->hide();

  // And by the keyboard once the menu is up.
  RightClick(label, taxable);
  menu = OpenMenu();
  ASSERT_TRUE(menu);
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->CurrentTag(), kEstimateTaxableIncome);
  Panel()->hide();

  // The title line shows a year, nothing worked out: no menu.
  RightClick(label, LineOf(label, 99999));
  EXPECT_FALSE(OpenMenu());

  PressExplainKey();
  ASSERT_TRUE(Panel());
  const std::vector<int> choices = LinkTags(*Panel());
  for (int tag : {kEstimateTaxableIncome, 661, 662, kEstimateResult})
    EXPECT_NE(std::find(choices.begin(), choices.end(), tag), choices.end()) << tag;
  EXPECT_EQ(std::find(choices.begin(), choices.end(), 99999), choices.end());
  // A caption's "&" ("offsets & credits") is shown, not taken for a shortcut key.
  for (QPushButton* link : Panel()->Links())
    EXPECT_TRUE(QKeySequence::mnemonic(link->text()).isEmpty()) << link->text().toStdString();
  LinkTo(*Panel(), kEstimateResult)->click();
  EXPECT_EQ(Panel()->CurrentTag(), kEstimateResult);

  // The result's words are a figure of text: the heading shows what they say.
  constexpr int kResultWords = 699;
  ASSERT_FALSE(GetFieldStr(kResultWords).empty());
  Panel()->Explain(kResultWords);
  EXPECT_TRUE(Panel()->Heading().endsWith(QStringLiteral(": ") + ToQString(GetFieldStr(kResultWords))))
      << Panel()->Heading().toStdString();
}

}  // namespace
}  // namespace qelt
