#include "app/TFormView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "print/FieldPainter.h"
#include "print/QtCanvas.h"
#include "print/Report.h"
#include "store/FieldStore.h"

namespace qelt {

const std::array<const char*, TFormView::kTabCount> TFormView::kTabCaptions = {
    " Form ",       " 2 ", " 3 ", " 4 ", " 5 ",        " 6 ", " 7", " 8",
    " Supplement ", " 2 ", " 3 ", " 4 ", " Business ", " 2 ", " 3", " 4"};

namespace {

struct TabPage {
  const char* script;
  int page;
};

TabPage PageOfTab(int tab) {
  if (tab < 8) return {"MAINFORM", tab + 1};
  if (tab < 12) return {"SUPPLEMENT", tab - 7};
  return {"BUSINESS", tab - 11};
}

// One page of a form script with the answers of the store, as the print
// command lays it out: the 186 x 275 mm form in the middle of an A4 sheet.
QImage DrawPage(int tab, double dpi) {
  TXReport report(CurrentFieldStore());
  report.UnitFactor = 0.1;
  report.EditableFields = false;
  report.SetLeftMargin(12);
  report.SetTopMargin(11);
  FieldPainter painter(CurrentFieldStore());
  report.OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                  double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  const TabPage page = PageOfTab(tab);
  if (report.LoadScript(page.script, page.page, page.page) != LoadResult::Loaded || report.PageCount() == 0)
    return {};
  QtImageDevice device(dpi);
  report.SetPrinter(&device);
  report.PrintPages({1});
  report.SetPrinter(nullptr);
  return device.Pages().empty() ? QImage() : device.Pages().front();
}

}  // namespace

TFormView::TFormView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainPanel"));
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
  scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  image_ = new QLabel;
  image_->setObjectName(QStringLiteral("Image"));
  image_->setScaledContents(true);
  scrollBox_->setWidget(image_);
  layout->addWidget(scrollBox_, 1);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabSet"));
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setToolTip(QStringLiteral("Select the section of the Tax Return\nform you wish to see"));
  tabs_->setFocusPolicy(Qt::NoFocus);
  for (const char* caption : kTabCaptions) tabs_->addTab(QString::fromLatin1(caption));
  layout->addWidget(tabs_);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (!drawing_) ShowTab(tab);
  });
}

TFormView::~TFormView() = default;

int TFormView::CurrentTab() const { return std::max(0, tabs_->currentIndex()); }

double TFormView::Zoom() const {
  const int width = scrollBox_->viewport()->width();
  return width > 0 ? static_cast<double>(width) / kPageWidth : 1.0;
}

void TFormView::ShowTab(int tab) {
  tab = std::clamp(tab, 0, kTabCount - 1);
  drawing_ = true;
  tabs_->setCurrentIndex(tab);
  drawing_ = false;
  const double zoom = Zoom();
  // 592 pixels across the sheet at zoom 1.
  const QImage page = DrawPage(tab, kPageWidth * zoom / (210.0 / 25.4));
  image_->setPixmap(QPixmap::fromImage(page));
  image_->resize(page.isNull()
                     ? QSize(static_cast<int>(kPageWidth * zoom), static_cast<int>(kPageHeight * zoom))
                     : page.size());
}

bool TFormView::PageKey(int key) {
  QScrollBar* bar = scrollBox_->verticalScrollBar();
  const int page = std::max(10, scrollBox_->viewport()->height() - 10);
  int step = 0;
  switch (key) {
    case Qt::Key_PageDown:
      step = page;
      break;
    case Qt::Key_PageUp:
      step = -page;
      break;
    case Qt::Key_Down:
      step = 10;
      break;
    case Qt::Key_Up:
      step = -10;
      break;
    default:
      return false;
  }
  const int tab = CurrentTab();
  if (step > 0 && bar->value() >= bar->maximum()) {
    // Past the last tab it stays where it is.
    if (tab + 1 < kTabCount) {
      ShowTab(tab + 1);
      bar->setValue(bar->minimum());
    }
  } else if (step < 0 && bar->value() <= bar->minimum()) {
    if (tab > 0) {
      ShowTab(tab - 1);
      bar->setValue(bar->maximum());
    }
  } else {
    bar->setValue(bar->value() + step);
  }
  return true;
}

void TFormView::keyPressEvent(QKeyEvent* event) {
  if (!PageKey(event->key())) QWidget::keyPressEvent(event);
}

void TFormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible()) Redraw();
}

}  // namespace qelt
