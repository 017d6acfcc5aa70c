/*
 * Lists the differences between the saved and the current return in a three-column tree, with
 * group headings that put the answers before what was worked out from them. Activating a row, by
 * double-click or Enter, passes its ReturnDifference to OnGo. The Close button only hides the
 * form, so Present can refill and reshow the same window. FrameShownBox finds a visible control
 * with a given tag on the frame's screen and gives it focus. It then draws a highlight ring around
 * the control's widget, which deletes itself once focus leaves that box.
 */
#include "app/TWhatChangedForm.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "interview/ScreenView.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "platform/Latin1.h"

namespace qelt {

namespace {

// The role that keeps a row's place in the list of differences.
constexpr int kIndexRole = Qt::UserRole + 1;

}  // namespace

TWhatChangedForm::TWhatChangedForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WhatChangedForm"));
  setWindowTitle(QStringLiteral("What changed since the last save"));
  auto* layout = new QVBoxLayout(this);
  against_ = new QLabel(this);
  against_->setWordWrap(true);
  layout->addWidget(against_);
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("WhatChangedList"));
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("What"), QStringLiteral("Saved"), QStringLiteral("Now")});
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(true);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->header()->setStretchLastSection(false);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  layout->addWidget(buttons);
  connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Activated(item); });
  resize(720, 420);
}

QString TWhatChangedForm::Against() const { return against_->text(); }

void TWhatChangedForm::Present(std::vector<ReturnDifference> differences, const QString& against) {
  // Kept because rows store only an index into this list, which Activated reads back.
  differences_ = std::move(differences);
  against_->setText(against);
  list_->clear();
  QTreeWidgetItem* group = nullptr;
  bool figures = false;
  for (size_t i = 0; i < differences_.size(); ++i) {
    const ReturnDifference& d = differences_[i];
    // The answers, then what was worked out from them: cause, then effect.
    if (!group || d.workedOut != figures) {
      figures = d.workedOut;
      group = new QTreeWidgetItem(
          list_, {figures ? QStringLiteral("Worked out from your answers") : QStringLiteral("Your answers")});
      group->setFirstColumnSpanned(true);
      // Enabled but not selectable. Headings carry no index, so Activated ignores them.
      group->setFlags(Qt::ItemIsEnabled);
      QFont bold = group->font(0);
      bold.setBold(true);
      group->setFont(0, bold);
    }
    auto* row = new QTreeWidgetItem(list_, {ToQString(d.words), ToQString(d.before), ToQString(d.after)});
    row->setData(0, kIndexRole, static_cast<qulonglong>(i));
    if (d.screen) row->setToolTip(0, QStringLiteral("Double-click to go to the screen that asks for it."));
  }
  if (differences_.empty()) {
    auto* none = new QTreeWidgetItem(list_, {QStringLiteral("Nothing has changed.")});
    none->setFirstColumnSpanned(true);
    none->setFlags(Qt::ItemIsEnabled);
  }
  // Column 0 stretches, and only the value columns are sized to their text.
  for (int column = 1; column < 3; ++column) list_->resizeColumnToContents(column);
  show();
  raise();
  activateWindow();
}

void TWhatChangedForm::Activated(QTreeWidgetItem* item) {
  // Headings and the "Nothing has changed." row have no index, so activating them does nothing.
  const QVariant index = item ? item->data(0, kIndexRole) : QVariant();
  if (!index.isValid()) return;
  const size_t i = index.toULongLong();
  // An index past the list is ignored.
  if (i < differences_.size() && OnGo) OnGo(differences_[i]);
}

QFrame* RingAround(QWidget& box) {
  // The ring is a sibling in the box's parent, so the box's geometry, grown 3 pixels each way,
  // surrounds it. Mouse events pass through the ring to the box.
  auto* ring = new QFrame(box.parentWidget());
  ring->setObjectName(QStringLiteral("FramedBox"));
  ring->setAttribute(Qt::WA_TransparentForMouseEvents);
  ring->setFrameShape(QFrame::Box);
  ring->setLineWidth(2);
  QPalette look = ring->palette();
  look.setColor(QPalette::WindowText, look.color(QPalette::Highlight));
  ring->setPalette(look);
  ring->setGeometry(box.geometry().adjusted(-3, -3, 3, 3));
  ring->setProperty("box", QVariant::fromValue<QWidget*>(&box));
  ring->show();
  ring->raise();
  return ring;
}

bool FrameShownBox(TFrameWnd& frame, int tag) {
  TChildForm* screen = frame.Screen();
  if (!screen || !frame.View()) return false;
  for (const auto& control : screen->Controls()) {
    // The first visible control with the tag is framed; hidden ones are skipped.
    if (control->Tag() != tag || !control->Visible()) continue;
    QWidget* box = frame.View()->WidgetFor(control->Name());
    // A control without a widget, or whose widget has no parent to hold the ring, is passed over
    // for the next one.
    if (!box || !box->parentWidget()) continue;
    // Focus is given before the connection is made, so moving into the box does not remove the
    // ring.
    control->Focus();
    QFrame* ring = RingAround(*box);
    // Gone once the taxpayer moves on from the box.
    QPointer<QWidget> framed = box;
    // The ring is the connection's context, so the connection ends with it. The ring is deleted on
    // the first focus change that leaves the box or one of its children, or once the box no longer
    // exists.
    QObject::connect(qApp, &QApplication::focusChanged, ring, [ring, framed](QWidget* from, QWidget*) {
      if (!framed || from == framed || (from && framed->isAncestorOf(from))) ring->deleteLater();
    });
    return true;
  }
  return false;
}

}  // namespace qelt
