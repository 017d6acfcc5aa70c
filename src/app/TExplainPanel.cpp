#include "app/TExplainPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <span>

#include "calc/Assessment.h"
#include "explain/Explain.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr int kMinimumWidth = 460;
constexpr int kHelpExplaining = 116;

// A figure as the estimate shows it, with its sign; a field that holds text
// (a code, the result's words) shows its text.
QString FigureText(int tag, long double value) {
  const int type = tag > 0 ? FieldType(tag) : kTypeUnset;
  if (type == kTypeShortText || type == kTypeLongText || type == kTypeCheck) return ToQString(FieldText(tag));
  return ToQString(FormatCentsGrouped(value));
}

bool NilAmount(long double value) { return value > -0.005L && value < 0.005L; }

QString Label(int tag) { return ToQString(FieldLabel(tag)); }

// The rule's words and labels are shown as written, never read as markup.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

enum class InputLink { None, Explain, Jump };

// How an input is shown: its words, its figure, what its link does and what kind of figure it is.
struct InputRow {
  QString label;
  QString value;
  InputLink link = InputLink::None;
  int screen = 0;
  QString kind;
};

InputRow InputRowOf(const ExplainTerm& term) {
  InputRow row;
  if (!term.words.empty() && IsScratchTag(term.tag)) {
    // A worksheet's figure: its words name the worksheet and the figure, and
    // the worksheet fields have no screen of their own to lead to.
    row.label = ToQString(term.words);
    row.value = ToQString(FormatCentsGrouped(term.value));
    row.kind = QStringLiteral("worksheet");
    return row;
  }
  if (!term.words.empty()) {
    // A row of a table (its list's tag), or a constant (no tag).
    row.label =
        term.tag > 0 ? Label(term.tag) + QStringLiteral(", ") + ToQString(term.words) : ToQString(term.words);
    row.value = ToQString(FormatCentsGrouped(term.value));
    row.screen = term.tag > 0 ? FieldScreen(term.tag) : 0;
    if (row.screen > 0) row.link = InputLink::Jump;
    if (term.tag > 0) row.kind = QStringLiteral("your answer");
    return row;
  }
  row.value = FigureText(term.tag, term.value);
  if (IsScratchTag(term.tag) && !ExplainableFigure(term.tag)) {
    row.label = QStringLiteral("From a worksheet");
    row.kind = QStringLiteral("worksheet");
  } else if (IsWorkedOut(term.tag)) {
    row.label = Label(term.tag);
    row.link = InputLink::Explain;
    row.kind = QStringLiteral("worked out");
  } else {
    row.label = Label(term.tag);
    row.screen = FieldScreen(term.tag);
    if (row.screen > 0) row.link = InputLink::Jump;
    row.kind = QStringLiteral("your answer");
  }
  return row;
}

// The words between the parts of a sum: nothing before the first.
QString SignWords(const Explanation& e, const ExplainTerm& term, bool first) {
  if (!e.sum || term.sign == 0) return {};
  if (term.sign < 0) return QStringLiteral("less");
  return first ? QString() : QStringLiteral("plus");
}

}  // namespace

bool ExplainableFigure(int tag) {
  if (!IsWorkedOut(tag)) return false;
  if (!IsScratchTag(tag)) return true;
  const std::span<const int> bonus = BabyBonusOutputTags();
  return std::find(bonus.begin(), bonus.end(), tag) != bonus.end();
}

