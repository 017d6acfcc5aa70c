#include "interview/BoundControls.h"

#include <algorithm>
#include <cmath>

#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "interview/ScreenView.h"

namespace qelt {

namespace {

class BoundTaxEdit final : public TTaxEdit, public BoundControlWidget {
 public:
  BoundTaxEdit(ScreenControl& control, QWidget* parent) : TTaxEdit(parent), control_(control) {
    Configure(control.taxEdit, control.numericType, control.maxLength);
    setReadOnly(control.readOnly);
    connect(this, &TTaxEdit::valueEdited, this, [this] {
      WriteBack();
      if (control_.OnChange) control_.OnChange();
    });
    // Leaving may round the value (cents) or complete it (a date).
    connect(this, &TTaxEdit::valueLeft, this, [this] {
      WriteBack();
      if (control_.OnExit) control_.OnExit();
    });
  }

  void ScaleControl(int m, int d) override {
    QFont f = font();
    f.setPointSize(std::max(1, static_cast<int>(std::lround(static_cast<double>(kFontSize) * m / d))));
    setFont(f);
  }

  void ShowControl(const ScreenControl& c) override {
    setReadOnly(c.readOnly);
    const bool number = StoresNumber(c.numericType);
    // The frame loads a text field as text, a number field as a value with no text.
    if (!c.Text().empty()) {
      if (Latin1Text() != c.Text()) AssignText(c.Text());
    } else if (c.Value() != 0.0L) {
      if (!number || NumValue() != c.Value()) SetNumValue(c.Value());
    } else if (!Latin1Text().empty() && (!number || NumValue() != 0.0L)) {
      AssignText({});
    }
  }

 private:
  void WriteBack() {
    if (StoresNumber(control_.numericType)) {
      control_.UserSetValue(NumValue());
    } else {
      control_.UserSetText(Latin1Text());
      control_.UserSetValue(0.0L);
    }
  }

  ScreenControl& control_;
};

class BoundGrid final : public TXGrid, public BoundControlWidget, public GridBinding {
 public:
  // The widget shows the screen's own table: the rows the frame loaded
  // before the widget existed are the rows it shows, and what the user types
  // is what the screen stores, with or without a window.
  BoundGrid(ScreenControl& control, QWidget* parent) : TXGrid(control.Table(), parent), control_(control) {
    ConfigureView();
    control.grid = this;
    connect(this, &TXGrid::cellEdited, this, [this] {
      if (control_.OnChange) control_.OnChange();
    });
  }
  ~BoundGrid() override { control_.ReleaseGrid(this); }

  // The screen may have set cells itself (a figure worked out): painted again.
  void ShowControl(const ScreenControl&) override { viewport()->update(); }
  void ScaleControl(int m, int d) override { Scale(m, d); }
  void FocusCell(int col, int row) override { TXGrid::FocusCell(col, row); }
  void ListToGrid(const TextList* list) override { LoadList(list); }
  void GridToList(TextList& list) override { list = StoredList(); }
  bool Edited() const override { return TXGrid::Core().Edited(); }
  void ClearEdited() override { TXGrid::Core().ClearEdited(); }
  GridCore& Core() override { return TXGrid::Core(); }

 private:
  ScreenControl& control_;
};

}  // namespace

void RegisterControlWidgets() {
  ScreenView::SetWidgetFactory(ControlKind::Grid, [](ScreenControl& c, QWidget* parent) -> QWidget* {
    return new BoundGrid(c, parent);
  });
  ScreenView::SetWidgetFactory(ControlKind::TaxEdit, [](ScreenControl& c, QWidget* parent) -> QWidget* {
    return new BoundTaxEdit(c, parent);
  });
}

}  // namespace qelt
