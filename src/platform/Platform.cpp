/*
 * Holds the current Platform behind a pointer that defaults to a do-nothing implementation, along
 * with a map from PostedRequest to handler. PostRequest posts a call through the current platform,
 * and that call looks up the handler only when it runs. Under the default platform, posted
 * requests are simply dropped. The directory helpers report failure as an empty path or false
 * rather than throwing.
 */
#include "platform/Platform.h"

#include <map>
#include <system_error>

namespace qelt {

namespace {

class NullPlatform final : public Platform {
 public:
  void Post(std::function<void()>) override {}
  int StartTimer(int, std::function<void()>) override { return 0; }
  void StopTimer(int) override {}
  void BeginBusy() override {}
  void EndBusy() override {}
  void Beep() override {}
  void ShowHelp(int) override {}
  bool OpenDocument(const std::string&) override { return false; }
};

NullPlatform gNullPlatform;
Platform* gPlatform = &gNullPlatform;

std::map<PostedRequest, std::function<void()>>& Handlers() {
  static std::map<PostedRequest, std::function<void()>> handlers;
  return handlers;
}

}  // namespace

Platform& CurrentPlatform() { return *gPlatform; }

void SetCurrentPlatform(Platform* platform) { gPlatform = platform ? platform : &gNullPlatform; }

void SetRequestHandler(PostedRequest request, std::function<void()> handler) {
  // An empty handler unregisters the request instead of storing a function that would throw when
  // called.
  if (handler)
    Handlers()[request] = std::move(handler);
  else
    Handlers().erase(request);
}

void PostRequest(PostedRequest request) {
  // The handler is looked up at delivery, so one replaced in between is the one that runs.
  CurrentPlatform().Post([request] {
    auto it = Handlers().find(request);
    if (it == Handlers().end()) return;
    auto handler = it->second;  // a handler may replace itself while running
    handler();
  });
}

std::filesystem::path CurrentDirectory() {
  std::error_code ec;
  auto dir = std::filesystem::current_path(ec);
  // A failed lookup gives an empty path.
  return ec ? std::filesystem::path() : dir;
}

bool SetCurrentDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::current_path(dir, ec);
  return !ec;
}

}  // namespace qelt
