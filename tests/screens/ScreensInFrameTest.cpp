// The interview's screens in the real frame with their widgets, offscreen:
// every screen shows, and Next moves on from entry screens whose answers
// are complete.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "check/CheckFixture.h"
#include "check/Validation.h"
#include "controls/LineTyping.h"
#include "controls/TColorButton.h"
#include "controls/TTextLbl.h"
#include "controls/TXGrid.h"
#include "controls/TaxEditCore.h"
#include "ftb/FtbData.h"
#include "interview/BoundControls.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/ScreenView.h"
#include "interview/TFrameWnd.h"
#include "modules/ModuleScreens.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldTags.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt::test {
namespace {

// The lodgment screens past Errors show only for a return that passes
// validation, and the review only for one the audit has a word about.
void PrepareLodgmentSection(int number) {
  struct Clean : CheckTest {
    using CheckTest::FillCleanReturn;
  };
  if (number < 8202 || number > 8205) return;
  Clean::FillCleanReturn();
  SetFieldStr(1300, "EI");
  SetFieldStr(7, "Smmmith");
}

class ScreensInFrame : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    TestApplication();
    previousDir_ = CurrentDirectory();
    SetCurrentDirectory(dir.Path());
    DeclareFieldTypes();
    SetNewReturnDefaults();
    RegisterControlWidgets();
    RegisterInterviewScreens();
    SetTotalsRecalculation([] {});
    Interview() = InterviewPosition{};
    Navigation() = NavigationState{};
    frame = std::make_unique<TFrameWnd>();
    frame->resize(800, 560);
    nav = std::make_unique<InterviewNavigation>(*frame);
    frame->SetController(nav.get());
  }
  void TearDown() override {
    frame->SetController(nullptr);
    nav.reset();
    frame.reset();
    for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
    SetTotalsRecalculation(nullptr);
    SetCurrentDirectory(previousDir_);
    StoreTest::TearDown();
  }
  void ShowAt(int number) {
    Interview().currentSection = number / 100;
    Interview().currentScreen = number % 100;
    nav->ShowCurrentScreen();
    platform.DeliverPosted();
  }
  // Straight to a screen, the one before not asked whether it may be left,
  // and whatever it said on showing put aside.
  void ShowStraight(int number) {
    frame->DiscardScreen();
    Navigation() = NavigationState{};
    PrepareLodgmentSection(number);
    ShowAt(number);
    dialogs.ClearShown();
  }
  void Click(const char* button) {
    auto* b = frame->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    platform.DeliverPosted();
  }

  // Every text of the screen at its design size keeps within its label: a
  // word past the right edge is a word the user never sees.
  static void ExpectTextsFit(TChildForm& form, int number) {
    QtTextMeasurer measurer;
    for (const auto& c : form.Controls()) {
      TaggedText* text = c->Label();
      if (!text || !c->Visible()) continue;
      const ControlBounds& b = c->Bounds();
      const TextPaint paint = text->Paint({0, 0, b.width, b.height}, measurer, {b.height, false, 0, 0});
      for (const TextRun& run : paint.runs)
        EXPECT_LE(run.x + run.width, b.width + 1)
            << number << " " << c->Name() << " cuts \"" << run.text << "\" at its right edge";
    }
  }

  // A plain caption beside a field is one line, cut at its right edge when
  // too long: it must keep within its label in the font it is shown in,
  // which grows with the window in whole points and so may outgrow the label.
  void ExpectCaptionsFit(TChildForm& form, int number) {
    for (const auto& c : form.Controls()) {
      if (c->Kind() != ControlKind::Label || !c->Visible()) continue;
      auto* label = qobject_cast<QLabel*>(frame->View()->WidgetFor(c->Name()));
      if (!label || label->wordWrap()) continue;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
          << number << " " << c->Name() << " cuts \"" << c->Text() << "\" at its right edge (window "
          << frame->width() << "x" << frame->height() << ", label " << c->Bounds().width << " wide)";
    }
    // A tick's caption is cut the same way.
    for (const auto& c : form.Controls()) {
      if (c->Kind() != ControlKind::CheckBox || !c->Visible()) continue;
      auto* box = qobject_cast<QCheckBox*>(frame->View()->WidgetFor(c->Name()));
      if (!box) continue;
      EXPECT_LE(box->sizeHint().width(), box->width())
          << number << " " << c->Name() << " tick cuts \"" << c->Text() << "\" (window " << frame->width()
          << "x" << frame->height() << ", box " << c->Bounds().width << " wide)";
    }
  }

  // No caption sits on another control: a caption written over a caption
  // or a box cannot be read. Group boxes hold others, and a label left
  // empty paints nothing.
  // The frame shows a screen's design height and no more: a control below it
  // is out of the taxpayer's sight.
  static void ExpectNothingPastTheFoot(TChildForm& form, int number) {
    for (const auto& c : form.Controls())
      EXPECT_LE(c->Bounds().top + c->Bounds().height, form.Height) << number << " " << c->Name();
  }

  static void ExpectNoOverlaps(TChildForm& form, int number) {
    std::vector<const ScreenControl*> shown;
    const ScreenControl* help = HelpBoxOf(form);  // placed at the bottom when shown
    for (const auto& c : form.Controls()) {
      if (!c->Visible() || c->Kind() == ControlKind::GroupBox || c.get() == help) continue;
      if (c->Kind() == ControlKind::Label && c->Text().empty() && !c->Bound()) continue;
      shown.push_back(c.get());
    }
    auto overlap = [](const ControlBounds& a, const ControlBounds& b) {
      return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
             b.top < a.top + a.height;
    };
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const bool text = shown[i]->Kind() == ControlKind::Label || shown[j]->Kind() == ControlKind::Label;
        if (text && overlap(shown[i]->Bounds(), shown[j]->Bounds()))
          ADD_FAILURE() << number << " " << shown[i]->Name() << " \"" << shown[i]->Text() << "\" lies over "
                        << shown[j]->Name() << " \"" << shown[j]->Text() << "\"";
      }
  }

  // Every table's columns fit beside its frame and a vertical scroll bar:
  // no column title or total hides behind a horizontal one.
  void ExpectTablesFit(TChildForm& form, int number) {
    for (const auto& c : form.Controls()) {
      auto* grid = dynamic_cast<TXGrid*>(frame->View()->WidgetFor(c->Name()));
      if (!grid) continue;
      const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width();
      // A business or tax file number cut short would be misread.
      for (int col = 0; col < grid->Core().ColCount(); ++col) {
        const ColumnKind kind = grid->Core().Column(col).kind;
        if ((kind != ColumnKind::ABN && kind != ColumnKind::TFN) || grid->columnWidth(col) == 0) continue;
        const int needed = grid->fontMetrics().horizontalAdvance(QStringLiteral("00 000 000 000")) + 8;
        EXPECT_GE(grid->columnWidth(col), needed) << number << " " << c->Name() << " column " << col;
      }
      EXPECT_LE(grid->horizontalHeader()->length(), room)
          << number << " " << c->Name() << " is wider than its frame";
    }
  }

  // No two controls in sight share an Alt key, the frame's buttons among
  // them: a shared key only moves the focus from one to the other and
  // presses neither. A control disabled for now counts: it is enabled later.
  void ExpectAltKeysDistinct(int number) {
    std::map<int, QString> taken;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(frame.get())) continue;
      QString text;
      if (auto* button = qobject_cast<QAbstractButton*>(w))
        text = button->text();
      else if (auto* group = qobject_cast<QGroupBox*>(w))
        text = group->title();
      else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
        text = label->text();
      const QKeySequence key = QKeySequence::mnemonic(text);
      if (key.isEmpty()) continue;
      const auto [at, fresh] = taken.emplace(key[0].toCombined(), text);
      if (!fresh)
        ADD_FAILURE() << number << ": \"" << text.toStdString() << "\" and \"" << at->second.toStdString()
                      << "\" share " << key.toString().toStdString();
    }
  }

  // Assistive technology reads every control Tab reaches with words the
  // screen shows, never with nothing: a box by the caption on its row to its
  // left, a tick or a button by its own text (after the question it answers),
  // a table or a list by a caption of the screen or its title.
  void ExpectControlsNamed(int number) {
    ScreenView* view = frame->View();
    ASSERT_NE(view, nullptr) << number;
    struct Caption {
      QRect rect;
      QString text;
    };
    std::vector<Caption> captions;
    for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(view)) continue;
      QString text;
      if (auto* label = qobject_cast<QLabel*>(w)) {
        text = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        // A caption is read as it shows.
        EXPECT_EQ(text.toStdString(), label->text().toStdString())
            << number << " " << w->objectName().toStdString();
      } else if (qobject_cast<TTextLbl*>(w)) {
        text = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
      }
      if (!text.simplified().isEmpty()) captions.push_back({w->geometry(), text.simplified()});
    }
    std::set<QString> shown;
    for (const Caption& c : captions) shown.insert(c.text);
    if (auto* title = frame->findChild<QLabel*>(QStringLiteral("TitleLabel")))
      shown.insert(title->text().simplified());
    // Shown words, a row's caption with its column's heading, or a box's
    // caption read on for the lines below it.
    std::function<bool(const QString&)> fromScreen = [&](const QString& name) {
      if (shown.count(name)) return true;
      static const QRegularExpression line(QStringLiteral("^(.+) line \\d+$"));
      if (const auto m = line.match(name); m.hasMatch()) return fromScreen(m.captured(1));
      for (const QString& row : shown)
        if (name.startsWith(row + QStringLiteral(", ")) && shown.count(name.mid(row.size() + 2))) return true;
      return false;
    };
    for (QWidget* w : view->TabChain()) {
      const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).simplified();
      const std::string what = std::to_string(number) + " " + w->objectName().toStdString();
      EXPECT_FALSE(name.isEmpty()) << what << " has no name";
      if (name.isEmpty()) continue;
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
        // The caption nearest on its row, to its left, is the box's.
        const Caption* beside = nullptr;
        for (const Caption& c : captions) {
          const int middle = c.rect.center().y();
          if (middle < w->y() - 4 || middle > w->geometry().bottom() + 4 || c.rect.right() > w->x() + 8)
            continue;
          if (!beside || c.rect.right() > beside->rect.right()) beside = &c;
        }
        if (beside) {
          EXPECT_TRUE(name == beside->text || name.startsWith(beside->text + QStringLiteral(", ")))
              << what << " is named \"" << name.toStdString() << "\" beside \"" << beside->text.toStdString()
              << "\"";
        }
      }
      QString own;
      if (auto* button = qobject_cast<QAbstractButton*>(w))
        own = QString(button->text()).remove(QLatin1Char('&')).simplified();
      bool named = fromScreen(name) || (!own.isEmpty() && name == own);
      for (const QString& caption : shown)
        named |= !own.isEmpty() && name == caption + QLatin1Char(' ') + own;
      EXPECT_TRUE(named) << what << " is named \"" << name.toStdString()
                         << "\", words the screen does not show";
    }
  }

  // What a screen writes stands out from what it is written on: captions
  // and ticks in their palette's colour on the screen's own, tagged texts
  // and coloured buttons as they are drawn. 3:1 is the least contrast
  // large text may have and still be read.
  void ExpectReadable(int number) {
    ScreenView* view = frame->View();
    ASSERT_NE(view, nullptr) << number;
    const QColor behind = view->palette().color(QPalette::Window);
    // The title in its section's colour on its strip: large and bold, it reads at 2:1.
    if (auto* title = frame->findChild<QLabel*>(QStringLiteral("TitleLabel"))) {
      const QWidget* strip = title->parentWidget();
      EXPECT_GE(ContrastRatio(title->palette().color(QPalette::WindowText),
                              strip->palette().color(strip->backgroundRole())),
                2.0)
          << number << " title";
    }
    for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isVisibleTo(view)) continue;
      const std::string what = std::to_string(number) + " " + w->objectName().toStdString();
      if (qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        const QColor written = w->palette().color(w->foregroundRole());
        EXPECT_GE(ContrastRatio(written, behind), 3.0)
            << what << " writes " << written.name().toStdString() << " on " << behind.name().toStdString();
      } else if (qobject_cast<TTextLbl*>(w) || qobject_cast<TColorButton*>(w)) {
        if (w->width() <= 0 || w->height() <= 0) continue;
        if (auto* text = qobject_cast<TTextLbl*>(w); text && ShownTextOf(text->Model()).text.empty())
          continue;
        // The commonest colour is what the words are drawn on.
        const QImage image = w->grab().toImage();
        std::map<QRgb, int> counts;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
        const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                            })->first;
        int readable = 0;
        for (const auto& [colour, count] : counts)
          if (ContrastRatio(QColor(colour), QColor(ground)) >= 3.0) readable += count;
        EXPECT_GE(readable, 10) << what << " draws nothing that stands out from "
                                << QColor(ground).name().toStdString();
      }
    }
  }

  // Every number of the interview and every screen of the calculation
  // libraries, as they show.
  void ForEveryScreenShown(const std::function<void(int)>& check, int& checked) {
    for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
      for (int number = std::max(e.first, 1); number <= e.last; ++number) {
        CreatedScreen probe = CreateScreen(number);
        if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
        ShowStraight(number);
        if (!frame->Screen()) continue;
        check(number);
        ++checked;
      }
    }
    SetPartLeftHandler([](int) {});
    for (const ModulePart& part : {CapitalGainsPart(), FamilyBenefitPart()}) {
      HostModulePart(part);
      for (const ModuleScreen& s : part.screens) {
        frame->DiscardScreen();
        Navigation() = NavigationState{};
        ShowAt(s.number);
        dialogs.ClearShown();
        if (!frame->Screen()) continue;
        check(s.number);
        ++checked;
      }
      frame->DiscardScreen();
      EndModulePart(part);
    }
    SetPartLeftHandler(nullptr);
  }

  // The frame on the screen, with the keys going to it.
  void ShowFrame() {
    frame->show();
    frame->activateWindow();
    QCoreApplication::processEvents();
  }
  // Keys as the window system delivers them: to the widget holding the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, mods);
    QCoreApplication::processEvents();
    platform.DeliverPosted();
  }
  void Type(const char* text) {
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QString::fromLatin1(text));
    QCoreApplication::processEvents();
  }
  QWidget* WidgetFor(int tag) const {
    for (const auto& c : frame->Screen()->Controls())
      if (c->Tag() == tag) return frame->View()->WidgetFor(c->Name());
    return nullptr;
  }
  QLineEdit* EditFor(int tag) const {
    for (const auto& c : frame->Screen()->Controls())
      if (c->Tag() == tag) return qobject_cast<QLineEdit*>(frame->View()->WidgetFor(c->Name()));
    return nullptr;
  }
  static bool Focused(const QWidget* w) { return w && QApplication::focusWidget() == w; }

  TempDir dir;
  ScopedScriptedPlatform platform;
  std::unique_ptr<TFrameWnd> frame;
  std::unique_ptr<InterviewNavigation> nav;

 private:
  std::filesystem::path previousDir_;
};

