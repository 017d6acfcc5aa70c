#pragma once
// "What changed since the last save": every answer, table row and worksheet
// that differs from the saved file, then the figures worked out from them,
// each with its value then and now. A double click goes to the screen that
// asks for it, with the box framed.

#include <QDialog>
#include <functional>
#include <vector>

#include "engine/ReturnDiff.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class QFrame;
class QWidget;

namespace qelt {

class TFrameWnd;

class TWhatChangedForm final : public QDialog {
 public:
  explicit TWhatChangedForm(QWidget* parent = nullptr);

  // `against` says what the return was compared with.
  void Present(std::vector<ReturnDifference> differences, const QString& against);

  QTreeWidget* List() const { return list_; }
  QString Against() const;
  const std::vector<ReturnDifference>& Differences() const { return differences_; }

  // A difference was double-clicked.
  std::function<void(const ReturnDifference&)> OnGo;

 private:
  void Activated(QTreeWidgetItem* item);

  QLabel* against_ = nullptr;
  QTreeWidget* list_ = nullptr;
  std::vector<ReturnDifference> differences_;
};

// Focuses the shown screen's box for `tag` and draws a frame round it until
// the focus leaves it. False when the screen shows no such box.
bool FrameShownBox(TFrameWnd& frame, int tag);
// The ring drawn around a box the program leads the taxpayer to (What
// changed, an undo): over the box's parent, in the palette's highlight, its
// "box" property naming the box. The caller decides when it goes.
QFrame* RingAround(QWidget& box);

}  // namespace qelt
