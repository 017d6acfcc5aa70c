#include "interview/TFrameWnd.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIconEngine>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/TTextLbl.h"
#include "interview/AccessibleNames.h"
#include "interview/PictureCache.h"
#include "interview/ScreenView.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"

namespace qelt {

namespace {

// The frame's five small pictures are drawn when first painted: the style's
// own icons decode several image files each when they are made, which the
// start of the program would pay for pictures it may never show.
enum class Glyph { Left, Right, Question, Details, Information };

class DrawnIcon final : public QIconEngine {
 public:
  explicit DrawnIcon(Glyph glyph) : glyph_(glyph) {}
  QIconEngine* clone() const override { return new DrawnIcon(glyph_); }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter p(&out);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return out;
  }
  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(rect.width(), rect.height());
    p->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    p->scale(side / 16.0, side / 16.0);  // drawn on a 16 × 16 grid
    const QColor ink = mode == QIcon::Disabled ? QColor(150, 150, 150) : QColor(20, 60, 140);
    switch (glyph_) {
      case Glyph::Left:
      case Glyph::Right: {
        if (glyph_ == Glyph::Left) {  // the right arrow in a mirror
          p->translate(16, 0);
          p->scale(-1, 1);
        }
        QPainterPath arrow;
        arrow.moveTo(2, 6.5);
        arrow.lineTo(8, 6.5);
        arrow.lineTo(8, 3);
        arrow.lineTo(14, 8);
        arrow.lineTo(8, 13);
        arrow.lineTo(8, 9.5);
        arrow.lineTo(2, 9.5);
        arrow.closeSubpath();
        p->fillPath(arrow, ink);
        break;
      }
      case Glyph::Question:
      case Glyph::Information: {
        p->setPen(Qt::NoPen);
        p->setBrush(ink);
        p->drawEllipse(QRectF(1, 1, 14, 14));
        p->setBrush(Qt::white);
        if (glyph_ == Glyph::Information) {
          p->drawEllipse(QRectF(7, 3.5, 2, 2));
          p->drawRect(QRectF(7, 6.5, 2, 6));
        } else {
          p->setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
          p->setBrush(Qt::NoBrush);
          p->drawArc(QRectF(5.5, 3.5, 5, 4.5), 150 * 16, -240 * 16);
          p->drawLine(QPointF(8, 8.2), QPointF(8, 9.6));
          p->setPen(Qt::NoPen);
          p->setBrush(Qt::white);
          p->drawEllipse(QRectF(7, 11, 2, 2));
        }
        break;
      }
      case Glyph::Details:
        p->setPen(QPen(ink, 1.5));
        for (int row = 0; row < 3; ++row) {
          const qreal y = 4 + row * 4;
          p->drawLine(QPointF(2, y), QPointF(3.5, y));
          p->drawLine(QPointF(5.5, y), QPointF(14, y));
        }
        break;
    }
    p->restore();
  }

 private:
  Glyph glyph_;
};

QIcon Drawn(Glyph glyph) { return QIcon(new DrawnIcon(glyph)); }

}  // namespace

