#pragma once
// A platform for tests: posted calls wait in a queue until the test delivers
// them, timers fire when the test says so, and everything else is recorded.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace qelt {

class ScriptedPlatform : public Platform {
 public:
  void Post(std::function<void()> call) override { posted_.push_back(std::move(call)); }
  int StartTimer(int intervalMs, std::function<void()> tick) override {
    const int id = ++lastTimer_;
    timers_[id] = Timer{intervalMs, std::move(tick)};
    return id;
  }
  void StopTimer(int id) override { timers_.erase(id); }
  void BeginBusy() override { ++busyDepth_; }
  void EndBusy() override {
    if (busyDepth_ > 0) --busyDepth_;
  }
  void Beep() override { ++beeps_; }
  void ShowHelp(int topic) override { helpTopics_.push_back(topic); }
  bool OpenDocument(const std::string& target) override {
    documents_.push_back(target);
    return opensDocuments_;
  }

  // Runs the posted calls in order, including those posted while delivering;
  // returns how many ran.
  int DeliverPosted() {
    int delivered = 0;
    while (!posted_.empty()) {
      auto call = std::move(posted_.front());
      posted_.pop_front();
      if (call) call();
      ++delivered;
    }
    return delivered;
  }
  size_t PendingPosts() const { return posted_.size(); }

  // Fires one tick of a running timer; false when it is not running.
  bool FireTimer(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    auto tick = it->second.tick;  // the tick may stop its own timer
    if (tick) tick();
    return true;
  }
  bool TimerRunning(int id) const { return timers_.count(id) != 0; }
  int TimerInterval(int id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.intervalMs;
  }

  int BusyDepth() const { return busyDepth_; }
  int Beeps() const { return beeps_; }
  const std::vector<int>& HelpTopics() const { return helpTopics_; }
  const std::vector<std::string>& Documents() const { return documents_; }
  // Whether opening a document succeeds (it is recorded either way).
  void SetOpensDocuments(bool opens) { opensDocuments_ = opens; }

 private:
  struct Timer {
    int intervalMs = 0;
    std::function<void()> tick;
  };
  std::deque<std::function<void()>> posted_;
  std::map<int, Timer> timers_;
  int lastTimer_ = 0;
  int busyDepth_ = 0;
  int beeps_ = 0;
  std::vector<int> helpTopics_;
  std::vector<std::string> documents_;
  bool opensDocuments_ = true;
};

// Installs a ScriptedPlatform for the lifetime of the object.
class ScopedScriptedPlatform : public ScriptedPlatform {
 public:
  ScopedScriptedPlatform() : previous_(&CurrentPlatform()) { SetCurrentPlatform(this); }
  ~ScopedScriptedPlatform() override { SetCurrentPlatform(previous_); }
  ScopedScriptedPlatform(const ScopedScriptedPlatform&) = delete;
  ScopedScriptedPlatform& operator=(const ScopedScriptedPlatform&) = delete;

 private:
  Platform* previous_;
};

}  // namespace qelt
