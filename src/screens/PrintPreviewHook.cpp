/*
 * Holds the installed preview hook and print desk in function-local statics, which the setters
 * replace whole.
 */
#include "screens/PrintPreviewHook.h"

namespace qelt {

namespace {

PrintPreviewHook& Hook() {
  static PrintPreviewHook hook;
  return hook;
}

PrintDesk& Desk() {
  static PrintDesk desk;
  return desk;
}

}  // namespace

void SetPrintPreviewHook(PrintPreviewHook hook) { Hook() = std::move(hook); }

bool PrintPreview(const std::string& script, double unitFactor) {
  // An empty hook is never called, and PrintPreview then returns false.
  return Hook() && Hook()(script, unitFactor);
}

void SetPrintDesk(PrintDesk desk) { Desk() = std::move(desk); }
const PrintDesk& CurrentPrintDesk() { return Desk(); }

}  // namespace qelt