// The picture of the left-hand panel: the program's emblem, or the welcome
// portrait on the first screens. It is kept as an image for what it shows and
// its size: painted again (a screen shown over it, the worksheet panel closed)
// it is only copied, where the smooth drawing costs far more. The first two
// drawings of a run (behind the splash, then beside the first screen, where
// the screen's icon has taken the top of the panel) are also kept between
// runs: their text is in two fonts the first screen has no other use for.
class FramePicture final : public QWidget {
 public:
  explicit FramePicture(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Image1")); }
  void SetKind(int kind) {
    kind_ = kind;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels || cachedPortrait_ != Portrait() || cachedFont_ != font() ||
        cache_.devicePixelRatio() != ratio) {
      // Opaque, as the window it is copied into: the text is smoothed alike.
      const int drawing = drawings_++;
      const QString key = QStringLiteral("%1 %2x%3 %4 %5")
                              .arg(Portrait())
                              .arg(pixels.width())
                              .arg(pixels.height())
                              .arg(ratio)
                              .arg(font().toString());
      cache_ = drawing < kKeptDrawings ? CachedPicture(QStringLiteral("side"), key) : QImage();
      if (cache_.isNull()) {
        cache_ = QImage(pixels, QImage::Format_RGB32);
        cache_.setDevicePixelRatio(ratio);
        QPainter into(&cache_);
        Draw(into);
        into.end();
        if (drawing < kKeptDrawings) StorePicture(QStringLiteral("side"), key, cache_);
      }
      cachedPortrait_ = Portrait();
      cachedFont_ = font();
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), cache_);
  }

 private:
  void Draw(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(0, 0, 128));
    sky.setColorAt(1, QColor(0, 128, 128));
    p.fillRect(r, sky);
    p.setPen(Qt::white);
    if (Portrait()) {
      // A figure in a doorway, welcoming the taxpayer in.
      const qreal cx = r.center().x();
      const qreal top = r.height() * 0.18;
      p.setBrush(QColor(255, 224, 189));
      p.drawEllipse(QPointF(cx, top + 28), 22, 26);
      QPainterPath body;
      body.moveTo(cx - 55, top + 150);
      body.cubicTo(cx - 50, top + 70, cx + 50, top + 70, cx + 55, top + 150);
      body.closeSubpath();
      p.setBrush(QColor(255, 255, 255, 200));
      p.drawPath(body);
    } else {
      // The emblem: a stack of forms with a tick.
      const qreal cx = r.center().x();
      const qreal top = r.height() * 0.2;
      for (int i = 2; i >= 0; --i) {
        p.setBrush(QColor(255, 255, 255, 255 - i * 60));
        p.drawRect(QRectF(cx - 40 + i * 8, top + i * 8, 70, 90));
      }
      QPen tick(QColor(0, 160, 0), 6);
      p.setPen(tick);
      p.drawLine(QPointF(cx - 22, top + 45), QPointF(cx - 8, top + 62));
      p.drawLine(QPointF(cx - 8, top + 62), QPointF(cx + 20, top + 25));
    }
    // The splash's heading, in its font: the two share one resolved font.
    QFont f = font();
    f.setBold(true);
    f.setPointSize(f.pointSize() * 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, r.height() * 0.62, r.width(), 30), Qt::AlignCenter, QStringLiteral("Qelt 2002"));
    f.setBold(false);
    f.setPointSize(8);
    p.setFont(f);
    p.drawText(QRectF(0, r.height() * 0.62 + 28, r.width(), 20), Qt::AlignCenter,
               QStringLiteral("Income tax return 2001-02"));
  }

  // Every kind but the welcome portrait shows the emblem.
  bool Portrait() const { return kind_ == 1; }

  static constexpr int kKeptDrawings = 2;
  int kind_ = 0;
  int drawings_ = 0;
  QImage cache_;
  bool cachedPortrait_ = false;
  QFont cachedFont_;
};

// The navigator's rows are as tall as their text wrapped at the width the
// tree gives them (the tree itself measures every row as one line).
class NavigatorDelegate final : public QStyledItemDelegate {
 public:
  explicit NavigatorDelegate(QTreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    int depth = tree_->rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
    QStyleOptionViewItem opt = option;
    opt.rect = QRect(0, 0, std::max(tree_->columnWidth(0) - depth * tree_->indentation(), 1), 1);
    return QStyledItemDelegate::sizeHint(opt, index);
  }

 private:
  QTreeWidget* tree_;
};

TFrameWnd::TFrameWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameWnd"));
  BuildLayout();
  SetWorksheetHost(this);
  ShowPictureOrNavigator();
  SetRequestHandler(PostedRequest::ClearSelection, [this] { ClearFocusedSelection(); });
}

TFrameWnd::~TFrameWnd() {
  SetRequestHandler(PostedRequest::ClearSelection, nullptr);
  CloseScreenAndWorksheets();
  SetWorksheetHost(nullptr);
}

QPushButton* TFrameWnd::ButtonFor(FrameButton button) const {
  switch (button) {
    case FrameButton::Next:
      return btnNext_;
    case FrameButton::Prev:
      return btnPrev_;
    case FrameButton::Yes:
      return btnYes_;
    case FrameButton::No:
      return btnNo_;
    case FrameButton::Close:
      return btnCancel_;
    case FrameButton::More:
      return btnIntHelp_;
  }
  return btnNext_;
}

void TFrameWnd::SetButtonVisible(FrameButton button, bool visible) { ButtonFor(button)->setVisible(visible); }
void TFrameWnd::SetButtonEnabled(FrameButton button, bool enabled) { ButtonFor(button)->setEnabled(enabled); }
bool TFrameWnd::ButtonVisible(FrameButton button) const { return !ButtonFor(button)->isHidden(); }
bool TFrameWnd::ButtonEnabled(FrameButton button) const { return ButtonFor(button)->isEnabled(); }