TEST_F(ScreensInFrame, EveryScreenShowsWithItsWidgets) {
  std::set<std::string> seen;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen probe = CreateScreen(number);
      if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
      if (!seen.insert(probe.screen->ClassName()).second || number == 0) continue;
      // Straight to each screen: the one before is not asked whether it may be left.
      frame->DiscardScreen();
      Navigation() = NavigationState{};
      PrepareLodgmentSection(number);
      ShowAt(number);
      ASSERT_NE(frame->Screen(), nullptr) << number;
      EXPECT_EQ(frame->Screen()->ClassName(), probe.screen->ClassName()) << number;
      EXPECT_TRUE(dialogs.Shown().empty()) << number << ": " << dialogs.Shown().front().text;
      dialogs.ClearShown();
      ExpectTextsFit(*frame->Screen(), number);
      ExpectTablesFit(*frame->Screen(), number);
      ExpectNoOverlaps(*frame->Screen(), number);
      ExpectNothingPastTheFoot(*frame->Screen(), number);
    }
  }
  EXPECT_GT(seen.size(), 50u);
}

// A total shows only when it holds an amount: the business totals screen
// with every total filled has none hidden under a heading or caption.
TEST_F(ScreensInFrame, BusinessTotalsHoldingAmountsAreNotCovered) {
  for (const int tag : {299, 300, 349, 350, 1367, 1368, 1369, 1370, 1233, 1234, 1236, 1237}) {
    SetFieldType(tag, kTypeDollars);
    SetFieldVal(tag, 1000 + tag);
  }
  ShowAt(2627);
  ASSERT_NE(frame->Screen(), nullptr);
  ExpectNoOverlaps(*frame->Screen(), 2627);
}

