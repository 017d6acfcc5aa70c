#pragma once
// Where the desktop keeps the taxpayer's own settings between runs (QSettings).

namespace qelt {

inline constexpr const char* kSettingsOrganisation = "Qelt";
inline constexpr const char* kSettingsProgram = "Qelt 2002";

}  // namespace qelt
