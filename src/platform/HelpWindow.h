#pragma once
// The program's own help viewer: one page per topic number in the help
// folder ("<number>.html") and a contents page ("contents.html").

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QTextBrowser;

namespace qelt {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(const QString& helpDir, QWidget* parent = nullptr);

  // 0 shows the contents.
  void ShowTopic(int topic);
  // A page of the help folder by its file name ("guide.html").
  void ShowPage(const QString& name);
  int ShownTopic() const { return shownTopic_; }
  // A page's link to an interview screen ("screen:NNNN") goes to it through
  // `open`; without one such a link does nothing.
  void SetScreenOpener(std::function<void(int)> open);
  // Follows a link of the shown page as a click does (for tests).
  void FollowLink(const QString& href);
  QString PageText() const;

  // Where help opens beside the program's window `main` (frames, in screen
  // coordinates) within `available`: on the side with more room, as wide as
  // that room allows. With no room on either side it keeps to the right and
  // ends above the foot of `main`, where its buttons are.
  static QRect PlaceBeside(const QRect& main, const QRect& available, QSize wanted);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The window the help is about: the active one, else the program's visible window.
  QWidget* ProgramWindow() const;
  // Shows the window beside the program without taking the keys from it.
  void Present();
  void Place(QWidget* main);
  void RememberPlace();
  // Its frame's corner and its own size: what a move and a resize give back.
  QRect Placement() const;

  static constexpr int kNarrowest = 320;
  static constexpr int kFootRoom = 60;
  static constexpr int kSettleMs = 500;  // the main window's button strip and a margin

  QString helpDir_;
  QTextBrowser* browser_;
  int shownTopic_ = -1;
  // Where the help stood once shown; moved or resized from there, it is remembered.
  QRect placed_;
  bool settled_ = false;  // the window system has put it where it goes
};

}  // namespace qelt