void TFrameWnd::ClearFocusedSelection() {
  if (!view_) return;
  ScreenControl* c = view_->ControlFor(QApplication::focusWidget());
  if (c && c->Kind() == ControlKind::ComboBox) c->SetItemIndex(-1);
}

QPushButton* TFrameWnd::MakeButton(const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromLatin1(text), btnPanel_);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromLatin1(hint));
  // A click leaves the focus in the screen, where a control is asked before
  // it is left; Tab reaches the buttons, and Return presses the focused one.
  b->setFocusPolicy(Qt::TabFocus);
  b->setAutoDefault(true);
  b->setMinimumWidth(75);
  connect(b, &QPushButton::clicked, this, [this, b] { ButtonClicked(b); });
  return b;
}

void TFrameWnd::BuildLayout() {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Left-hand panel.
  imagePanel_ = new QWidget(this);
  imagePanel_->setObjectName(QStringLiteral("ImagePanel"));
  imagePanel_->setFixedWidth(kImagePanelWidth);
  auto* left = new QVBoxLayout(imagePanel_);
  left->setContentsMargins(0, 0, 0, 4);
  left->setSpacing(2);

  auto* iconRow = new QHBoxLayout;
  iconRow->setContentsMargins(4, 2, 4, 0);
  const Glyph pictures[3] = {Glyph::Question, Glyph::Details, Glyph::Information};
  const char* iconNames[3] = {"QImage", "FImage", "IImage"};
  for (int i = 0; i < 3; ++i) {
    icons_[i] = new QLabel(imagePanel_);
    icons_[i]->setObjectName(QString::fromLatin1(iconNames[i]));
    icons_[i]->setPixmap(Drawn(pictures[i]).pixmap(20, 20));
    icons_[i]->setFixedHeight(22);
    icons_[i]->hide();
    iconRow->addWidget(icons_[i]);
  }
  iconRow->addStretch();
  left->addLayout(iconRow);

  image1_ = new FramePicture(imagePanel_);
  left->addWidget(image1_, 1);

  actionPanel_ = new QWidget(imagePanel_);
  actionPanel_->setObjectName(QStringLiteral("ActionPanel"));
  actionPanel_->hide();
  left->addWidget(actionPanel_, 1);

  // The navigator's tree is made when it is first shown (BuildNavigator).
  outlookBar_ = new QWidget(imagePanel_);
  outlookBar_->setObjectName(QStringLiteral("fcOutlookBar1"));
  auto* bar = new QVBoxLayout(outlookBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);
  auto* barButton = new QPushButton(QStringLiteral("Navigator"), outlookBar_);
  barButton->setFocusPolicy(Qt::NoFocus);
  bar->addWidget(barButton);
  left->addWidget(outlookBar_, 1);

  label1_ = new QLabel(imagePanel_);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setAlignment(Qt::AlignCenter);
  auto* foot = new QHBoxLayout;
  foot->setContentsMargins(10, 0, 10, 0);
  foot->addWidget(label1_);
  left->addLayout(foot);
  outer->addWidget(imagePanel_);

  // Title, client area and buttons.
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);
  titlePanel_ = new QWidget(this);
  titlePanel_->setObjectName(QStringLiteral("TitlePanel"));
  titlePanel_->setFixedHeight(kTitleDesignHeight);
  auto* title = new QHBoxLayout(titlePanel_);
  title->setContentsMargins(8, 0, 8, 0);
  titleLabel_ = new QLabel(titlePanel_);
  titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
  titleLabel_->setTextFormat(Qt::PlainText);
  title->addWidget(titleLabel_);
  right->addWidget(titlePanel_);

  clientPanel_ = new QWidget(this);
  clientPanel_->setObjectName(QStringLiteral("ClientPanel"));
  clientPanel_->setMinimumSize(100, 80);
  clientPanel_->installEventFilter(this);
  right->addWidget(clientPanel_, 1);

  btnPanel_ = new QWidget(this);
  btnPanel_->setObjectName(QStringLiteral("BtnPanel"));
  btnPanel_->setFixedHeight(36);
  auto* strip = new QVBoxLayout(btnPanel_);
  strip->setContentsMargins(10, 0, 10, 4);
  strip->setSpacing(4);
  shape1_ = new QFrame(btnPanel_);
  shape1_->setObjectName(QStringLiteral("Shape1"));
  shape1_->setFrameShape(QFrame::HLine);
  shape1_->setFrameShadow(QFrame::Sunken);
  shape1_->setLineWidth(1);
  shape1_->setFixedHeight(2);
  strip->addWidget(shape1_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);
  btnCancel_ = MakeButton("BtnCancel", "&Close", "Leave the interview process.");
  btnIntHelp_ = MakeButton("BtnIntHelp", "&More", "Read more on this item.");
  btnPrev_ = MakeButton("BtnPrev", "&Prev", "Backtrack the interview to the screen previously viewed.");
  btnYes_ = MakeButton("BtnYes", "&Yes",
                       "Click here if your answer to the question(s) asked on the screen is Yes.");
  btnNo_ =
      MakeButton("BtnNo", "&No", "Click here if your answer to the question(s) asked on the screen is No.");
  btnNext_ = MakeButton("BtnNext", "&Next", "Proceeds to the next stage of the interview.");
  btnPrev_->setIcon(Drawn(Glyph::Left));
  btnNext_->setIcon(Drawn(Glyph::Right));
  btnNext_->setLayoutDirection(Qt::RightToLeft);  // the arrow on the right
  buttons->addWidget(btnCancel_);
  buttons->addWidget(btnIntHelp_);
  buttons->addStretch();
  buttons->addWidget(btnPrev_);
  buttons->addWidget(btnYes_);
  buttons->addWidget(btnNo_);
  buttons->addWidget(btnNext_);
  strip->addLayout(buttons);
  right->addWidget(btnPanel_);
  outer->addLayout(right, 1);

  for (QPushButton* b : {btnCancel_, btnIntHelp_, btnPrev_, btnYes_, btnNo_, btnNext_}) b->hide();
  // The fonts wait for the first size the client is given (ClientResized):
  // resolving each at its design size first would only be thrown away.
}

