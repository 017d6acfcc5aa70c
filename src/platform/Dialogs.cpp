/*
 * Sends message boxes to one installed Dialogs object. By default that object returns each
 * request's default answer. The helper boxes build MessageRequests for it. ScriptedDialogs records
 * each request and answers from its queues, falling back to the default button or to a cancelled
 * prompt once they run out. ScopedScriptedDialogs installs itself for its lifetime and then puts
 * back the previous dialogs.
 */
#include "platform/Dialogs.h"

#include "platform/ScriptedDialogs.h"

namespace qelt {

namespace {

class DefaultButtonDialogs final : public Dialogs {
 public:
  MessageAnswer ShowMessage(const MessageRequest& request) override { return request.defaultAnswer; }
};

DefaultButtonDialogs gDefaultDialogs;
Dialogs* gDialogs = &gDefaultDialogs;

}  // namespace

Dialogs& CurrentDialogs() { return *gDialogs; }

// Null falls back to the default, so CurrentDialogs can dereference without a check.
void SetCurrentDialogs(Dialogs* dialogs) { gDialogs = dialogs ? dialogs : &gDefaultDialogs; }

bool AskYesNoWarning(const std::string& text, const std::string& caption) {
  return CurrentDialogs().ShowMessage({caption, text, MessageIcon::Warning, MessageButtons::YesNo,
                                       MessageAnswer::No}) == MessageAnswer::Yes;
}

void ShowInformation(const std::string& text, const std::string& caption) {
  CurrentDialogs().ShowMessage(
      {caption, text, MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok});
}

void ShowError(const std::string& text, const std::string& caption) {
  CurrentDialogs().ShowMessage({caption, text, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

std::optional<std::string> ScriptedDialogs::PromptText(const PromptRequest& request) {
  prompted_.push_back(request);
  if (promptAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(promptAnswers_.front());
  promptAnswers_.pop_front();
  return answer;
}

MessageAnswer ScriptedDialogs::ShowMessage(const MessageRequest& request) {
  shown_.push_back(request);
  if (answers_.empty()) return request.defaultAnswer;
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// previous_ is read before this object is installed, so nested scopes each hand back the one
// before them.
ScopedScriptedDialogs::ScopedScriptedDialogs() : previous_(&CurrentDialogs()) { SetCurrentDialogs(this); }

ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetCurrentDialogs(previous_); }

}  // namespace qelt