// Every caption at design size and again in a larger window, which shows
// the screens scaled up and their fonts grown in whole points. Every number,
// not every class: a class shown at several numbers may give each its own
// captions.
TEST_F(ScreensInFrame, EveryCaptionFitsAtEveryNumberAndInALargerWindow) {
  for (const QSize size : {QSize(800, 560), QSize(1024, 720)}) {
    // Hidden, the frame keeps the screens at design size.
    frame->resize(size);
    frame->setVisible(size.width() > 800);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->Fraction().IsOne(), size.width() == 800);
    for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
      for (int number = std::max(e.first, 1); number <= e.last; ++number) {
        CreatedScreen probe = CreateScreen(number);
        if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
        frame->DiscardScreen();
        Navigation() = NavigationState{};
        PrepareLodgmentSection(number);
        ShowAt(number);
        dialogs.ClearShown();
        if (frame->Screen()) ExpectCaptionsFit(*frame->Screen(), number);
      }
    }
  }
  frame->hide();
  frame->DiscardScreen();
}

// The calculation libraries' screens, hosted as their library hosts them,
// pass the same checks.
TEST_F(ScreensInFrame, EveryLibraryScreenShowsWithItsWidgets) {
  SetPartLeftHandler([](int) {});
  for (const ModulePart& part : {CapitalGainsPart(), FamilyBenefitPart()}) {
    HostModulePart(part);
    for (const ModuleScreen& s : part.screens) {
      frame->DiscardScreen();
      Navigation() = NavigationState{};
      ShowAt(s.number);
      ASSERT_NE(frame->Screen(), nullptr) << s.number;
      EXPECT_EQ(frame->Screen()->ClassName(), s.screenClass.name) << s.number;
      EXPECT_TRUE(dialogs.Shown().empty()) << s.number << ": " << dialogs.Shown().front().text;
      dialogs.ClearShown();
      ExpectTextsFit(*frame->Screen(), s.number);
      ExpectCaptionsFit(*frame->Screen(), s.number);
      ExpectTablesFit(*frame->Screen(), s.number);
      ExpectNoOverlaps(*frame->Screen(), s.number);
      ExpectNothingPastTheFoot(*frame->Screen(), s.number);
    }
    // The captions again in the library's own window, which shows the screens scaled up.
    frame->resize(1024, 720);
    frame->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(frame->Fraction().IsOne());
    for (const ModuleScreen& s : part.screens) {
      frame->DiscardScreen();
      Navigation() = NavigationState{};
      ShowAt(s.number);
      dialogs.ClearShown();
      if (frame->Screen()) ExpectCaptionsFit(*frame->Screen(), s.number);
    }
    frame->resize(800, 560);
    QCoreApplication::processEvents();
    platform.DeliverPosted();
    frame->hide();
    frame->DiscardScreen();
    EndModulePart(part);
  }
  SetPartLeftHandler(nullptr);
}

