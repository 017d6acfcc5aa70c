#pragma once
// The form view: the return drawn as the printed form, one page at a time at
// the window's width, with the page tabs below it and the paging keys.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/FormOverlay.h"

class QLabel;
class QScrollArea;
class QTabBar;

namespace qelt {

class TXReport;

// One display field laid over a field box of the page.
struct OverlayEntry {
  int tag = 0;     // 0: not in use on this page
  int screen = 0;  // the interview screen that asks for the field
  int code = 0;    // the print field's format code
  int width = 0;   // characters
  QRect box;
  std::string text;
};

// The 200 overlay entries as one model, painted by this one widget over the
// page image; the store pushes values into it.
class FormOverlayLayer final : public QWidget, public FormOverlay {
 public:
  explicit FormOverlayLayer(QWidget* parent = nullptr);
  const OverlayEntry& Entry(int entry) const { return entries_[static_cast<size_t>(entry)]; }
  // The next field box of the page being drawn (1-based, as the report counts).
  void Place(int editIndex, const OverlayEntry& placed);
  void ClearAll();
  // Every entry in use shows its field anew.
  void Refresh();
  int EntryAt(QPoint pos) const;
  std::function<void(int screenNumber)> OnJump;

  int EntryTag(int entry) const override;
  void ShowNumber(int entry, long double value) override;
  void ShowText(int entry, std::string_view text) override;
  void ClearEntry(int entry) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  static bool Valid(int entry) { return entry >= 0 && entry < kEntryCount; }
  std::array<OverlayEntry, kEntryCount> entries_;
};

class TFormView final : public QWidget {
 public:
  static constexpr int kPageWidth = 592;  // pixels at zoom 1
  static constexpr int kPageHeight = 880;
  static constexpr int kTabCount = 16;
  static const std::array<const char*, kTabCount> kTabCaptions;

  explicit TFormView(QWidget* parent = nullptr);
  ~TFormView() override;

  QTabBar* Tabs() const { return tabs_; }
  FormOverlayLayer* Overlay() const { return overlay_; }
  QScrollArea* ScrollBox() const { return scrollBox_; }
  // 0-based tab of the page on show.
  int CurrentTab() const;
  // Draws the page of a tab anew from the store.
  void ShowTab(int tab);
  void Redraw() { ShowTab(CurrentTab()); }
  double Zoom() const;
  // Page Up/Down and Up/Down; false for other keys.
  bool PageKey(int key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scrollBox_ = nullptr;
  QLabel* image_ = nullptr;
  QTabBar* tabs_ = nullptr;
  FormOverlayLayer* overlay_ = nullptr;
  bool drawing_ = false;
};

}  // namespace qelt
