#include "screens/PrintPreviewHook.h"

namespace qelt {

namespace {

PrintPreviewHook& Hook() {
  static PrintPreviewHook hook;
  return hook;
}

}  // namespace

void SetPrintPreviewHook(PrintPreviewHook hook) { Hook() = std::move(hook); }

bool PrintPreview(const std::string& script, double unitFactor) {
  return Hook() && Hook()(script, unitFactor);
}

}  // namespace qelt
