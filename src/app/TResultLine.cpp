#include "app/TResultLine.h"

#include <QMouseEvent>
#include <cctype>

#include "app/ShownReturn.h"
#include "platform/Latin1.h"
#include "store/Amounts.h"

namespace qelt {

QString ResultLineText(const EstimatedResult& result) {
  if (result.words.empty()) return {};
  // The estimate writes its words in capitals, as a heading; a line that
  // stays in view says them quietly.
  std::string words = result.words;
  for (size_t i = 1; i < words.size(); ++i)
    words[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[i])));
  return ToQString(words + " for 2001-2002: $" + FormatCentsGrouped(result.amount));
}

TResultLine::TResultLine(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("ResultLine"));
  setContentsMargins(8, 2, 8, 2);
  setCursor(Qt::PointingHandCursor);
  // Clicked, never tabbed to: the keys belong to the interview (Ctrl+E reaches it).
  setFocusPolicy(Qt::NoFocus);
  setToolTip(QStringLiteral("Click, or press Ctrl+E, to see how it was worked out."));
  setAccessibleName(QStringLiteral("Estimated result"));
}

void TResultLine::Update(TChildForm* shown) {
  TaxReturn now;
  CopyShownReturn(now, shown);
  now.Recalculate();
  result_ = now.Result();
  setText(ResultLineText(result_));
}

void TResultLine::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnExplain)
    OnExplain();
}

}  // namespace qelt
