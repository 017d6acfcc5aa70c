#pragma once
// Message boxes on Qt for the engine's questions.

#include "platform/Dialogs.h"

class QWidget;

namespace qelt {

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  MessageAnswer ShowMessage(const MessageRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace qelt