void TFrameWnd::BuildWorksheetPanel() {
  if (lstPickList_) return;
  auto* action = new QVBoxLayout(actionPanel_);
  action->setContentsMargins(4, 4, 4, 4);
  wsheetHdrLbl_ = new TTextLbl(actionPanel_);
  wsheetHdrLbl_->setObjectName(QStringLiteral("WsheetHdrLbl"));
  wsheetHdrLbl_->Model().name = "WsheetHdrLbl";
  wsheetHdrLbl_->SetBaseFont({"Arial", 9, kStyleBold, 0x800000});
  wsheetHdrLbl_->Model().color = kColorButtonFace;
  wsheetHdrLbl_->setFixedHeight(20);
  wsheetHdrLbl_->SetText({"<s1>Existing worksheets", "<s2>Concessions"});
  wsheetPlaceLbl_ = new QLabel(actionPanel_);
  wsheetPlaceLbl_->setObjectName(QStringLiteral("WsheetPlaceLbl"));
  wsheetPlaceLbl_->setTextFormat(Qt::PlainText);
  lstPickList_ = new QListWidget(actionPanel_);
  lstPickList_->setObjectName(QStringLiteral("lstPickList"));
  // As in the navigator: long names wrap rather than lose their ends.
  lstPickList_->setWordWrap(true);
  lstPickList_->setTextElideMode(Qt::ElideNone);
  lstPickList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstPickList_->setResizeMode(QListView::Adjust);
  btnRemove_ = new QPushButton(QStringLiteral("Delete"), actionPanel_);
  btnRemove_->setObjectName(QStringLiteral("btnRemove"));
  btnRemove_->setFocusPolicy(Qt::NoFocus);
  action->addWidget(wsheetHdrLbl_);
  action->addWidget(wsheetPlaceLbl_);
  action->addWidget(lstPickList_, 1);
  action->addWidget(btnRemove_);
  connect(lstPickList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (fillingPickList_) return;
    // Handled once the list has finished its own change: choosing refills it.
    QMetaObject::invokeMethod(
        this, [this, row] { PickListChosen(row); }, Qt::QueuedConnection);
  });
  // "Create new" chosen again while it is the current entry (as it is for the
  // first worksheet of a kind): the worksheet typed on it is kept and another
  // begins. Another entry clicked is handled as its row changes.
  connect(lstPickList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = lstPickList_->row(item);
    if (fillingPickList_ || row != pickListSelected_ || row != lstPickList_->count() - 1) return;
    QMetaObject::invokeMethod(
        this, [row] { ChooseWorksheet(row, row); }, Qt::QueuedConnection);
  });
  connect(btnRemove_, &QPushButton::clicked, this, [this] { DeleteClicked(); });
}

