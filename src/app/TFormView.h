#pragma once
// The form view: the return drawn as the printed form, one page at a time at
// the window's width, with the page tabs below it and the paging keys.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FormOverlay.h"

class QLabel;
class QMenu;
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
  bool workedOut = false;  // the program's figure, never the taxpayer's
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
  // A figure the page prints, not an entry, that the program works out: it
  // is marked and explained as a worked-out entry is.
  void AddFigure(const OverlayEntry& figure);
  const std::vector<OverlayEntry>& Figures() const { return figures_; }
  // The entry or printed figure at a point, null when none.
  const OverlayEntry* BoxAt(QPoint pos) const;
  // The box the mouse last chose, null when none; "Explain" works on it.
  const OverlayEntry* Selected() const { return selected_ ? &*selected_ : nullptr; }
  void Select(const OverlayEntry* box);
  // The tags of the page's worked-out boxes, once each, down the page.
  std::vector<int> WorkedOutTags() const;
  // Explains the chosen box when it is worked out, else offers the page's worked-out figures.
  void ExplainSelected();
  // Tab and Shift+Tab: the next box down (or up) the page becomes the chosen one.
  const OverlayEntry* SelectNext(bool forward);
  // Enter or a double click: a worked-out box is explained, never typed over;
  // another leads to the screen that asks for it.
  void OpenSelected();
  // The menu of a box (the caller owns it); null when it offers nothing.
  QMenu* MenuFor(const OverlayEntry& box);
  std::function<void(int screenNumber)> OnJump;
  std::function<void(int tag)> OnExplain;
  std::function<void(const std::vector<int>& tags)> OnChoose;

  int EntryTag(int entry) const override;
  void ShowNumber(int entry, long double value) override;
  void ShowText(int entry, std::string_view text) override;
  void ClearEntry(int entry) override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  static bool Valid(int entry) { return entry >= 0 && entry < kEntryCount; }
  std::vector<const OverlayEntry*> BoxesDownThePage() const;
  std::array<OverlayEntry, kEntryCount> entries_;
  std::vector<OverlayEntry> figures_;
  std::optional<OverlayEntry> selected_;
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
  bool focusNextPrevChild(bool next) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scrollBox_ = nullptr;
  QLabel* image_ = nullptr;
  QTabBar* tabs_ = nullptr;
  FormOverlayLayer* overlay_ = nullptr;
  bool drawing_ = false;
};

}  // namespace qelt
