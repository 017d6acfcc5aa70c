#pragma once
// The quiet line under the interview with the estimated refund or tax
// payable, as the engine's estimate works it out from the return as shown
// (the boxes of the shown screen included). A click asks for its
// explanation.

#include <QLabel>
#include <functional>

#include "engine/TaxReturn.h"

class QMouseEvent;

namespace qelt {

class TChildForm;

// The line's text: the estimate's words for the result in the frame's own
// case, the year and the amount ("Estimated refund due for 2001-2002: $1,234.00").
QString ResultLineText(const EstimatedResult& result);

class TResultLine final : public QLabel {
 public:
  explicit TResultLine(QWidget* parent = nullptr);

  // The result worked out again, from a copy of the return with `shown`'s boxes stored in it.
  void Update(TChildForm* shown);
  const EstimatedResult& Result() const { return result_; }

  std::function<void()> OnExplain;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  EstimatedResult result_;
};

}  // namespace qelt
