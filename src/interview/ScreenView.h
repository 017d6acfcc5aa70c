#pragma once
// A screen's controls as real widgets. The view follows the control model
// (the program's changes arrive through ControlObserver) and writes the
// user's input back into it.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interview/DropDownSearch.h"
#include "interview/TChildForm.h"

namespace qelt {

// A widget that shows its control model itself (the tax edit, the grid):
// the view tells it when the program changed the control.
class BoundControlWidget {
 public:
  virtual ~BoundControlWidget() = default;
  virtual void ShowControl(const ScreenControl& control) = 0;
  // The screen is shown at m/d of its designed size (the view has placed the widget).
  virtual void ScaleControl(int /*m*/, int /*d*/) {}
  // A table: the focus goes to one cell.
  virtual void FocusCell(int /*col*/, int /*row*/) {}
};

class ScreenView final : public QWidget, public ControlObserver {
  Q_OBJECT
 public:
  // Widgets for the kinds whose controls come with their own issue (tax edit,
  // grid); without a factory a plain stand-in is used.
  using WidgetFactory = std::function<QWidget*(ScreenControl& control, QWidget* parent)>;
  static void SetWidgetFactory(ControlKind kind, WidgetFactory factory);

  ScreenView(TChildForm& form, QWidget* parent);
  ~ScreenView() override;

  // The screen is going but the view may be inside one of its own signals:
  // the view takes the screen and lets it go only after its widgets, and
  // the screen's handlers are cut off so nothing reaches the store.
  void Retire(std::unique_ptr<TChildForm> form);

  TChildForm& Form() const { return form_; }
  // At m/d of the designed size: positions, sizes and fonts.
  void ApplyScale(int m, int d);

  QWidget* WidgetFor(const std::string& name) const;
  ScreenControl* ControlFor(const QWidget* widget) const;
  // The tab order of the control holding the focus, -1 when none does.
  int FocusedTabOrder() const;
  // Focuses the first visible, enabled control with this tab order.
  bool FocusTabOrder(int order);
  // The widgets Tab reaches, in the screen's tab order: visible and enabled.
  std::vector<QWidget*> TabChain() const;
  // Focuses the first of them; false when there is none.
  bool FocusFirstControl();

  void ControlChanged(ScreenControl& control) override;
  void FocusRequested(ScreenControl& control) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Create(ScreenControl& c);
  void Refresh(ScreenControl& c, QWidget* w);
  // Names and descriptions for assistive technology, from the screen's own words.
  void NameControls();
  void NameControl(const ScreenControl& c, QWidget* w);

  TChildForm& form_;
  std::unique_ptr<TChildForm> retired_;  // set by Retire: freed after the widgets
  std::map<ScreenControl*, QWidget*> widgets_;
  bool refreshing_ = false;
  std::map<ScreenControl*, DropDownSearch> searches_;
};

}  // namespace qelt
