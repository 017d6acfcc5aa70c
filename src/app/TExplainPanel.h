#pragma once
// The small window that says how a figure the program works out was made:
// the rule in words, the figure, and each figure it was made from as a link.
// A worked-out figure explains itself in the same window (with Back); one the
// taxpayer gives leads to the screen that asks for it.

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QMenu;

class QGridLayout;
class QLabel;
class QPushButton;

namespace qelt {

struct ExplainTerm;

// The mark of a worked-out figure, the same wherever one is shown.
inline constexpr unsigned kWorkedOutTint = 0x9BB8E0;  // 0xRRGGBB, laid over the box
inline constexpr int kWorkedOutTintAlpha = 70;
inline constexpr const char* kWorkedOutHint = "Worked out by Qelt";
// A figure the program works out that can be explained on its own: the
// worksheet fields hold one worksheet after another, so of them only the
// baby bonus lines are figures of their own.
bool ExplainableFigure(int tag);

// The menu entry and its key, the same wherever a figure can be explained.
inline constexpr const char* kExplainMenuText = "Explain\tCtrl+E";
// Pops a right-click menu up with its first entry chosen, so Return takes it.
void PopUpWithFirstChosen(QMenu& menu, QPoint globalPos);

class TExplainPanel final : public QDialog {
 public:
  explicit TExplainPanel(QWidget* parent = nullptr);

  // How a figure was worked out, starting a new trail.
  void Explain(int tag);
  // A choice among the worked-out figures of a page, for a keyboard that
  // points at none of them.
  void Choose(const QString& title, const std::vector<int>& tags);
  // The explanation before the last link followed.
  void Back();

  // The figure explained, 0 for a choice.
  int CurrentTag() const { return trail_.empty() ? 0 : trail_.back().tag; }
  bool CanGoBack() const { return trail_.size() > 1; }
  QString Heading() const;
  QString RuleText() const;
  // The links of the page shown, in their order; each holds its figure's tag
  // in the property "tag".
  QList<QPushButton*> Links() const;
  QPushButton* BackButton() const { return back_; }

  // A figure the taxpayer gives was followed: the screen that asks for it.
  std::function<void(int screenNumber)> OnJump;

 private:
  struct Page {
    int tag = 0;  // 0: a choice among `choices`
    QString title;
    std::vector<int> choices;
  };
  void Present();
  void Follow(int tag);
  void ShowPage();
  void ClearRows();
  void AddRow(int row, const QString& sign, const ExplainTerm& term);

  std::vector<Page> trail_;
  QLabel* heading_ = nullptr;
  QLabel* rule_ = nullptr;
  QWidget* rows_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace qelt
