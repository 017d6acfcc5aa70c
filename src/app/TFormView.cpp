/*
 * Draws one page of a form script into an image as wide as the viewport and lays a see-through
 * overlay widget over it. While the page paints, the report's callbacks hand the overlay each
 * entry box and each printed figure the program works out, after ClearAll has emptied it; Refresh
 * then fills the entries from the field store. The overlay keeps a copy of the chosen box and
 * paints tints, text and the selection frame. It turns clicks, Enter and the right-click menu into
 * the OnExplain, OnJump and OnChoose calls. TFormView maps tabs to scripts and pages, and moves to
 * the next or previous tab when scrolling runs past either end of a page.
 */
#include "app/TFormView.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "app/TExplainPanel.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"
#include "print/FieldPainter.h"
#include "print/QtCanvas.h"
#include "print/Report.h"
#include "store/FieldStore.h"

namespace qelt {

// The captions follow PageOfTab: tabs 0 to 7, then 8 to 11, then 12 to 15, each group starting
// with its name and then page numbers.
const std::array<const char*, TFormView::kTabCount> TFormView::kTabCaptions = {
    " Form ",       " 2 ", " 3 ", " 4 ", " 5 ",        " 6 ", " 7", " 8",
    " Supplement ", " 2 ", " 3 ", " 4 ", " Business ", " 2 ", " 3", " 4"};

namespace {

// The print field's format code of a tax file number.
constexpr int kTaxFileNumberCode = 12;

struct TabPage {
  const char* script;
  int page;
};

// Tab 0 gives MAINFORM page 1, tab 9 gives SUPPLEMENT page 2, and tab 12 gives BUSINESS page 1.
TabPage PageOfTab(int tab) {
  if (tab < 8) return {"MAINFORM", tab + 1};
  if (tab < 12) return {"SUPPLEMENT", tab - 7};
  return {"BUSINESS", tab - 11};
}

// Pixels per inch that put the 186 mm form across 592 pixels at zoom 1.
constexpr double kFormDpi = TFormView::kPageWidth * 25.4 / 186.0;

// One page of a form script with the answers of the store; its field boxes
// are handed to the overlay.
QImage DrawPage(int tab, double zoom, FormOverlayLayer& overlay) {
  // A report of its own for this one page, reading the current store.
  TXReport report(CurrentFieldStore());
  report.UnitFactor = 0.1;
  FieldPainter painter(CurrentFieldStore());
  // Every field is painted as usual. Only kind 'S' fields whose tag is an explainable figure are
  // also recorded as figures, with their tag, screen and format code read from the record.
  report.OnDrawField = [&painter, &overlay](char kind, const TPageRec& rec, Canvas& c, const Rect& r,
                                            double fs, double xs, double ys) {
    painter(kind, rec, c, r, fs, xs, ys);
    if (kind != 'S' || !ExplainableFigure(GetI16(rec, 3))) return;
    OverlayEntry figure;
    figure.tag = GetI16(rec, 3);
    figure.screen = GetI16(rec, 5);
    figure.code = rec[7];
    // A QRect built from two corners includes its bottom-right pixel, so 1 is taken off the right
    // and bottom to keep the box the size of the drawn rect.
    figure.box = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    overlay.AddFigure(figure);
  };
  // Each entry box gets a sunken frame, grey on the left and top and black on the right and
  // bottom. It is then placed in the overlay at the report's own index.
  report.OnAddTaxEdit = [&overlay](int index, const TPageRec& rec, Canvas& c, const Rect& r, double, double,
                                   double) {
    // The sunken box the entry sits in.
    c.pen = {0x808080, 1, PenStyle::Solid};
    c.Line({r.left, r.bottom}, {r.left, r.top});
    c.Line({r.left, r.top}, {r.right, r.top});
    c.pen = {0x000000, 1, PenStyle::Solid};
    c.Line({r.right, r.top}, {r.right, r.bottom});
    c.Line({r.right, r.bottom}, {r.left, r.bottom});
    OverlayEntry placed;
    placed.tag = GetI16(rec, 3);
    placed.screen = GetI16(rec, 5);
    placed.code = rec[7];
    placed.width = rec[2];
    placed.box = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    overlay.Place(index, placed);
  };
  // Cleared before loading, so a page that fails to load leaves no boxes, text or selection from
  // the page shown before.
  overlay.ClearAll();
  const TabPage page = PageOfTab(tab);
  // A script that does not load or has no pages gives a null image, and ShowTab then sizes the
  // label as a blank page.
  if (report.LoadScript(page.script, page.page, page.page) != LoadResult::Loaded || report.PageCount() == 0)
    return {};
  QImage image(static_cast<int>(TFormView::kPageWidth * zoom),
               static_cast<int>(TFormView::kPageHeight * zoom), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  QtCanvas canvas(&p, kFormDpi, kFormDpi, false);
  painter.SetFormViewCanvas(&canvas);
  // Only page 1 is painted, because the script was loaded for just this tab's page.
  report.PaintPage(1, canvas, false, zoom);
  return image;
}

}  // namespace

TFormView::TFormView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainPanel"));
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The page is always drawn at the viewport's width, so the scroll box has no horizontal bar. The
  // overlay is made a child of the image label so that it scrolls with the page.
  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
  scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The scroll box and the tabs take no focus, so keys and Tab reach this widget's keyPressEvent
  // and focusNextPrevChild.
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  image_ = new QLabel;
  image_->setObjectName(QStringLiteral("Image"));
  image_->setScaledContents(true);
  scrollBox_->setWidget(image_);
  overlay_ = new FormOverlayLayer(image_);
  layout->addWidget(scrollBox_, 1);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabSet"));
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setToolTip(QStringLiteral("Select the section of the Tax Return\nform you wish to see"));
  tabs_->setFocusPolicy(Qt::NoFocus);
  for (const char* caption : kTabCaptions) tabs_->addTab(QString::fromLatin1(caption));
  layout->addWidget(tabs_);
  // ShowTab sets the index itself with drawing_ raised, so this draws only when the user changes
  // the tab and never draws the page twice.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (!drawing_) ShowTab(tab);
  });
}