void TFrameWnd::BuildNavigator() {
  if (tree_) return;
  tree_ = new QTreeWidget(outlookBar_);
  tree_->setObjectName(QStringLiteral("fcTreeView1"));
  tree_->setAccessibleName(QStringLiteral("Navigator"));
  tree_->setHeaderHidden(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setFocusPolicy(Qt::NoFocus);
  tree_->setIndentation(10);
  // The panel is narrow and many entries are long: they wrap rather than lose their ends.
  tree_->setWordWrap(true);
  tree_->setTextElideMode(Qt::ElideNone);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows of several lines: scrolled by whole rows the view cannot always
  // bring the last one into sight.
  tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  tree_->setItemDelegate(new NavigatorDelegate(tree_));
  connect(tree_->header(), &QHeaderView::sectionResized, tree_, [this] { tree_->doItemsLayout(); });
  // The rows wrap to the width they are given: once the tree has its size
  // the marked entry is brought into sight again.
  tree_->viewport()->installEventFilter(this);
  QPalette pal = tree_->palette();
  pal.setColor(QPalette::Base, QColor(0, 0, 128));
  pal.setColor(QPalette::Text, Qt::white);
  tree_->setPalette(pal);
  const auto& nodes = NavigatorNodes();
  nodes_.reserve(nodes.size());
  // The items are put together first and handed to the tree in one go: an
  // item added to the tree one at a time has the view told of each row.
  QList<QTreeWidgetItem*> top;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int parent = NavigatorParent(static_cast<int>(i));
    auto* item = new QTreeWidgetItem;
    const QString caption = QString::fromLatin1(nodes[i].caption);
    item->setText(0, caption);
    item->setToolTip(0, caption);
    item->setData(0, Qt::UserRole, nodes[i].screen);
    if (parent < 0)
      top.push_back(item);
    else
      nodes_[static_cast<size_t>(parent)]->addChild(item);
    nodes_.push_back(item);
  }
  tree_->addTopLevelItems(top);
  tree_->collapseAll();
  static_cast<QVBoxLayout*>(outlookBar_->layout())->addWidget(tree_, 1);
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { NavigatorItemClicked(item); });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
    if (lastClicked_) lastClicked_->setExpanded(false);
  });
}

void TFrameWnd::ScaleFonts(bool design) {
  auto size = [this, design](int base) { return design ? base : std::max(1, fraction_.Scale(base)); };
  QFont title = ScreenFont(QStringLiteral("Arial"));
  title.setPointSize(size(designTitleFont_));
  title.setBold(true);
  titleLabel_->setFont(title);
  // A title scaled up would lose its top and bottom to the strip's design height.
  titlePanel_->setFixedHeight(std::max(kTitleDesignHeight, QFontMetrics(title).height()));
  navigatorFont_ = ScreenFont(QStringLiteral("Arial"));
  navigatorFont_.setPointSize(size(designNavigatorFont_));
  navigatorFont_.setBold(true);
  ApplyNavigatorFont();
  QFont button = ScreenFont(QStringLiteral("Arial"));
  button.setPointSize(size(designButtonFont_));
  for (QPushButton* b : {btnCancel_, btnIntHelp_, btnPrev_, btnYes_, btnNo_, btnNext_}) b->setFont(button);
  fontsSet_ = true;
}

void TFrameWnd::ApplyNavigatorFont() {
  // A new font makes the tree wrap and measure every entry again: a hidden
  // navigator (the picture stands in its place) takes it when it is shown.
  if (NavigatorShown() && tree_ && tree_->font() != navigatorFont_) tree_->setFont(navigatorFont_);
}

void TFrameWnd::showEvent(QShowEvent* event) {
  if (!fontsSet_) ScaleFonts(true);
  QWidget::showEvent(event);
}

// ---------------------------------------------------------------------------
// Showing a screen

