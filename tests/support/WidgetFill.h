#pragma once
// Filling an interview screen through its real widgets as a user would, and
// reading back what the widgets show and what the store holds: shared by the
// round trips of the program's screens and of the calculation libraries'.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "controls/TaxEditCore.h"
#include "interview/ScreenView.h"
#include "interview/TFrameWnd.h"
#include "store/FieldStore.h"

namespace qelt::test {

// What one screen shows, control by control, as the user reads it.
using Shown = std::map<std::string, std::string>;
// What the store holds for the screen's bound fields.
using Held = std::map<int, std::string>;

class WidgetFill {
 public:
  virtual ~WidgetFill() = default;

 protected:
  static constexpr const char* kTfn = "123456782";
  static constexpr int kBirthDate = 27;

  // The frame the screen is shown in, and delivering what the program posted.
  virtual TFrameWnd& Frame() const = 0;
  virtual void Settle() = 0;
  // The message boxes shown so far, for a failure's message.
  virtual std::string Boxes() const { return {}; }
  static std::string Q(const QString& s) { return s.toLatin1().toStdString(); }

  // --- filling through the widgets --------------------------------------------

  static void Keys(QWidget* w, const std::string& text) {
    for (char ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(ch)));
      QCoreApplication::sendEvent(w, &press);
    }
  }
  void FocusAway() {
    if (auto* prev = Frame().findChild<QPushButton*>(QStringLiteral("BtnPrev"))) prev->setFocus();
    QCoreApplication::processEvents();
  }
  static std::string Clip(std::string s, int length) {
    if (length > 0 && static_cast<int>(s.size()) > length) s.resize(static_cast<size_t>(length));
    return s;
  }
  // A value each kind of edit takes: amounts within their range and length,
  // identifiers that pass their checks, a date inside the income year.
  static std::string EditValue(const ScreenControl& c) {
    // A date of birth of a grown-up; other dates fall in the income year.
    if (c.Tag() == kBirthDate) return "15/05/1960";
    const TaxEditProps& p = c.taxEdit;
    const bool ranged = p.validate && p.maxVal > p.minVal;
    switch (c.numericType) {
      case TNumericType::ntCurrency:
      case TNumericType::ntNumeric:
        if (ranged) return std::to_string(static_cast<long long>(p.minVal) + 1);
        // Three digits are mostly a count of days, which a year bounds.
        if (c.maxLength == 3) return "123";
        return Clip("4321", c.maxLength);
      case TNumericType::ntCurrencyCnt:
        return c.maxLength >= 7 || c.maxLength == 0 ? "4321.25" : "1.25";
      case TNumericType::ntPercentage:
      case TNumericType::ntDec2:
        return "12.5";
      case TNumericType::ntDate:
        return "01/01/2002";
      case TNumericType::ntTFN:
        return kTfn;
      case TNumericType::ntABN:
        return "53004085616";
      case TNumericType::ntPCode:
        return "2600";
      case TNumericType::ntPhone:
        return Clip("62161111", c.maxLength);
      default:
        break;
    }
    // Text as the edit lets it be typed.
    std::string text = "ROUND TRIP";
    CharSet allowed;
    if (p.validChars && BuildCharSet(*p.validChars, allowed))
      std::erase_if(text, [&allowed](char ch) { return !InSet(allowed, ch); });
    if (text.empty()) text = "062000";
    return Clip(text, c.maxLength);
  }
  void FillEdit(ScreenControl& c, QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Typed over whatever the edit held, as a user retypes an answer.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    Keys(w, EditValue(c));
    FocusAway();
  }
  static std::string CellValue(const ColumnDef& col) {
    switch (col.kind) {
      case ColumnKind::Amount:
        return col.decimals > 0 ? "2500.50" : "2500";
      case ColumnKind::Date:
        return "01/01/2002";
      case ColumnKind::ABN:
        return "53004085616";
      case ColumnKind::TFN:
        return kTfn;
      case ColumnKind::Text:
        break;
    }
    return Clip("FIRST ROW", col.maxLength);
  }
  void FillGrid(TXGrid& grid) {
    const GridCore& core = grid.Core();
    for (int col = 0; col < core.ColCount(); ++col) {
      const ColumnDef& def = core.Column(col);
      if (def.readOnly || grid.isColumnHidden(col) || grid.columnWidth(col) <= 0) continue;
      // Into the first cell, then on as Tab would: each cell left is checked and formatted.
      if (grid.Editor() == nullptr)
        grid.FocusCell(col, 1);
      else
        ASSERT_TRUE(grid.RequestMove(col, 1)) << "column " << col << Boxes();
      QCoreApplication::processEvents();
      TXGridInplaceEdit* editor = grid.Editor();
      ASSERT_NE(editor, nullptr) << "column " << col;
      if (def.HasPicklist() && !grid.Core().Picklist(col, 1).empty()) {
        editor->OpenList();
        ASSERT_NE(editor->List(), nullptr);
        editor->List()->setCurrentRow(0);
        editor->CloseList(true);
      } else {
        Keys(editor, CellValue(def));
      }
      QCoreApplication::processEvents();
    }
    FocusAway();
  }
  // Two lines typed into a memo, the second after Return.
  void FillMemo(QPlainTextEdit* memo) {
    memo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    memo->selectAll();
    Keys(memo, "ROUND TRIP");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(memo, &enter);
    Keys(memo, "SECOND LINE");
    FocusAway();
  }
  // What a user can type into, tick or choose, bound or read by the screen itself.
  static bool Input(const ScreenControl& c) {
    switch (c.Kind()) {
      case ControlKind::Edit:
      case ControlKind::TaxEdit:
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
      case ControlKind::ComboBox:
      case ControlKind::Grid:
      case ControlKind::Memo:
        return true;
      default:
        return c.Bound();
    }
  }
  static bool Fillable(const ScreenControl& c) {
    return Input(c) && c.Visible() && c.Enabled() && !c.readOnly;
  }
  void Fill(ScreenView& view, TChildForm& form) {
    // Ticks first: a tick may enable the edits it governs.
    std::set<std::string> ticked;
    auto tick = [&](const ScreenControl& c) {
      QWidget* w = view.WidgetFor(c.Name());
      if (auto* box = qobject_cast<QCheckBox*>(w); box && !box->isChecked()) box->click();
      if (auto* radio = qobject_cast<QRadioButton*>(w); radio && !c.Checked()) radio->click();
      ticked.insert(c.Name());
      Settle();
    };
    auto isTick = [](const ScreenControl& c) {
      return c.Kind() == ControlKind::CheckBox || c.Kind() == ControlKind::RadioButton;
    };
    for (const auto& c : form.Controls())
      if (Fillable(*c) && isTick(*c)) tick(*c);
    for (const auto& c : form.Controls()) {
      if (!Fillable(*c)) continue;
      QWidget* w = view.WidgetFor(c->Name());
      if (auto* grid = dynamic_cast<TXGrid*>(w)) {
        FillGrid(*grid);
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (!edit->isReadOnly()) FillEdit(*c, w);
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (!memo->isReadOnly()) FillMemo(memo);
      } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
        const int index = combo->count() > 1 ? 1 : 0;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
      }
      Settle();
    }
    // Then the ticks an answer typed has enabled (a question about a name
    // asked once the name is there).
    for (const auto& c : form.Controls())
      if (Fillable(*c) && !ticked.count(c->Name()) && isTick(*c)) tick(*c);
  }

  // --- reading what the user sees and what the store holds ---------------------

  static Shown Read(ScreenView& view, TChildForm& form) {
    Shown shown;
    for (const auto& c : form.Controls()) {
      if (!Input(*c)) continue;
      QWidget* w = view.WidgetFor(c->Name());
      std::string& out = shown[c->Name()];
      if (auto* grid = dynamic_cast<TXGrid*>(w)) {
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
          for (int col = 0; col < model->columnCount(); ++col)
            out += Q(model->data(model->index(r, col), Qt::DisplayRole).toString()) + "|";
        if (TXGridTotals* totals = grid->Totals())
          for (const auto& cell : totals->Layout()) out += "total " + Q(cell.total) + "|";
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        out = Q(edit->text());
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        out = Q(memo->toPlainText());
      } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        out = box->isChecked() ? "ticked" : "";
      } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        out = radio->isChecked() ? "chosen" : "";
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        out = Q(combo->currentText());
      } else if (auto* label = qobject_cast<QLabel*>(w)) {
        out = Q(label->text());
      }
    }
    return shown;
  }
  static Held Store(TChildForm& form) {
    Held held;
    for (const auto& c : form.Controls()) {
      if (!c->Bound()) continue;
      std::string& out = held[c->Tag()];
      if (const TextList* list = GetFieldLst(c->Tag())) {
        for (const std::string& cell : *list) out += cell + "|";
      } else {
        out = FieldText(c->Tag());
      }
    }
    return held;
  }
  static std::string Differences(const Shown& before, const Shown& after) {
    std::ostringstream out;
    for (const auto& [name, value] : before) {
      auto it = after.find(name);
      const std::string now = it == after.end() ? "(gone)" : it->second;
      if (now != value) out << "\n  " << name << ": was [" << value << "] now [" << now << "]";
    }
    return out.str();
  }
  static std::string Differences(const Held& before, const Held& after) {
    std::ostringstream out;
    for (const auto& [tag, value] : before) {
      auto it = after.find(tag);
      const std::string now = it == after.end() ? "(gone)" : it->second;
      if (now != value) out << "\n  field " << tag << ": was [" << value << "] now [" << now << "]";
    }
    return out.str();
  }
};

}  // namespace qelt::test
