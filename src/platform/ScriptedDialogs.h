#pragma once
// Answers message boxes from a queue prepared in advance and records every
// box it was shown. Used by the tests and by the command-line tool.

#include <deque>
#include <vector>

#include "platform/Dialogs.h"

namespace qelt {

class ScriptedDialogs : public Dialogs {
 public:
  // Queues the answer for the next box; boxes beyond the queue get their
  // default button.
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  MessageAnswer ShowMessage(const MessageRequest& request) override;

  const std::vector<MessageRequest>& Shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }
  size_t PendingAnswers() const { return answers_.size(); }

 private:
  std::deque<MessageAnswer> answers_;
  std::vector<MessageRequest> shown_;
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
