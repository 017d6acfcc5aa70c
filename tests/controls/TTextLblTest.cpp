#include "controls/TTextLbl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <vector>

#include "support/QtApp.h"

namespace qelt {
namespace {

TEST(TTextLblTest, PaintsFitsItsHeightAndOpensTheClickedLink) {
  test::TestApplication();
  QWidget screen;
  screen.resize(630, 482);
  auto* label = new TTextLbl(&screen);
  label->setGeometry(10, 10, 300, 20);
  label->SetBaseFont({"Arial", 10, 0, 0});
  label->SetCalculateHeight(true);
  int opened = 0;
  label->Model().OnJumpClick = [&](int id) { opened = id; };
  std::vector<int> jumps;
  QObject::connect(label, &TTextLbl::jumpClicked, [&](int id) { jumps.push_back(id); });
  label->SetText({"<C12;J95>Read more<.>", "second line"});

  const QImage image = label->grab().toImage();  // paints, which fits the height
  const int line = QFontMetrics(ToQFont(label->Model().font), label).height();
  EXPECT_EQ(label->height(), 2 * line + 3);
  // Some blue was drawn for the link.
  bool blue = false;
  for (int y = 0; y < line && !blue; ++y)
    for (int x = 0; x < 60 && !blue; ++x)
      blue = image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 80;
  EXPECT_TRUE(blue);

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(13, 13), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(label, &press);
  EXPECT_EQ(opened, 95);
  EXPECT_EQ(jumps, std::vector<int>{95});

  QMouseEvent miss(QEvent::MouseButtonPress, QPointF(3, line + 3), QPointF(13, line + 13), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &miss);
  EXPECT_EQ(jumps.size(), 1u);
}

// A face that is not installed is asked for by the family standing in for
// it: the text looks as it would with the face's own name.
TEST(TTextLblTest, ScreenFontUsesTheFamilyInstalledForTheFace) {
  test::TestApplication();
  QFont::insertSubstitution(QStringLiteral("No Such Face 1"), QStringLiteral("liberation serif"));
  const QString installed = QFontDatabase::families().value(0);
  struct Case {
    QString face, family;
  };
  for (const Case& c : {Case{QStringLiteral("No Such Face 1"), QStringLiteral("Liberation Serif")},
                        Case{installed, installed},
                        Case{QStringLiteral("No Such Face 2"), QStringLiteral("No Such Face 2")}}) {
    SCOPED_TRACE(c.face.toStdString());
    const QFont font = ScreenFont(c.face);
    EXPECT_EQ(font.family(), c.family);
    if (c.face != c.family) {
      EXPECT_EQ(QFontInfo(font).family(), QFontInfo(QFont(c.face)).family());
    }
  }
  QFont::removeSubstitutions(QStringLiteral("No Such Face 1"));
}

TEST(TTextLblTest, HelpBoxSitsAboveTheBottomOfItsScreen) {
  test::TestApplication();
  QWidget screen;
  screen.resize(630, 300);
  auto* help = new TTextLbl(&screen);
  help->setGeometry(0, 0, 630, 40);
  help->SetParentBottomMargin(10);
  help->SetText({"A help box"});
  help->Relayout();
  // On a display large enough for an unscaled screen the standard screen height counts.
  const bool large = QGuiApplication::primaryScreen()->size().height() > 600;
  EXPECT_EQ(help->y(), (large ? 482 : 300) - 40 - 10);
  help->Scale(3, 2);  // a scaled screen anchors to its real parent
  help->Relayout();
  EXPECT_EQ(help->y(), 300 - 40 - 10);
}

// A scaled label draws a bold word at the size of the plain words around it:
// the words before the style changes, the bold word and the words after the
// return to the base font all come out of one size.
TEST(TTextLblTest, ABoldWordKeepsTheSizeOfThePlainWordsAroundItWhenScaled) {
  test::TestApplication();
  const std::pair<int, int> scales[] = {{1, 1}, {11, 8}, {23, 20}, {3, 2}, {2, 3}};
  for (const auto& [m, d] : scales) {
    SCOPED_TRACE(testing::Message() << "scaled " << m << "/" << d);
    QWidget screen;
    screen.resize(630, 482);
    auto* label = new TTextLbl(&screen);
    label->setGeometry(10, 10, 600, 60);
    label->SetBaseFont({"Arial", 10, 0, 0});
    label->SetText({"Press <T1>Next<.> to begin.", "Answer"});
    label->Scale(m, d);
    label->grab();  // painted as the screen paints it
    QtTextMeasurer measurer(label);
    const TextPaint paint = label->Model().Paint({0, 0, label->width(), label->height()}, measurer, {});
    ASSERT_EQ(paint.runs.size(), 4u);
    const TextRun& bold = paint.runs[1];
    EXPECT_EQ(bold.text, "Next");
    for (const TextRun& plain : {paint.runs[0], paint.runs[2], paint.runs[3]}) {
      SCOPED_TRACE(plain.text);
      EXPECT_EQ(plain.font.size, bold.font.size);
      EXPECT_EQ(plain.height, bold.height);  // as the widget measures it, in pixels
    }
  }
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

// Assistive technology reads a label's words and presses its links as a
// click would.
TEST(TTextLblTest, ExposesItsWordsAndPressesItsLinks) {
  test::TestApplication();
  QWidget screen;
  auto* label = new TTextLbl(&screen);
  label->setGeometry(10, 10, 400, 40);
  int opened = 0;
  label->Model().OnJumpClick = [&](int id) { opened = id; };
  std::vector<int> screens;
  QObject::connect(label, &TTextLbl::screenClicked, [&](int id) { screens.push_back(id); });
  label->SetText({"Read <C12;J95>more<.> or go to <G1102>the table<.>."});

  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::StaticText);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "Read more or go to the table.");
  ASSERT_EQ(a->childCount(), 2);
  QAccessibleInterface* more = a->child(0);
  QAccessibleInterface* table = a->child(1);
  EXPECT_EQ(more->role(), QAccessible::Link);
  EXPECT_EQ(more->text(QAccessible::Name).toStdString(), "more");
  EXPECT_EQ(table->text(QAccessible::Name).toStdString(), "the table");
  EXPECT_EQ(a->indexOfChild(table), 1);
  ASSERT_NE(more->actionInterface(), nullptr);
  more->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(opened, 95);
  table->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(screens, std::vector<int>{1102});

  // New words, new links.
  label->SetText({"No links now"});
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "No links now");
  EXPECT_EQ(a->childCount(), 0);
}

}  // namespace
}  // namespace qelt