TFormView::~TFormView() = default;

// currentIndex is -1 when there is no current tab; that is taken as tab 0.
int TFormView::CurrentTab() const { return std::max(0, tabs_->currentIndex()); }

double TFormView::Zoom() const {
  const int width = scrollBox_->viewport()->width();
  // A 592-pixel viewport gives zoom 1 and a 740-pixel one gives 1.25. Before the viewport has a
  // width, the zoom is 1.
  return width > 0 ? static_cast<double>(width) / kPageWidth : 1.0;
}

void TFormView::ShowTab(int tab) {
  tab = std::clamp(tab, 0, kTabCount - 1);
  drawing_ = true;
  tabs_->setCurrentIndex(tab);
  drawing_ = false;
  const double zoom = Zoom();
  // 592 pixels across the sheet at zoom 1.
  const QImage page = DrawPage(tab, zoom, *overlay_);
  image_->setPixmap(QPixmap::fromImage(page));
  // With a null image the label still takes a page's size at this zoom, so the scroll range is
  // that of a blank page.
  image_->resize(page.isNull()
                     ? QSize(static_cast<int>(kPageWidth * zoom), static_cast<int>(kPageHeight * zoom))
                     : page.size());
  // Place clears each entry's text, so the values are filled in only after the page has been
  // drawn.
  overlay_->Refresh();
}

bool TFormView::PageKey(int key) {
  QScrollBar* bar = scrollBox_->verticalScrollBar();
  // A page step is the viewport height less 10 pixels of overlap, and at least 10; a 500-pixel
  // viewport moves 490.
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
  // Only at the very end of the range does a further step turn the tab, and then the step itself
  // is not applied. The next tab is shown from its top.
  if (step > 0 && bar->value() >= bar->maximum()) {
    // Past the last tab it stays where it is.
    if (tab + 1 < kTabCount) {
      ShowTab(tab + 1);
      bar->setValue(bar->minimum());
    }
  } else if (step < 0 && bar->value() <= bar->minimum()) {
    if (tab > 0) {
      ShowTab(tab - 1);
      // Going back a tab shows the previous page from its bottom.
      bar->setValue(bar->maximum());
    }
  } else {
    bar->setValue(bar->value() + step);
  }
  // The key is taken even at the first or last tab, so it never reaches the base class.
  return true;
}

