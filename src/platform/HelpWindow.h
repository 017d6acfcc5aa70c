#pragma once
// The program's own help viewer: one page per topic number in the help
// folder ("<number>.html") and a contents page ("contents.html").

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace qelt {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(const QString& helpDir, QWidget* parent = nullptr);

  // 0 shows the contents.
  void ShowTopic(int topic);
  int ShownTopic() const { return shownTopic_; }
  QString PageText() const;

 private:
  QString helpDir_;
  QTextBrowser* browser_;
  int shownTopic_ = -1;
};

}  // namespace qelt
