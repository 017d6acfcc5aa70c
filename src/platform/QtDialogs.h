#pragma once
// Message boxes and text prompts on Qt for the engine's questions.

#include "platform/DesktopChoices.h"
#include "platform/Dialogs.h"

class QWidget;

namespace qelt {

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  MessageAnswer ShowMessage(const MessageRequest& request) override;
  std::optional<std::string> PromptText(const PromptRequest& request) override;
  // The file chooser the password screen opens (installed with SetFileChooser).
  std::optional<std::string> ChooseFile(const FileChoiceRequest& request);

 private:
  QWidget* parent_;
};

}  // namespace qelt