void TFrameWnd::ShowScreen(std::unique_ptr<TChildForm> screen, const ScreenPosition& position) {
  DiscardScreen();
  if (!screen) return;
  screen_ = std::move(screen);
  position_ = position;
  TChildForm& form = *screen_;

  label1_->setText(QString::number(position.number));
  btnYes_->setVisible(form.ShowYesButton);
  btnNo_->setVisible(form.ShowNoButton);
  btnCancel_->setVisible(form.ShowCloseButton);
  btnNext_->setVisible(form.ShowNextButton);
  btnPrev_->setVisible(form.ShowPrevButton);
  LoadScreenControls(form);

  view_ = new ScreenView(form, clientPanel_);
  view_->move(0, 0);
  if (!fraction_.IsOne()) view_->ApplyScale(fraction_.num, fraction_.den);
  btnIntHelp_->show();
  view_->show();
  form.ChildFormShow();
  // The show handler may have hidden More.
  btnIntHelp_->setVisible(form.ShowMoreButton);
  if (!form.Caption.empty()) titleLabel_->setText(ToQString(form.Caption));
  ApplyLook();
  if (NavigatorShown()) RemarkNavigator();
  if (hooks_) hooks_->SetFileCommandsEnabled(form.ShowCloseButton && !form.Locked);
  for (int i = 0; i < 3; ++i) icons_[i]->hide();
  if (form.IconKind == TChildForm::kIconQuestion)
    icons_[0]->show();
  else if (form.IconKind == TChildForm::kIconForm)
    icons_[1]->show();
  else if (form.IconKind != TChildForm::kIconNone)
    icons_[2]->show();

  // The answer buttons are read with what the screen asks; Next too when
  // nothing else on the screen takes the focus.
  const QString words = ToQString(ScreenWords(form));
  btnYes_->setAccessibleDescription(words);
  btnNo_->setAccessibleDescription(words);
  btnNext_->setAccessibleDescription(view_->TabChain().empty() ? words : QString());

  const bool mainVisible = hooks_ ? hooks_->MainWindowVisible() : window()->isVisible();
  if (mainVisible) RestoreFocus();
  rememberedTabOrder_ = -1;
  // A new screen is never silent: the control holding the focus once it
  // shows is announced, also when it kept the focus from the screen before
  // (Next pressed with its key) or took it back from the menu bar an Alt
  // key had woken.
  if (QAccessible::isActive())
    QTimer::singleShot(0, this, [this] {
      QWidget* now = QApplication::focusWidget();
      if (!now || !isAncestorOf(now)) return;
      QAccessibleEvent focus(now, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    });
}

void TFrameWnd::DiscardScreen() {
  if (view_) {
    // The view may be deleted from inside one of its own signals; it goes
    // once control is back in the event loop, cut off from the screen.
    view_->hide();
    for (QObject* child : view_->children()) QObject::disconnect(child, nullptr, view_, nullptr);
    view_->Retire(std::move(screen_));
    view_->deleteLater();
    view_->setParent(nullptr);
    view_ = nullptr;
  }
  screen_.reset();
}

void TFrameWnd::RestoreFocus() {
  if (view_ && (view_->FocusTabOrder(rememberedTabOrder_) || view_->FocusFirstControl())) return;
  if (!btnYes_->isHidden())
    btnYes_->setFocus();
  else if (!btnNext_->isHidden() && btnNext_->isEnabled())
    btnNext_->setFocus();
  else
    setFocus();  // the keys still reach the frame, never the main window's tools
}

QPushButton* TFrameWnd::DefaultButton() const {
  for (QPushButton* b : {btnYes_, btnNext_})
    if (!b->isHidden() && b->isEnabled()) return b;
  return nullptr;
}

std::vector<QWidget*> TFrameWnd::TabChain() const {
  std::vector<QWidget*> chain;
  if (view_) chain = view_->TabChain();
  for (QPushButton* b : {btnYes_, btnNo_, btnNext_, btnPrev_, btnIntHelp_, btnCancel_})
    if (!b->isHidden() && b->isEnabled()) chain.push_back(b);
  return chain;
}

bool TFrameWnd::focusNextPrevChild(bool next) {
  const std::vector<QWidget*> chain = TabChain();
  const QWidget* focus = QApplication::focusWidget();
  const auto at = std::find_if(chain.begin(), chain.end(),
                               [focus](QWidget* w) { return w == focus || w->isAncestorOf(focus); });
  if (at == chain.end()) return QWidget::focusNextPrevChild(next);
  const auto count = static_cast<std::ptrdiff_t>(chain.size());
  const std::ptrdiff_t index = ((at - chain.begin()) + (next ? 1 : count - 1)) % count;
  chain[static_cast<size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

namespace {

// A table cell or a text of several lines keeps Return for itself.
bool TakesReturn(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
      return true;
  return false;
}

}  // namespace

void TFrameWnd::keyPressEvent(QKeyEvent* event) {
  // A table takes Tab to move between its cells and adds rows at its end:
  // Ctrl+Tab leaves it for the next control (Shift+Tab leaves it from its
  // first cell).
  const bool ctrlOnly = (event->modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier;
  if (ctrlOnly && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
  if (plain && event->key() == Qt::Key_F1 && screen_) {
    CurrentPlatform().ShowHelp(screen_->HelpContext);
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (plain && enter && screen_ && !TakesReturn(QApplication::focusWidget())) {
    if (QPushButton* button = DefaultButton()) {
      button->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void TFrameWnd::ApplyLook() {
  const SectionLook look = LookFor(position_.section, position_.screen);
  titleColor_ = look.titleColor;
  QPalette pal = titleLabel_->palette();
  // The section's colour, unless it would vanish into the title strip (navy
  // on a dark palette's); the large bold title reads at less than 3:1.
  constexpr double kTitleContrast = 2.0;
  const QColor strip = titlePanel_->palette().color(titlePanel_->backgroundRole());
  const QColor section = ToQColor(titleColor_, pal);
  pal.setColor(QPalette::WindowText,
               ContrastRatio(section, strip) >= kTitleContrast ? section : ReadableOn(section, strip));
  titleLabel_->setPalette(pal);
  // A picture is cleared and drawn again on every showing.
  if (PictureKindShowsPicture(look.pictureKind)) image1_->SetKind(look.pictureKind);
  pictureKind_ = look.pictureKind;
  ShowPictureOrNavigator();
  if (hooks_ && look.interview != InterviewButton::Unchanged) hooks_->SetInterviewButton(look.interview);
}

void TFrameWnd::ShowPictureOrNavigator() {
  const bool worksheets = !actionPanel_->isHidden();
  const bool picture = PictureKindShowsPicture(pictureKind_ < 0 ? 0 : pictureKind_);
  image1_->setVisible(!worksheets && picture);
  // The navigator and its many entries are made only once it is first shown.
  if (!worksheets && !picture) BuildNavigator();
  outlookBar_->setVisible(!worksheets && !picture);
  if (fontsSet_) ApplyNavigatorFont();
}

QColor TFrameWnd::TitleColor() const { return ToQColor(titleColor_, titleLabel_->palette()); }

bool TFrameWnd::NavigatorShown() const { return !outlookBar_->isHidden(); }

bool TFrameWnd::WorksheetPanelShown() const { return !actionPanel_->isHidden(); }

QTreeWidgetItem* TFrameWnd::NavigatorItem(int index) {
  BuildNavigator();
  return index >= 0 && index < static_cast<int>(nodes_.size()) ? nodes_[static_cast<size_t>(index)] : nullptr;
}

void TFrameWnd::RemarkNavigator() {
  const int index = NavigatorNodeFor(position_.number, position_.section, markedNode_);
  if (index < 0) return;
  markedNode_ = index;
  if (!tree_) return;  // marked once it is made and shown
  QTreeWidgetItem* item = nodes_[static_cast<size_t>(index)];
  // Only the marked node's branch stays open.
  std::vector<QTreeWidgetItem*> path;
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) path.push_back(p);
  for (QTreeWidgetItem* node : nodes_) {
    if (node->childCount() == 0) continue;
    node->setExpanded(std::find(path.begin(), path.end(), node) != path.end());
  }
  const QSignalBlocker block(tree_);
  tree_->setCurrentItem(item);
  ScrollToMarkedNode();
}

void TFrameWnd::ScrollToMarkedNode() {
  if (!tree_ || markedNode_ < 0 || markedNode_ >= static_cast<int>(nodes_.size())) return;
  QTreeWidgetItem* item = nodes_[static_cast<size_t>(markedNode_)];
  if (tree_->currentItem() != item) return;
  tree_->scrollToItem(item, QAbstractItemView::EnsureVisible);
  // The view may leave the entry's last line of pixels under the edge.
  const QRect shown = tree_->visualItemRect(item);
  const QRect area = tree_->viewport()->rect();
  QScrollBar* bar = tree_->verticalScrollBar();
  if (shown.bottom() > area.bottom()) bar->setValue(bar->value() + shown.bottom() - area.bottom());
  if (shown.top() < area.top()) bar->setValue(bar->value() - (area.top() - shown.top()));
}

// ---------------------------------------------------------------------------
// Buttons and navigator

void TFrameWnd::ButtonClicked(QPushButton* button) {
  if (button == btnIntHelp_) {
    if (screen_) CurrentPlatform().ShowHelp(screen_->HelpContext);
    return;
  }
  if (button == btnCancel_) {
    PostRequest(PostedRequest::Exit);
    return;
  }
  // The control being edited may hold something it cannot accept.
  if (!FocusedControlMayBeLeft(clientPanel_) || !controller_) return;
  if (button == btnNext_)
    controller_->NextClicked();
  else if (button == btnPrev_)
    controller_->PrevClicked();
  else if (button == btnYes_)
    controller_->YesNoClicked(true);
  else if (button == btnNo_)
    controller_->YesNoClicked(false);
}

void TFrameWnd::NavigatorItemClicked(QTreeWidgetItem* item) {
  lastClicked_ = item;
  if (!controller_ || !FocusedControlMayBeLeft(clientPanel_)) {
    RemarkNavigator();
    return;
  }
  controller_->NavigatorClicked(item->data(0, Qt::UserRole).toInt());
}

// ---------------------------------------------------------------------------
// Worksheet panel

void TFrameWnd::PickListChosen(int row) {
  if (row < 0 || row == pickListSelected_) return;
  const int previous = pickListSelected_;
  pickListSelected_ = row;
  ChooseWorksheet(row, previous);
}

void TFrameWnd::DeleteClicked() {
  const int row = lstPickList_->currentRow();
  if (row < 0) return;
  DeleteSelectedWorksheet(row);
}

void TFrameWnd::StoreShownScreen() {
  if (screen_) StoreScreenControls(*screen_);
}

void TFrameWnd::ReloadShownScreen(bool runShowHandler) {
  if (!screen_) return;
  LoadScreenControls(*screen_);
  if (runShowHandler) screen_->ChildFormShow();
}

bool TFrameWnd::ShownScreenMayBeLeft() {
  if (!FocusedControlMayBeLeft(clientPanel_)) return false;
  return !controller_ || controller_->ShownScreenMayBeLeft();
}

void TFrameWnd::FocusShownScreen() {
  if (view_ && !view_->FocusFirstControl()) view_->setFocus();
}

void TFrameWnd::ShowWorksheetNames(const std::vector<std::string>& names, int selected) {
  BuildWorksheetPanel();
  fillingPickList_ = true;
  QStringList items;
  for (const auto& n : names) items << ToQString(n);
  QStringList current;
  for (int i = 0; i < lstPickList_->count(); ++i) current << lstPickList_->item(i)->text();
  if (current != items) {
    lstPickList_->clear();
    lstPickList_->addItems(items);
  }
  lstPickList_->setCurrentRow(selected);
  pickListSelected_ = lstPickList_->currentRow();
  fillingPickList_ = false;
  // The last entry is "create new": the others are the kept worksheets.
  wsheetPlaceLbl_->setText(ToQString(
      WorksheetPlace(WorksheetKind(), selected + 1, std::max(0, static_cast<int>(names.size()) - 1))));
  SetWorksheetHeaderSection(1);
  // A screen that edits worksheets shows the panel by opening its kind.
  actionPanel_->show();
  ShowPictureOrNavigator();
}

void TFrameWnd::SetWorksheetHeaderSection(int section) {
  BuildWorksheetPanel();
  wsheetHdrLbl_->SetCurrentSection(section);
  // The list is read by the heading over it.
  lstPickList_->setAccessibleName(ToQString(ShownTextOf(wsheetHdrLbl_->Model()).text));
}

void TFrameWnd::HideWorksheetPanel() {
  actionPanel_->hide();
  ShowPictureOrNavigator();
}

// ---------------------------------------------------------------------------
// Resizing and closing

bool TFrameWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientPanel_ && event->type() == QEvent::Resize) ClientResized();
  if (tree_ && watched == tree_->viewport() && event->type() == QEvent::Resize) ScrollToMarkedNode();
  return QWidget::eventFilter(watched, event);
}

void TFrameWnd::ClientResized() {
  // The title strip grows with its font; what it takes beyond its design
  // height still counts as the client's, or the two would chase each other.
  const int height = clientPanel_->height() + titlePanel_->height() - kTitleDesignHeight;
  const ScaleFraction f = FractionFor(clientPanel_->width(), height, kClientDesignWidth, kClientDesignHeight);
  if (f == fraction_) {
    if (!fontsSet_) ScaleFonts(true);
    return;
  }
  const bool backToDesign = !fraction_.IsOne() && !f.LargerThan(fraction_);
  fraction_ = f;
  ScaleFonts(backToDesign);
  if (!screen_) return;
  // The same screen again at the new scale, without asking whether it may be left.
  if (view_) rememberedTabOrder_ = view_->FocusedTabOrder();
  if (controller_) controller_->SkipLeaveCheckOnce();
  PostRequest(PostedRequest::ShowScreen);
}

void TFrameWnd::CloseScreenAndWorksheets() {
  if (WorksheetKind() != 0) CloseWorksheetKind();
  DiscardScreen();
}

void TFrameWnd::closeEvent(QCloseEvent* event) {
  CloseScreenAndWorksheets();
  QWidget::closeEvent(event);
}

}  // namespace qelt
