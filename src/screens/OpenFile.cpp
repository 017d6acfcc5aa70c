#include "screens/OpenFile.h"

#include "platform/Dialogs.h"
#include "platform/Platform.h"

namespace qelt {

bool OpenFile(const std::string& target, bool report) {
  if (CurrentPlatform().OpenDocument(target)) return true;
  // The desktop gives no reason; a missing file is by far the likeliest one.
  if (report)
    CurrentDialogs().ShowMessage({"Error", "The specified file \"" + target + "\" was not found.",
                                  MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
  return false;
}

}  // namespace qelt
