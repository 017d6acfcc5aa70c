#pragma once
// The screen catalogue: which screen class answers each screen number, and
// the registry through which each screen class makes itself known once it is
// built. A number whose class is not registered yet is treated as unknown.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interview/TChildForm.h"

namespace qelt {

enum class CatalogueRule {
  Plain,                 // the class answers every number of the entry
  CapitalGainsLibrary,   // handed to the capital gains library
  FamilyBenefitLibrary,  // handed to the family tax benefit library
  ResidencyChoice,       // `alternative` (shown as first + 1) when field 3 is checked
  AgeChoice,             // under 18 at the year end: the class; else `alternative` (first + 2)
};

struct CatalogueEntry {
  int first;
  int last;
  const char* className;
  const char* alternative;  // the choice rows' other class, else ""
  CatalogueRule rule;
  const char* caption;  // the class's caption; empty when it sets its own as it is shown
};

struct SectionCaption {
  int section;
  const char* caption;
};

// Generated from src/interview/screens.tsv (scripts/generate-catalogue), ordered by number.
const std::vector<CatalogueEntry>& ScreenCatalogueEntries();
// Each section's captions in order of first appearance.
const std::vector<SectionCaption>& SectionCaptions();

// The entry that holds `number`, or null.
const CatalogueEntry* FindCatalogueEntry(int number);

// The caption of the screen class, the same at each of its numbers ("" when
// the class is not in the catalogue or sets its own caption).
std::string ClassCaption(std::string_view className);
// The caption of the class at `number` ("" for an unknown number).
std::string CatalogueCaption(int number);

// --- registry ----------------------------------------------------------------

using ScreenFactory = std::function<std::unique_ptr<TChildForm>()>;

// A later registration of the same class replaces the earlier one.
void RegisterScreen(const std::string& className, ScreenFactory factory);
void UnregisterScreen(const std::string& className);
bool ScreenRegistered(const std::string& className);
// Every class registered, sorted (structural tests).
std::vector<std::string> RegisteredScreens();

// Registers a screen class that is default-constructible.
template <typename T>
void RegisterScreenClass(const std::string& className) {
  RegisterScreen(className, [] { return std::make_unique<T>(); });
}

// --- creating a screen ---------------------------------------------------------

enum class LibraryKind { None, FamilyBenefit, CapitalGains };

struct CreatedScreen {
  std::unique_ptr<TChildForm> screen;  // null: the number is unknown
  int number = 0;                      // the number it is shown for (a special row may change it)
  LibraryKind handOver = LibraryKind::None;
};

// The screen for `number`, created and given its create handler. Reads field
// 3, the date of birth and whether the libraries can be loaded; the library
// rows set field 1070 when their library is missing. Shows no message.
CreatedScreen CreateScreen(int number);

// Inside a calculation library its own rows of the catalogue are its
// screens: each number creates the class the library registered for it,
// and no number hands anything over. An empty table ends the hosting.
void HostLibraryScreens(LibraryKind kind, std::vector<std::pair<int, std::string>> classes);
LibraryKind HostedLibrary();
// True when `number` lies in the rows handed to `kind`'s library.
bool InLibraryRange(LibraryKind kind, int number);

// The screen shown while a library runs when its row's class is not registered.
inline constexpr const char* kLibraryWaitScreen = "TLibraryWait";

}  // namespace qelt
