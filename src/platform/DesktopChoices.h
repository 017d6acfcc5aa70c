#pragma once
// Two things the desktop does with windows of its own beyond message boxes:
// picking a file, and handing a web page to a browser while knowing whether
// a browser took it. The desktop installs its ways; tests install theirs.

#include <functional>
#include <optional>
#include <string>

namespace qelt {

// A file to open, picked from the file system.
struct FileChoiceRequest {
  std::string caption;
  std::string folder;  // where the chooser starts; empty: the current folder
  std::string filter;  // "Name (*.ext)"
};

// The chosen file's path (in the file system's encoding); nothing on
// Cancel, and nothing where no chooser was installed.
using FileChooser = std::function<std::optional<std::string>(const FileChoiceRequest&)>;
void SetFileChooser(FileChooser chooser);  // empty restores "nothing chosen"
std::optional<std::string> ChooseFile(const FileChoiceRequest& request);

// Hands `address` to a browser; false with `reason` (possibly empty) when
// no browser took it. Without one installed, the platform's way of opening
// a document, which cannot give a reason.
using WebPageOpener = std::function<bool(const std::string& address, std::string& reason)>;
void SetWebPageOpener(WebPageOpener opener);  // empty restores the platform's way
bool OpenWebPage(const std::string& address, std::string& reason);

}  // namespace qelt