TExplainPanel::TExplainPanel(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ExplainPanel"));
  setWindowTitle(QStringLiteral("Explain"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  heading_ = PlainLabel({}, this);
  heading_->setObjectName(QStringLiteral("Heading"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  heading_->setWordWrap(true);
  layout->addWidget(heading_);
  rule_ = PlainLabel({}, this);
  rule_->setObjectName(QStringLiteral("Rule"));
  rule_->setWordWrap(true);
  layout->addWidget(rule_);
  rows_ = new QWidget(this);
  grid_ = new QGridLayout(rows_);
  grid_->setContentsMargins(0, 6, 0, 6);
  grid_->setColumnStretch(1, 1);
  layout->addWidget(rows_);
  auto* buttons = new QHBoxLayout;
  back_ = new QPushButton(QStringLiteral("< Back"), this);
  back_->setObjectName(QStringLiteral("BackBtn"));
  back_->setToolTip(QStringLiteral("The explanation before (Alt+Left)"));
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QStringLiteral("CloseBtn"));
  buttons->addWidget(back_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  auto* backKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
  connect(backKey, &QShortcut::activated, this, [this] { Back(); });
  // The estimate's help page tells how explaining works.
  auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(helpKey, &QShortcut::activated, this, [] { CurrentPlatform().ShowHelp(kHelpExplaining); });
  resize(kMinimumWidth, 200);
}

void TExplainPanel::Explain(int tag) {
  trail_.clear();
  Present();
  Follow(tag);
}

void TExplainPanel::Choose(const QString& title, const std::vector<int>& tags) {
  trail_.clear();
  trail_.push_back({0, title, tags});
  Present();
  ShowPage();
}

void TExplainPanel::Present() {
  show();
  raise();
  activateWindow();
}

void TExplainPanel::Follow(int tag) {
  trail_.push_back({tag, {}, {}});
  ShowPage();
}

void TExplainPanel::Back() {
  if (!CanGoBack()) return;
  trail_.pop_back();
  ShowPage();
}

QString TExplainPanel::Heading() const { return heading_->text(); }
QString TExplainPanel::RuleText() const { return rule_->text(); }

QList<QPushButton*> TExplainPanel::Links() const {
  QList<QPushButton*> links;
  for (int i = 0; i < grid_->count(); ++i)
    if (auto* link = qobject_cast<QPushButton*>(grid_->itemAt(i)->widget())) links.append(link);
  return links;
}

void TExplainPanel::ClearRows() {
  while (QLayoutItem* item = grid_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Gone from sight at once; deleted once the click that may have led here is over.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

void TExplainPanel::AddRow(int row, const QString& sign, const ExplainTerm& term) {
  const InputRow input = InputRowOf(term);
  grid_->addWidget(PlainLabel(sign, rows_), row, 0);
  if (input.link != InputLink::None) {
    // A button takes "&" for the mark of its shortcut key; the label's own stays as written.
    auto* link = new QPushButton(QString(input.label).replace(QLatin1Char('&'), QStringLiteral("&&")), rows_);
    link->setObjectName(QStringLiteral("Link"));
    link->setProperty("tag", term.tag);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    // Blue and underlined as a link, with the focus frame the style draws.
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: #0000C0; text-decoration: underline; "
                       "text-align: left; padding: 1px 3px; border: none; }"
                       "QPushButton:focus { border: 1px dotted #000000; }"));
    const bool explain = input.link == InputLink::Explain;
    link->setToolTip(explain ? QStringLiteral("How this was worked out")
                             : QStringLiteral("Go to the question that asks for it"));
    connect(link, &QPushButton::clicked, this, [this, tag = term.tag, explain, screen = input.screen] {
      if (explain) {
        Follow(tag);
      } else if (OnJump) {
        // Out of the way of the question it leads to.
        hide();
        OnJump(screen);
      }
    });
    grid_->addWidget(link, row, 1);
  } else {
    grid_->addWidget(PlainLabel(input.label, rows_), row, 1);
  }
  QLabel* amount = PlainLabel(input.value, rows_);
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid_->addWidget(amount, row, 2);
  QLabel* kind = PlainLabel(input.kind, rows_);
  kind->setStyleSheet(QStringLiteral("color: #606060;"));
  grid_->addWidget(kind, row, 3);
}

void TExplainPanel::ShowPage() {
  ClearRows();
  back_->setEnabled(CanGoBack());
  const Page& page = trail_.back();
  if (page.tag == 0) {
    heading_->setText(page.title);
    rule_->setText(page.choices.empty() ? QStringLiteral("Nothing shown here is worked out by Qelt.")
                                        : QStringLiteral("Choose a figure to see how it was worked out."));
    int row = 0;
    for (int tag : page.choices) AddRow(row++, {}, ExplainTerm{tag, GetFieldVal(tag), 0, {}});
  } else {
    const std::optional<Explanation> e = ExplainField(page.tag);
    const QString figure = e && e->isText ? ToQString(GetFieldStr(page.tag))
                                          : FigureText(page.tag, e ? e->value : GetFieldVal(page.tag));
    heading_->setText(Label(page.tag) + QStringLiteral(": ") + figure);
    if (!e) {
      rule_->setText(
          IsWorkedOut(page.tag)
              ? QStringLiteral(
                    "Qelt works this figure out from your answers; on this return none of them goes into it.")
              : QStringLiteral("This figure is not worked out by Qelt."));
    } else {
      rule_->setText(ToQString(e->text));
      int row = 0;
      int nil = 0;
      for (const ExplainTerm& term : e->terms) {
        // A sum of many items mostly unanswered would bury the few that count.
        if (e->sum && term.sign != 0 && NilAmount(term.value)) {
          ++nil;
          continue;
        }
        AddRow(row, SignWords(*e, term, row == 0), term);
        ++row;
      }
      if (nil > 0) {
        QLabel* note = PlainLabel(nil == 1 ? QStringLiteral("and one other part, which is nil")
                                           : QStringLiteral("and %1 other parts, each nil").arg(nil),
                                  rows_);
        note->setObjectName(QStringLiteral("NilParts"));
        note->setStyleSheet(QStringLiteral("color: #606060;"));
        grid_->addWidget(note, row, 1, 1, 3);
      }
    }
  }
  // Shown now, not when the layout gets round to it, so that one can take the focus.
  for (int i = 0; i < grid_->count(); ++i) grid_->itemAt(i)->widget()->show();
  const QList<QPushButton*> links = Links();
  // The keyboard starts on the first link, else on Close.
  if (!links.isEmpty())
    links.front()->setFocus();
  else
    close_->setFocus();
  for (QPushButton* link : links) link->setAutoDefault(true);
  close_->setAutoDefault(true);
  back_->setAutoDefault(true);
  resize(std::max(width(), kMinimumWidth), sizeHint().height());
}

void PopUpWithFirstChosen(QMenu& menu, QPoint globalPos) {
  QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
  menu.popup(globalPos);
  if (first) menu.setActiveAction(first);
}

}  // namespace qelt
