#pragma once
// The two external calculation libraries as the interview sees them: loaded
// on demand, asked for their version, handed the return file and asked on
// their return where the user left them. The desktop loads real shared
// libraries; tests may install their own.

#include <optional>
#include <string>

#include "interview/FrameController.h"
#include "interview/ScreenCatalogue.h"

namespace qelt {

struct LibraryRun {
  std::string fileName;
  std::string tfn;
  int screen = 0;
  WindowPlacement placement;
};

class ExternalLibraries {
 public:
  virtual ~ExternalLibraries() = default;
  // True when the library is loaded (already, or now).
  virtual bool Load(LibraryKind kind) = 0;
  // 0 fits, -1 the library is older, 1 newer.
  virtual int CheckVersion(LibraryKind kind) = 0;
  // Starts the library's own screens; it answers later with a posted
  // LibraryDone or LibraryDoneExit request. False with `error` when an entry
  // point is missing.
  virtual bool Run(LibraryKind kind, const LibraryRun& run, std::string& error) = 0;
  // Where the user left the library; nothing when it cannot say.
  virtual std::optional<int> FailedScreenIndex(LibraryKind kind) = 0;
  virtual std::optional<LibraryWindowState> WindowState(LibraryKind kind) = 0;
  virtual bool FreeResources(LibraryKind kind) = 0;
  virtual void Unload(LibraryKind kind) = 0;
};

// The libraries the interview uses (not owned); null: none can be loaded.
ExternalLibraries* CurrentLibraries();
void SetCurrentLibraries(ExternalLibraries* libraries);

// Field 1070 for the missing-library screen: the version code for family tax
// benefit, the code + 3 for capital gains; a missing library is 0 or 3.
constexpr int kLibraryStateTag = 1070;
constexpr int LibraryStateCode(LibraryKind kind, int versionCode) {
  return kind == LibraryKind::CapitalGains ? versionCode + 3 : versionCode;
}
// The missing-library screen's number for each library.
constexpr int NoLibraryScreen(LibraryKind kind) { return kind == LibraryKind::CapitalGains ? 2200 : 7800; }
// The interview's question that leads into each library: Prev out of the
// library, or out of the screen shown while it runs, goes back to it.
constexpr int LibraryQuestionScreen(LibraryKind kind) {
  return kind == LibraryKind::CapitalGains ? 2201 : 7801;
}
// The first number handed to each library.
constexpr int LibraryFirstScreen(LibraryKind kind) { return kind == LibraryKind::CapitalGains ? 2204 : 7803; }

}  // namespace qelt
