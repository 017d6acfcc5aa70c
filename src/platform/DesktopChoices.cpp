/*
 * Keeps one file chooser and one web page opener in function-local statics. Without an installed
 * chooser, nothing is chosen. Without an installed opener, the platform's OpenDocument is used.
 */
#include "platform/DesktopChoices.h"

#include <utility>

#include "platform/Platform.h"

namespace qelt {

namespace {

FileChooser& InstalledChooser() {
  static FileChooser chooser;
  return chooser;
}

WebPageOpener& InstalledOpener() {
  static WebPageOpener opener;
  return opener;
}

}  // namespace

void SetFileChooser(FileChooser chooser) { InstalledChooser() = std::move(chooser); }

std::optional<std::string> ChooseFile(const FileChoiceRequest& request) {
  if (!InstalledChooser()) return std::nullopt;
  return InstalledChooser()(request);
}

void SetWebPageOpener(WebPageOpener opener) { InstalledOpener() = std::move(opener); }

bool OpenWebPage(const std::string& address, std::string& reason) {
  // It is cleared first, so the platform fallback, which gives no reason, leaves it empty.
  reason.clear();
  if (InstalledOpener()) return InstalledOpener()(address, reason);
  return CurrentPlatform().OpenDocument(address);
}

}  // namespace qelt