// Every number of the interview and every screen of the calculation
// libraries, as they show.
TEST_F(ScreensInFrame, NoTwoControlsOfAScreenShareAnAltKey) {
  int checked = 0;
  ForEveryScreenShown([this](int number) { ExpectAltKeysDistinct(number); }, checked);
  EXPECT_GT(checked, 300);
}

// A high-contrast palette (white text on black) and twice the size: every
// screen stays readable, its captions fit and nothing lies over another.
TEST_F(ScreensInFrame, EveryScreenReadsAtHighContrastAndTwiceTheSize) {
  const QPalette before = QApplication::palette();
  QPalette contrast;
  for (const QPalette::ColorRole role :
       {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
    contrast.setColor(role, Qt::black);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    contrast.setColor(role, Qt::white);
  contrast.setColor(QPalette::Highlight, Qt::yellow);
  contrast.setColor(QPalette::HighlightedText, Qt::black);
  QApplication::setPalette(contrast);
  frame->resize(2 * 800, 2 * 560);
  frame->show();
  QCoreApplication::processEvents();
  ASSERT_GE(static_cast<double>(frame->Fraction().num) / frame->Fraction().den, 1.9);
  int checked = 0;
  ForEveryScreenShown(
      [this](int number) {
        ExpectReadable(number);
        ExpectCaptionsFit(*frame->Screen(), number);
        ExpectTablesFit(*frame->Screen(), number);
        ExpectNoOverlaps(*frame->Screen(), number);
      },
      checked);
  EXPECT_GT(checked, 300);
  frame->hide();
  QApplication::setPalette(before);
}

TEST_F(ScreensInFrame, EveryControlTabReachesIsNamedWithTheWordsItsScreenShows) {
  int checked = 0;
  ForEveryScreenShown([this](int number) { ExpectControlsNamed(number); }, checked);
  EXPECT_GT(checked, 300);
}

// A table is read as a table: its columns by their titles, and the cell
// being typed into by its column's title and its row.
TEST_F(ScreensInFrame, ATableIsReadByItsColumnTitlesAndRows) {
  ShowFrame();
  int tables = 0;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = std::max(e.first, 1); number <= e.last && tables < 5; ++number) {
      CreatedScreen probe = CreateScreen(number);
      if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
      ShowStraight(number);
      if (!frame->Screen()) continue;
      for (const auto& c : frame->Screen()->Controls()) {
        auto* grid = dynamic_cast<TXGrid*>(frame->View()->WidgetFor(c->Name()));
        if (!grid || !grid->isVisible()) continue;
        ++tables;
        SCOPED_TRACE(std::to_string(number) + " " + c->Name());
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->tableInterface(), nullptr);
        EXPECT_EQ(table->tableInterface()->columnCount(), grid->Core().ColCount());
        EXPECT_EQ(table->tableInterface()->rowCount(), grid->model()->rowCount());
        for (int col = 0; col < grid->Core().ColCount(); ++col) {
          QString title = QString::fromLatin1(grid->Core().Column(col).title);
          title.replace(QLatin1Char('\r'), QLatin1Char(' '));
          EXPECT_EQ(table->tableInterface()->columnDescription(col).simplified().toStdString(),
                    title.simplified().toStdString());
        }
        const int col = grid->Core().TabStopFrom(0);
        if (col < 0) continue;
        grid->FocusCell(col, 1);
        QCoreApplication::processEvents();
        ASSERT_NE(grid->Editor(), nullptr);
        QString title = QString::fromLatin1(grid->Core().Column(col).title);
        title.replace(QLatin1Char('\r'), QLatin1Char(' '));
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(grid->Editor())->text(QAccessible::Name).toStdString(),
            (title.simplified() + QStringLiteral(", row 1")).toStdString());
      }
    }
  }
  EXPECT_GE(tables, 5);
}