void TFormView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    CurrentPlatform().ShowHelp(0);  // the contents
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    overlay_->OpenSelected();
    return;
  }
  if (!PageKey(event->key())) QWidget::keyPressEvent(event);
}

// Always returns true, so Tab never moves focus out of the view. With no boxes on the page nothing
// is chosen.
bool TFormView::focusNextPrevChild(bool next) {
  // Tab walks the boxes of the page, so that the keyboard can choose one.
  const OverlayEntry* box = overlay_->SelectNext(next);
  // The margin of twice the box's height keeps some of the page above and below the chosen box in
  // view.
  if (box) scrollBox_->ensureVisible(box->box.center().x(), box->box.center().y(), 0, box->box.height() * 2);
  return true;
}

FormOverlayLayer::FormOverlayLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Overlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  if (parent) resize(parent->size());
}

void FormOverlayLayer::Place(int editIndex, const OverlayEntry& placed) {
  // The report counts from 1 and the entries from 0, so index 1 fills entries_[0]. An index of 0
  // or one past kEntryCount is dropped.
  const int entry = editIndex - 1;
  if (!Valid(entry)) return;
  OverlayEntry& e = entries_[static_cast<size_t>(entry)];
  e = placed;
  // The placed text is dropped; Refresh fills it from the store.
  e.text.clear();
  e.workedOut = ExplainableFigure(placed.tag);
}

void FormOverlayLayer::ClearAll() {
  // The selection is a copy taken from the old page, so it is dropped as well.
  entries_.fill(OverlayEntry{});
  figures_.clear();
  selected_.reset();
}

void FormOverlayLayer::AddFigure(const OverlayEntry& figure) {
  figures_.push_back(figure);
  figures_.back().workedOut = true;
}

const OverlayEntry* FormOverlayLayer::BoxAt(QPoint pos) const {
  const int entry = EntryAt(pos);
  // Entries are checked before figures, so an entry wins where the two overlap.
  if (entry >= 0) return &Entry(entry);
  for (const OverlayEntry& f : figures_)
    if (f.box.contains(pos)) return &f;
  return nullptr;
}

void FormOverlayLayer::Select(const OverlayEntry* box) {
  // The area repainted reaches 4 pixels outside the box, which covers the dotted frame drawn 2
  // pixels outside it.
  if (selected_) update(selected_->box.adjusted(-4, -4, 4, 4));
  selected_.reset();
  // A box with tag 0 cannot be chosen; passing one, or null, only clears the choice.
  if (box && box->tag > 0) {
    selected_ = *box;
    update(box->box.adjusted(-4, -4, 4, 4));
  }
}

std::vector<const OverlayEntry*> FormOverlayLayer::BoxesDownThePage() const {
  std::vector<const OverlayEntry*> boxes;
  for (const OverlayEntry& e : entries_)
    if (e.tag > 0) boxes.push_back(&e);
  for (const OverlayEntry& f : figures_) boxes.push_back(&f);
  // Sorted top to bottom, then left to right. The stable sort keeps entries ahead of figures that
  // share a top-left corner.
  std::stable_sort(boxes.begin(), boxes.end(), [](const OverlayEntry* a, const OverlayEntry* b) {
    return a->box.top() != b->box.top() ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
  });
  return boxes;
}

std::vector<int> FormOverlayLayer::WorkedOutTags() const {
  std::vector<int> tags;
  for (const OverlayEntry* e : BoxesDownThePage())
    if (e->workedOut && std::find(tags.begin(), tags.end(), e->tag) == tags.end()) tags.push_back(e->tag);
  return tags;
}

