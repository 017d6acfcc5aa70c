#pragma once
// Message boxes as the engine asks for them. The desktop answers with real
// dialogs; tests and the command-line tool answer from a script.

#include <optional>
#include <string>

namespace qelt {

enum class MessageIcon { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
  std::string caption;
  std::string text;  // Latin-1; a CR starts a new line
  MessageIcon icon = MessageIcon::Information;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// A one-line text question with OK and Cancel.
struct PromptRequest {
  std::string caption;
  std::string prompt;
  std::string initialText;
  bool hideInput = false;  // passwords: the typed text is not shown
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
  // The typed text on OK; nothing on Cancel. Without a way to ask, cancelled.
  virtual std::optional<std::string> PromptText(const PromptRequest&) { return std::nullopt; }
};

// The dialogs the engine currently talks to. Never null: without a window the
// default answers every box with its default button, which for every question
// the engine asks is the choice that keeps the user's data.
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned); nullptr restores the default.
void SetCurrentDialogs(Dialogs* dialogs);

// The Yes/No box with the exclamation icon and No as the default button.
bool AskYesNoWarning(const std::string& text, const std::string& caption);
// A box with one OK button.
void ShowInformation(const std::string& text, const std::string& caption = "Information");
// A box with one OK button and the error icon.
void ShowError(const std::string& text, const std::string& caption = "Error");

}  // namespace qelt