// An Alt key presses its button, as a click does: on the print selection
// Alt+C closes and Alt+N goes on.
TEST_F(ScreensInFrame, AnAltKeyPressesItsButton) {
  constexpr int kPrintSelection = 8103;
  int exits = 0;
  SetRequestHandler(PostedRequest::Exit, [&exits] { ++exits; });
  ShowFrame();
  struct Case {
    Qt::Key key;
    int exits;
    bool movedOn;
  };
  for (const Case& c : {Case{Qt::Key_C, 1, false}, Case{Qt::Key_N, 0, true}}) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    exits = 0;
    frame->DiscardScreen();
    Navigation() = NavigationState{};
    ShowAt(kPrintSelection);
    ASSERT_TRUE(frame->Screen());
    Press(c.key, Qt::AltModifier);
    // The button is seen to go down and come up before it acts.
    const auto allUp = [this] {
      const QList<QPushButton*> buttons = frame->findChildren<QPushButton*>();
      return std::none_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDown(); });
    };
    EXPECT_TRUE(QTest::qWaitFor(allUp, 5000));
    platform.DeliverPosted();
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(Interview().ScreenNumber() != kPrintSelection, c.movedOn);
  }
  SetRequestHandler(PostedRequest::Exit, nullptr);
}

TEST_F(ScreensInFrame, NextMovesOnFromScreensWithNothingRequired) {
  struct Case {
    int from;
    int to;
  };
  for (const Case& c : {Case{223, 224}, Case{202, 203}, Case{203, 204}, Case{204, 205}, Case{401, 501}}) {
    frame->DiscardScreen();
    Navigation() = NavigationState{};
    ShowAt(c.from);
    Click("BtnNext");
    EXPECT_EQ(Interview().ScreenNumber(), c.to) << "from " << c.from;
    EXPECT_TRUE(dialogs.Shown().empty()) << c.from;
    dialogs.ClearShown();
  }
}

TEST_F(ScreensInFrame, TheLodgmentQuestionsLeadThroughTheSpouseAndRefundToTheIncome) {
  ShowAt(205);
  const struct {
    const char* button;
    int then;
  } steps[] = {{"BtnYes", 218}, {"BtnNo", 219}, {"BtnNo", 223},  {"BtnNext", 224},
               {"BtnNo", 226},  {"BtnNo", 401}, {"BtnNext", 501}};
  for (const auto& step : steps) {
    Click(step.button);
    EXPECT_EQ(Interview().ScreenNumber(), step.then) << step.button;
    EXPECT_TRUE(dialogs.Shown().empty()) << step.then << ": " << dialogs.Shown().front().text;
    dialogs.ClearShown();
  }
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

TEST_F(ScreensInFrame, AKeyboardAloneNamesANewReturnAndWalksOn) {
  ShowFrame();
  ShowAt(2);
  ASSERT_TRUE(Focused(EditFor(930))) << "the first control has the focus";
  Type("smith");
  Press(Qt::Key_Tab);
  ASSERT_TRUE(Focused(EditFor(1)));
  Type("123456782");
  Press(Qt::Key_Return);
  ASSERT_EQ(Interview().ScreenNumber(), 3);
  EXPECT_EQ(ReturnFileName(), dir.File("SMITH.TAX"));
  EXPECT_EQ(GetFieldStr(1), "123 456 782");

  // Screens without controls: Return presses Next.
  std::vector<int> visited;
  for (int i = 0; i < 6; ++i) {
    Press(Qt::Key_Return);
    visited.push_back(Interview().ScreenNumber());
  }
  EXPECT_EQ(visited, (std::vector<int>{4, 5, 6, 7, 101, 201}));
  EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().text;

  Press(Qt::Key_F1);
  EXPECT_EQ(platform.HelpTopics().back(), frame->Screen()->HelpContext);

  // A question (reached straight, past the details still to give): Return
  // answers Yes; Tab goes on to No.
  frame->DiscardScreen();
  Navigation() = NavigationState{};
  ShowAt(205);
  Press(Qt::Key_Return);
  EXPECT_EQ(Interview().ScreenNumber(), 218);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Return);
  EXPECT_EQ(Interview().ScreenNumber(), 219);
}