const OverlayEntry* FormOverlayLayer::SelectNext(bool forward) {
  const std::vector<const OverlayEntry*> boxes = BoxesDownThePage();
  if (boxes.empty()) return nullptr;
  // selected_ is a copy, so the chosen box is found again by its tag and box.
  const auto at = std::find_if(boxes.begin(), boxes.end(), [this](const OverlayEntry* e) {
    return selected_ && e->tag == selected_->tag && e->box == selected_->box;
  });
  const int count = static_cast<int>(boxes.size());
  int next = forward ? 0 : count - 1;
  // The walk wraps both ways. With 5 boxes and the chosen one at 4, forward gives (4 + 1) % 5 = 0;
  // backward from 0 gives (0 + 4) % 5 = 4. With nothing chosen, it starts at the first or the last
  // box.
  if (at != boxes.end()) next = (static_cast<int>(at - boxes.begin()) + (forward ? 1 : count - 1)) % count;
  Select(boxes[static_cast<size_t>(next)]);
  return boxes[static_cast<size_t>(next)];
}

void FormOverlayLayer::OpenSelected() {
  if (!selected_) return;
  if (selected_->workedOut) {
    if (OnExplain) OnExplain(selected_->tag);
  } else if (selected_->screen > 0 && OnJump) {
    OnJump(selected_->screen);
  }
}

void FormOverlayLayer::ExplainSelected() {
  if (selected_ && selected_->workedOut) {
    if (OnExplain) OnExplain(selected_->tag);
  } else if (OnChoose) {
    OnChoose(WorkedOutTags());
  }
}

QMenu* FormOverlayLayer::MenuFor(const OverlayEntry& box) {
  // There is no menu for a box with tag 0 or below, or for a taxpayer's box with no screen to go
  // to.
  if (box.tag <= 0 || (!box.workedOut && box.screen <= 0)) return nullptr;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("ExplainMenu"));
  if (box.workedOut) {
    // The tag and screen are captured by value, so the menu does not depend on the box it was made
    // for.
    menu->addAction(QString::fromLatin1(kExplainMenuText), this, [this, tag = box.tag] {
      if (OnExplain) OnExplain(tag);
    });
  } else {
    menu->addAction(QStringLiteral("Go to the question"), this, [this, screen = box.screen] {
      if (OnJump) OnJump(screen);
    });
  }
  return menu;
}

void FormOverlayLayer::Refresh() {
  for (int i = 0; i < kEntryCount; ++i) {
    OverlayEntry& e = entries_[static_cast<size_t>(i)];
    if (e.tag <= 0) continue;
    const int type = FieldType(e.tag);
    // Types 1 to 3 show a number. A check field shows Y or N for code 14, FINAL or blank for code
    // 15, and X or blank for other codes. Any other type shows its text.
    if (type >= 1 && type <= 3)
      ShowNumber(i, GetFieldVal(e.tag));
    else if (type == kTypeCheck)
      ShowText(i, e.code == 14   ? (FieldChecked(e.tag) ? "Y" : "N")
                  : e.code == 15 ? (FieldChecked(e.tag) ? "FINAL" : "")
                                 : (FieldChecked(e.tag) ? "X" : ""));
    else
      ShowText(i, FieldText(e.tag));
  }
  // The image label may have been resized by ShowTab, so the overlay is made to cover it again.
  if (parentWidget()) resize(parentWidget()->size());
  update();
}

int FormOverlayLayer::EntryTag(int entry) const { return Valid(entry) ? Entry(entry).tag : 0; }

void FormOverlayLayer::ShowNumber(int entry, long double value) {
  if (!Valid(entry)) return;
  // The number is shown without its sign. Below 0.005 the box is left blank; 12.34 shows as 12.34
  // with code 2 or 13 and as 12 otherwise.
  const long double shown = value < 0 ? -value : value;
  const int decimals = Entry(entry).code == 2 || Entry(entry).code == 13 ? 2 : 0;
  ShowText(entry, shown < 0.005L ? std::string()
                                 : QString::number(static_cast<double>(shown), 'f', decimals).toStdString());
}

