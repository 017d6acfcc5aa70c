#pragma once
// Screens that print hand their pages to the desktop's preview through these
// hooks, so that they stay free of the window system.

#include <functional>
#include <string>

#include "print/PrintSelection.h"

namespace qelt {

// Shows `script` in the preview, its units scaled by `unitFactor`; true when
// it was shown.
using PrintPreviewHook = std::function<bool(const std::string& script, double unitFactor)>;

// Installed by the desktop; empty removes it.
void SetPrintPreviewHook(PrintPreviewHook hook);
// False when no hook is installed or the hook could not show the script.
bool PrintPreview(const std::string& script, double unitFactor);

// What the selection screen asks of the desktop's printing.
struct PrintDesk {
  std::function<std::string()> printerName;            // the printer in use; empty when none
  std::function<void()> printerSetup;                  // the printer set-up dialog
  std::function<void(const PrintSelection&)> preview;  // builds the print-out and previews it
};
// Installed by the desktop; a default one removes it.
void SetPrintDesk(PrintDesk desk);
const PrintDesk& CurrentPrintDesk();

}  // namespace qelt