// The account details lodge the BSB as six digits and the account number
// without apostrophes or blanks: neither takes what cannot be lodged.
TEST_F(ScreensInFrame, TheRefundAccountTakesOnlyWhatCanBeLodged) {
  ShowFrame();
  ShowAt(225);
  QLineEdit* bsb = EditFor(35);
  ASSERT_TRUE(Focused(bsb));
  Type("062-000 7");
  EXPECT_EQ(bsb->text(), QStringLiteral("062000"));
  Press(Qt::Key_Tab);
  Type("12 34'5");
  EXPECT_EQ(EditFor(36)->text(), QStringLiteral("12345"));

  // Pasted text is checked when the edit is left.
  bsb->setFocus(Qt::TabFocusReason);
  bsb->setText(QStringLiteral("06-200"));
  Press(Qt::Key_Return);
  EXPECT_EQ(Interview().ScreenNumber(), 225);
  ASSERT_FALSE(dialogs.Shown().empty());
  EXPECT_EQ(dialogs.Shown().back().text, "Result contains invalid characters");
  dialogs.ClearShown();

  bsb->setText(QStringLiteral("062000"));
  Press(Qt::Key_Return);
  EXPECT_EQ(Interview().ScreenNumber(), 226);
  EXPECT_EQ(GetFieldStr(35), "062000");
  EXPECT_EQ(GetFieldStr(36), "12345");
  EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().text;
}

// A depreciating asset typed key by key, box by box, in every order of its
// boxes: while the cost passes through 9 and 90 (small enough to be written
// off) nothing lands in the life box, and the life then typed takes. A
// computer bought 01/01/2002 for 900, ten years, prime cost: 45 for the
// 181 days held.
TEST_F(ScreensInFrame, ADepreciatingAssetTypedInAnyOrderKeepsEveryBoxAsTyped) {
  SetTotalsRecalculation(nullptr);
  ShowFrame();
  struct Box {
    int tag;
    const char* keys;
  };
  std::array<Box, 3> boxes = {{{711, "01/01/2002"}, {712, "900"}, {717, "10"}}};
  const auto byTag = [](const Box& a, const Box& b) { return a.tag < b.tag; };
  int kind = 180;
  do {
    std::string order;
    for (const Box& b : boxes) order += std::to_string(b.tag) + " ";
    SCOPED_TRACE(order);
    Interview().depreciationContext = kind++;
    ShowAt(1704);
    auto* prime = qobject_cast<QCheckBox*>(WidgetFor(745));
    ASSERT_NE(prime, nullptr);
    prime->click();
    bool lifeTyped = false;
    for (const Box& b : boxes) {
      QLineEdit* edit = EditFor(b.tag);
      ASSERT_NE(edit, nullptr);
      edit->setFocus(Qt::MouseFocusReason);
      QCoreApplication::processEvents();
      Type(b.keys);
      Press(Qt::Key_Tab);
      lifeTyped = lifeTyped || b.tag == 717;
      EXPECT_EQ(EditFor(717)->text(), lifeTyped ? QStringLiteral("10.00") : QString()) << "after " << b.tag;
    }
    EXPECT_EQ(EditFor(712)->text(), QStringLiteral("900"));
    EXPECT_EQ(EditFor(718)->text(), QStringLiteral("10.00"));
    EXPECT_EQ(EditFor(725)->text(), QStringLiteral("45"));
  } while (std::next_permutation(boxes.begin(), boxes.end(), byTag));
  EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().text;
}

// A figure a screen shows follows the keys as they are typed, before the
// box or the cell is left: the car's claim from its table, the HECS debt
// from its boxes.
TEST_F(ScreensInFrame, ShownFiguresFollowTheKeysAsTheyAreTyped) {
  SetTotalsRecalculation(nullptr);
  ShowFrame();
  auto figure = [this](const char* begins) -> QString {
    for (const auto& c : frame->Screen()->Controls())
      if (c->Text().rfind(begins, 0) == 0)
        if (auto* label = qobject_cast<QLabel*>(frame->View()->WidgetFor(c->Name()))) return label->text();
    return {};
  };
  ShowAt(3603);
  auto* grid = frame->findChild<TXGrid*>();
  ASSERT_NE(grid, nullptr);
  grid->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  Type("Falcon");
  Press(Qt::Key_Tab);
  Type("1000");
  Press(Qt::Key_Tab);
  Type("O");
  Press(Qt::Key_Tab);
  EXPECT_EQ(figure("Claim by this method"), QStringLiteral("Claim by this method: $0"));
  Type("2");  // the cell is still open: 1000 km at 59 cents
  EXPECT_EQ(figure("Claim by this method"), QStringLiteral("Claim by this method: $590"));

  // The losses statement: its figures are painted from what the engine works out.
  ShowAt(5202);
  auto* losses = dynamic_cast<TXGrid*>(WidgetFor(516));
  ASSERT_NE(losses, nullptr);
  losses->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(losses->Col(), 0);
  Type("1999-2000");
  Press(Qt::Key_Tab);
  Type("1500");  // still in the cell
  TaggedText* statement = nullptr;
  for (const auto& c : frame->Screen()->Controls())
    if (c->Kind() == ControlKind::TextLabel && c->Label() && c->Label()->OnScreenTag) statement = c->Label();
  ASSERT_NE(statement, nullptr);
  std::string shown;
  statement->OnScreenTag(1, shown);  // brought forward
  EXPECT_EQ(shown, "$1500");
  statement->OnScreenTag(10, shown);  // carried forward
  EXPECT_EQ(shown, "$1500");

  ShowAt(7903);
  QLineEdit* accumulated = EditFor(544);
  ASSERT_TRUE(Focused(accumulated));
  Type("12");
  EXPECT_EQ(figure("Your HECS debt"), QStringLiteral("Your HECS debt: $12.00"));
  Type("000");
  EXPECT_EQ(figure("Your HECS debt"), QStringLiteral("Your HECS debt: $12000.00"));
}