void FormOverlayLayer::ShowText(int entry, std::string_view text) {
  if (!Valid(entry)) return;
  OverlayEntry& e = entries_[static_cast<size_t>(entry)];
  // A width of 0 sets no limit on the characters shown.
  size_t length = e.width > 0 ? static_cast<size_t>(e.width) : text.size();
  if (e.code == kTaxFileNumberCode && e.width > 0) {
    // The blanks that group a tax file number take none of its places.
    size_t kept = 0;
    // Counts the non-blank characters up to the width, keeping the blanks between them, then trims
    // any blanks left at the end. With width 9, "123 456 789 0" stops at the '0' and is trimmed to
    // "123 456 789".
    for (length = 0; length < text.size(); ++length) {
      if (text[length] == ' ') continue;
      if (kept == static_cast<size_t>(e.width)) break;
      ++kept;
    }
    while (length > 0 && text[length - 1] == ' ') --length;
  }
  e.text = std::string(text.substr(0, length));
  update(e.box);
}

void FormOverlayLayer::ClearEntry(int entry) {
  if (!Valid(entry)) return;
  entries_[static_cast<size_t>(entry)].text.clear();
  update(Entry(entry).box);
}

int FormOverlayLayer::EntryAt(QPoint pos) const {
  // The first entry in index order whose box holds the point is returned.
  for (int i = 0; i < kEntryCount; ++i)
    if (Entry(i).tag > 0 && Entry(i).box.contains(pos)) return i;
  return -1;
}

void FormOverlayLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  // The tint lets the printed figures show through it.
  QColor tint{QRgb(kWorkedOutTint)};
  tint.setAlpha(kWorkedOutTintAlpha);
  // Starting one pixel in keeps the tint off the box's top and left edge lines. Tints are painted
  // first, the text over them, and the selection frame last so that it lies on top.
  for (const OverlayEntry& f : figures_) p.fillRect(f.box.adjusted(1, 1, 0, 0), tint);
  for (const OverlayEntry& e : entries_) {
    if (e.tag > 0 && e.workedOut) p.fillRect(e.box.adjusted(1, 1, 0, 0), tint);
    if (e.tag <= 0 || e.text.empty()) continue;
    // The text is two thirds of the box's height and at least 6 pixels, so a 15-pixel box gets
    // 10-pixel text.
    font.setPixelSize(std::max(6, e.box.height() * 2 / 3));
    p.setFont(font);
    const bool centred = e.code == 6 || e.code == 7 || e.code == 12 || e.code == 14 || e.code == 15;
    const bool right = e.code == 1 || e.code == 2 || e.code == 3 || e.code == 13;
    const Qt::Alignment align = Qt::AlignVCenter | (centred ? Qt::AlignHCenter
                                                    : right ? Qt::AlignRight
                                                            : Qt::AlignLeft);
    // The text is kept 3 pixels in from each side of the box.
    p.drawText(e.box.adjusted(3, 0, -3, 0), static_cast<int>(align), ToQString(e.text));
  }
  if (selected_) {
    p.setPen(QPen(QColor(0, 0, 160), 2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(selected_->box.adjusted(-2, -2, 1, 1));
  }
}

bool FormOverlayLayer::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const OverlayEntry* box = BoxAt(help->pos());
    if (box && box->workedOut)
      QToolTip::showText(help->globalPos(), QString::fromLatin1(kWorkedOutHint), this, box->box);
    else
      QToolTip::hideText();
    // The event is taken in every case, so no other tooltip shows over the page.
    return true;
  }
  return QWidget::event(event);
}

void FormOverlayLayer::mousePressEvent(QMouseEvent* event) {
  // A press outside every box clears the choice.
  Select(BoxAt(event->position().toPoint()));
  QWidget::mousePressEvent(event);
}

void FormOverlayLayer::mouseDoubleClickEvent(QMouseEvent* event) {
  const OverlayEntry* box = BoxAt(event->position().toPoint());
  // A double click outside every box leaves the choice as it was.
  if (!box) return;
  Select(box);
  OpenSelected();
}

void FormOverlayLayer::contextMenuEvent(QContextMenuEvent* event) {
  const OverlayEntry* box = BoxAt(event->pos());
  Select(box);
  if (QMenu* menu = box ? MenuFor(*box) : nullptr) {
    // MenuFor leaves the menu to its caller, so it deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PopUpWithFirstChosen(*menu, event->globalPos());
  }
}

void TFormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The page is drawn anew at the new width only while the view is visible.
  if (isVisible()) Redraw();
}

}  // namespace qelt
