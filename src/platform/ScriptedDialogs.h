#pragma once
// Answers message boxes from a queue prepared in advance and records every
// box it was shown. Used by the tests and by the command-line tool.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace qelt {

class ScriptedDialogs : public Dialogs {
 public:
  // Queues the answer for the next box; boxes beyond the queue get their
  // default button.
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  MessageAnswer ShowMessage(const MessageRequest& request) override;

  // Queues the text typed at the next prompt; nothing means Cancel. Prompts
  // beyond the queue are cancelled.
  void QueuePromptAnswer(std::optional<std::string> answer) { promptAnswers_.push_back(std::move(answer)); }
  std::optional<std::string> PromptText(const PromptRequest& request) override;

  const std::vector<MessageRequest>& Shown() const { return shown_; }
  const std::vector<PromptRequest>& Prompted() const { return prompted_; }
  void ClearShown() {
    shown_.clear();
    prompted_.clear();
  }
  size_t PendingAnswers() const { return answers_.size() + promptAnswers_.size(); }

 private:
  std::deque<MessageAnswer> answers_;
  std::deque<std::optional<std::string>> promptAnswers_;
  std::vector<MessageRequest> shown_;
  std::vector<PromptRequest> prompted_;
};

// Installs a ScriptedDialogs for the lifetime of the object and restores the
// previous dialogs after.
class ScopedScriptedDialogs : public ScriptedDialogs {
 public:
  ScopedScriptedDialogs();
  ~ScopedScriptedDialogs() override;
  ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
  ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

 private:
  Dialogs* previous_;
};

}  // namespace qelt
