#pragma once
// The lodgment file: the return as tagged text lines ("^CODE value", CR LF
// between lines, "^ZZZ" last), written from the field store by walking the
// lodgment field dictionary. The signer takes this file as it is, so it is
// either written whole or not at all.

#include <span>
#include <string>

#include "lodge/LodgmentDictionary.h"

namespace qelt {

inline constexpr const char* kLodgmentFileName = "QELT2002.VEL";

// The whole file for the open return, walking `records` up to the first
// terminator. Caps an occupation code above 9100 to 9900 in the store, as the
// office takes no higher code; otherwise the store is left as it was: the
// worksheets are read through the scratch tags, which get their content and
// the open worksheet back, and ReturnChanged is not raised.
std::string LodgmentFileText(std::span<const LodgmentRecord> records);
inline std::string LodgmentFileText() { return LodgmentFileText(LodgmentDictionary()); }

struct LodgmentFileResult {
  bool ok = false;    // the file is in place
  std::string error;  // when !ok: why nothing was written
};

// Writes the lodgment file to `path` through the safe writer: a failure
// leaves no file, and never a half-written one. Only a return whose form code
// (field 1300) is "EI" is written.
LodgmentFileResult WriteLodgmentFile(const std::string& path = kLodgmentFileName);

}  // namespace qelt