// A table that takes no key just now says why beside the cell, and what it
// shows is what it keeps: a row described first, a column without losses,
// and a row whose description was never typed keeping its amounts.
TEST_F(ScreensInFrame, ATableSaysWhyItRefusesAKeyAndKeepsWhatItShows) {
  struct Case {
    const char* what;
    int screen;
    int list;
    const char* keys;  // from the first cell of the first row; '>' Tab, '<' Backtab, '#' Backspace
    int col;
    const char* cell;  // after the table is left
    const char* note;  // said while typing, or nullptr
  };
  const Case cases[] = {
      {"an amount before the description", 1602, 508, ">5", 1, "", kDescribeRowFirst},
      {"a pasted amount before the description", 1502, 409, ">>$1,000", 2, "", kDescribeRowFirst},
      {"an amount after the description", 1602, 508, "Bank>5", 1, "5", nullptr},
      {"a minus where there are no losses", 902, 403, "Car>-15", 1, "15", kNoMinusNote},
      {"an amount kept past an empty description", 1302, 408, ">>71<<>", 2, "71.00", nullptr},
      {"a description emptied empties the row", 1302, 408, "Fund>>71<<#####>", 2, "", nullptr},
  };
  ShowFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->DiscardScreen();
    ShowAt(c.screen);
    auto* grid = dynamic_cast<TXGrid*>(WidgetFor(c.list));
    ASSERT_NE(grid, nullptr);
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->Col(), 0);
    std::set<std::string> notes;
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '>') {
        Press(Qt::Key_Tab);
      } else if (*k == '<') {
        Press(Qt::Key_Backtab);
      } else if (*k == '#') {
        Press(Qt::Key_Backspace);
      } else if (*k == '$') {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(k + 1));
        Press(Qt::Key_V, Qt::ControlModifier);
        k += std::strlen(k) - 1;
      } else {
        const char typed[2] = {*k, 0};
        Type(typed);
      }
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromLatin1(kTypingNoteName) && w->isVisible())
          notes.insert(static_cast<QLabel*>(w)->text().toStdString());
    }
    // Away from the table, as the taxpayer goes on to Next.
    frame->findChild<QPushButton*>(QStringLiteral("BtnNext"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    frame->StoreShownScreen();
    EXPECT_EQ(grid->Core().Cell(c.col, 1), c.cell);
    const TextList* stored = GetFieldLst(c.list);
    const std::string held = stored && stored->size() > static_cast<size_t>(c.col) ? (*stored)[c.col] : "";
    EXPECT_EQ(held, c.cell);
    if (c.note)
      EXPECT_TRUE(notes.count(c.note)) << "no note \"" << c.note << "\"";
    else
      EXPECT_TRUE(notes.empty()) << *notes.begin();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromLatin1(kTypingNoteName)) w->hide();
    EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().text;
    dialogs.ClearShown();
    ClearField(c.list);
  }
}

// Reached again, a property's screen opens on the property kept and the
// list beside it says where it stands among them.
TEST_F(ScreensInFrame, ThePropertyScreenSaysWhichPropertyItShows) {
  for (const char* address : {"1 High St", "2 Low St"}) {
    WipeScratchTags();
    SetFieldStr(710, address);
    StoreWorksheet(4, LastWorksheetNumber(4) + 1);
  }
  ShowFrame();
  ShowAt(1703);
  EXPECT_EQ(EditFor(710)->text(), QStringLiteral("1 High St"));
  auto* place = frame->findChild<QLabel*>(QStringLiteral("WsheetPlaceLbl"));
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->text(), QStringLiteral("Property 1 of 2"));
  auto* list = frame->findChild<QListWidget*>(QStringLiteral("lstPickList"));
  ASSERT_NE(list, nullptr);
  list->setCurrentRow(2);  // "create new": one choice away
  QCoreApplication::processEvents();
  EXPECT_EQ(EditFor(710)->text(), QString());
  EXPECT_EQ(place->text(), QStringLiteral("New property (2 entered)"));
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

// A message longer than the list is wide is shown whole, wrapped into a
// taller item, and a double-click on it goes to its screen.
TEST_F(ScreensInFrame, TheErrorsListWrapsALongMessageAndJumpsOnDoubleClick) {
  ShowFrame();
  ShowAt(8201);
  ASSERT_EQ(Interview().ScreenNumber(), 8201);
  ScreenControl* control = frame->Screen()->Find("ListBox1");
  ASSERT_NE(control, nullptr);
  auto* list = qobject_cast<QListWidget*>(frame->View()->WidgetFor("ListBox1"));
  ASSERT_NE(list, nullptr);
  control->SetItems(
      {"Short", std::string(60, 'x') + " " + std::string(400, 'y') + " tail of a long message"});
  QCoreApplication::processEvents();
  ASSERT_EQ(list->count(), 2);
  const int shortHeight = list->visualItemRect(list->item(0)).height();
  const int longHeight = list->visualItemRect(list->item(1)).height();
  EXPECT_GT(longHeight, shortHeight * 3 / 2) << "the long message takes more than one line";

  ClearValidationMessages();
  AddValidationMessage(7501, 205, 0);
  control->SetItems({ValidationMessageText(0)});
  QCoreApplication::processEvents();
  const QPoint item = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
  platform.DeliverPosted();
  EXPECT_EQ(Interview().ScreenNumber(), 205);
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

// The baby bonus child is the claim's child born in the year: its names and
// date of birth are offered, not asked again. With no such child, or twins,
// the boxes start empty, and a child already typed stays.
TEST_F(ScreensInFrame, TheBabyBonusChildIsOfferedFromTheFamilyClaim) {
  struct Child {
    const char* given;
    const char* birth;
  };
  struct Case {
    const char* name;
    std::vector<Child> claim;
    const char* typed;  // the bonus record's given name before, or null
    const char* given;  // shown
    const char* birth;
  };
  const Case cases[] = {
      {"one born in the year",
       {{"Tom", "10/01/1995"}, {"Emma", "15/08/2001"}},
       nullptr,
       "Emma",
       "15/08/2001"},
      {"none born in the year", {{"Tom", "10/01/1995"}}, nullptr, "", ""},
      {"twins", {{"Emma", "15/08/2001"}, {"Lily", "15/08/2001"}}, nullptr, "", ""},
      {"a child typed before", {{"Emma", "15/08/2001"}}, "Jack", "Jack", ""},
  };
  ShowFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->DiscardScreen();
    ClearAllFields();
    int n = 0;
    for (const Child& child : c.claim) {
      WipeScratchTags();
      SetFieldStr(ftb::kDependantFamilyName, "Citizen");
      SetFieldStr(ftb::kDependantGivenName, child.given);
      SetFieldStr(ftb::kDependantBirth, child.birth);
      StoreWorksheet(kFtbDependantKind, ++n);
    }
    WipeScratchTags();
    if (c.typed) {
      SetFieldStr(712, c.typed);
      StoreWorksheet(18, 1);
      WipeScratchTags();
    }
    ShowAt(7914);
    ASSERT_NE(frame->Screen(), nullptr);
    EXPECT_EQ(EditFor(712)->text().toStdString(), c.given);
    EXPECT_EQ(EditFor(714)->text().toStdString(), c.birth);
    EXPECT_EQ(EditFor(710)->text().toStdString(), *c.given && !c.typed ? "Citizen" : "");
  }
}

