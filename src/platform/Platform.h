#pragma once
// What the program needs from the desktop besides message boxes: calls
// delivered after the current handler returns, timers, the busy cursor, the
// beep, help, opening a document in its associated program and the current
// directory. The desktop answers with Qt; tests answer with ScriptedPlatform.

#include <filesystem>
#include <functional>
#include <string>

namespace qelt {

// The window messages the program posts to itself, by their old numbers.
enum class PostedRequest {
  ClearSelection = 771,    // clear the selection of the focused drop-down list
  Exit = 1025,             // store the screen and close the program
  ShowScreen = 1027,       // show the current interview position
  Open = 1030,             // run the Open command
  LibraryDone = 1131,      // an external library finished
  LibraryDoneExit = 1132,  // an external library finished and asks to exit
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Runs `call` once, after the handler now running has returned.
  virtual void Post(std::function<void()> call) = 0;

  // A repeating timer; the id is above 0 and stays valid until StopTimer.
  virtual int StartTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void StopTimer(int id) = 0;

  // Nested: the cursor is normal again after as many ends as begins.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;

  virtual void Beep() = 0;

  // Help topic by its context number; 0 opens the contents.
  virtual void ShowHelp(int topic) = 0;

  // A web address or a document path, opened with the desktop's program for it.
  // False when nothing could open it.
  virtual bool OpenDocument(const std::string& target) = 0;
};

// Never null: without a window a platform that drops posted calls and timers.
Platform& CurrentPlatform();
// Installs `platform` (not owned); nullptr restores the default.
void SetCurrentPlatform(Platform* platform);

// Named requests: posting one runs the handler registered for it after the
// current handler returns. A request without a handler is dropped.
void SetRequestHandler(PostedRequest request, std::function<void()> handler);
void PostRequest(PostedRequest request);

// The busy cursor for one scope.
class BusyCursor {
 public:
  BusyCursor() { CurrentPlatform().BeginBusy(); }
  ~BusyCursor() { CurrentPlatform().EndBusy(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The process's current directory: return files are looked for there.
std::filesystem::path CurrentDirectory();
bool SetCurrentDirectory(const std::filesystem::path& dir);

}  // namespace qelt
