#pragma once
// The form view: the return drawn as the printed form, one page at a time at
// the window's width, with the page tabs below it and the paging keys.

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QScrollArea;
class QTabBar;

namespace qelt {

class TXReport;

class TFormView final : public QWidget {
 public:
  static constexpr int kPageWidth = 592;  // pixels at zoom 1
  static constexpr int kPageHeight = 880;
  static constexpr int kTabCount = 16;
  static const std::array<const char*, kTabCount> kTabCaptions;

  explicit TFormView(QWidget* parent = nullptr);
  ~TFormView() override;

  QTabBar* Tabs() const { return tabs_; }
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
  bool drawing_ = false;
};

}  // namespace qelt