// The surcharge's dependent children start from the count given for the
// levy reduction; a count of its own, 0 included, stays.
TEST_F(ScreensInFrame, TheSurchargeChildrenAreOfferedFromTheLevyReduction) {
  struct Case {
    const char* name;
    long double reduction;  // -1: not answered
    long double surcharge;  // -1: not answered
    const char* shown;
  };
  // A count of 0 typed is kept as the zero marker.
  const Case cases[] = {
      {"offered", 2, -1, "2"},
      {"its own count", 2, 1, "1"},
      {"its own 0", 2, kZeroMarker, "0"},
      {"nothing to offer", -1, -1, ""},
  };
  ShowFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->DiscardScreen();
    ClearAllFields();
    if (c.reduction >= 0) SetFieldVal(fields::kExemptionChildren, c.reduction);
    if (c.surcharge >= 0) SetFieldVal(fields::kSurchargeChildren, c.surcharge);
    ShowAt(7503);
    ASSERT_NE(frame->Screen(), nullptr);
    EXPECT_EQ(EditFor(fields::kSurchargeChildren)->text().toStdString(), c.shown);
  }
}

// A business number or tax file number, once typed, shows whole in its
// column on every table: the grouped digits are what the taxpayer checks
// against the paper.
TEST_F(ScreensInFrame, EveryIdentifierShowsWholeInItsColumn) {
  // In a larger window too, where the fonts grow in whole points.
  for (const QSize size : {QSize(800, 560), QSize(1024, 720)}) {
    SCOPED_TRACE(size.width());
    frame->resize(size);
    frame->setVisible(size.width() > 800);
    QCoreApplication::processEvents();
    std::set<std::string> seen;
    int columns = 0;
    for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
      for (int number = std::max(e.first, 1); number <= e.last; ++number) {
        CreatedScreen probe = CreateScreen(number);
        if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
        if (!seen.insert(probe.screen->ClassName()).second) continue;
        ShowStraight(number);
        if (!frame->Screen()) continue;
        for (TXGrid* grid : frame->findChildren<TXGrid*>()) {
          for (int col = 0; col < grid->Core().ColCount(); ++col) {
            const ColumnKind kind = grid->Core().Column(col).kind;
            if (kind != ColumnKind::ABN && kind != ColumnKind::TFN) continue;
            if (grid->isColumnHidden(col) || grid->Core().RowCount() < 2) continue;
            ++columns;
            const char* shown = kind == ColumnKind::ABN ? "53 004 085 616" : "123 456 782";
            grid->Core().SetCell(col, 1, shown);
            EXPECT_TRUE(grid->CutCellText(col, 1).isEmpty())
                << number << " column " << col << ": \"" << shown << "\" is cut";
          }
        }
      }
    }
    EXPECT_GT(columns, 3);
  }
  frame->hide();
  frame->DiscardScreen();
}

// A payer's name shows whole in the payment summaries: a usual one fits its
// column, and one as long as the column takes shows whole on hover.
TEST_F(ScreensInFrame, PayersNamesShowWholeInThePaymentSummaries) {
  const std::string usual = "Harbour Freight Pty Ltd", longest = "Australian Mutual Provident So";
  SetFieldLst(404, {"51824753556", usual, "61000", "", "", "14900", "",  //
                    "", longest, "100", "", "", "0.00", ""});
  ShowFrame();
  ShowAt(504);
  auto* grid = frame->findChild<TXGrid*>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->Core().Cell(1, 2), longest);
  EXPECT_TRUE(grid->CutCellText(1, 1).isEmpty()) << "\"" << usual << "\" is cut";
  EXPECT_EQ(grid->CutCellText(1, 2).toStdString(), longest);
  const QRect cell = grid->visualRect(grid->model()->index(1, 1));
  QHelpEvent hover(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(grid->viewport(), &hover);
  EXPECT_EQ(QToolTip::text().toStdString(), longest);
  EXPECT_TRUE(grid->CutCellText(2, 1).isEmpty()) << "an amount that fits offers nothing";
}

}  // namespace
}  // namespace qelt::test
