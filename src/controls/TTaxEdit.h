#pragma once
// The one-line entry field of the question screens: a line edit that lets
// only the kind's characters be typed, shows the field being edited in the
// focus colours and checks and formats its value when it is left. The rules
// live in TaxEditCore; this class forwards keys and focus changes to it.

#include <QLineEdit>

#include "controls/TaxEditCore.h"
#include "platform/QtPlatform.h"

namespace qelt {

class TTaxEdit : public QLineEdit, public LeaveCheckedControl {
  Q_OBJECT
 public:
  explicit TTaxEdit(QWidget* parent = nullptr);
  // Designed font size of every tax edit, in points.
  static constexpr int kFontSize = 10;

  // The screen's declaration, applied in its order; a bad character list is
  // reported with an error box and leaves the set empty.
  void Configure(const TaxEditProps& props, TNumericType type, int maxLength);

  TaxEditCore& Core() { return core_; }
  long double NumValue();
  void SetNumValue(long double value);
  void AssignText(const std::string& text);
  std::string Latin1Text() const;
  bool ChangeFocusColor = true;
  // A key was accepted since the edit got the focus.
  bool Modified() const { return modified_; }

  // Checks the edit as leaving it would, with the message box on failure;
  // true lets the frame move on.
  bool MayLeaveControl() override;

  // Pastes the clipboard's text as if it were typed: the same reading of
  // "$", "1,000" and cents as the keys get.
  void PasteText();

 signals:
  // The user changed the text.
  void valueEdited();
  // The edit was left with a value it accepts, formatted.
  void valueLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // A click that enters the edit selects its text; a double click edits in place.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The standard menu, its Paste reading the text as typing does.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Not focused, the edit draws its own face so that the text sits where its
  // alignment puts it; focused, it draws in the ordinary way.
  void paintEvent(QPaintEvent* event) override;

 private:
  // Runs the leave steps; false after showing the problem.
  bool Leave();
  void ShowCoreText();
  // The core follows a text changed by a key, a paste or an undo.
  void SyncEdited();
  void SetColours(bool focused);
  void ApplyAlignment(EditAlignment a);

  TaxEditCore core_;
  EditAlignment savedAlignment_ = EditAlignment::Left;
  bool modified_ = false;
  bool inLeave_ = false;
  bool entered_ = false;         // focused and not yet left
  bool enteredByClick_ = false;  // the click that gave the focus is still to come
};

}  // namespace qelt
