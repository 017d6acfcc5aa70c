/*
 * Turns screen numbers into screen objects. A sorted table of number ranges finds the entry for a
 * number, and a process-wide registry from class name to factory builds the class that entry
 * names. CreateScreen chooses the class by the entry's rule: plain, a choice read from the store
 * (a checked field or the age at the year end), or a library row. A library row takes the class a
 * hosted library supplied, or falls back to a no-library screen when the library cannot be loaded,
 * or is marked for handing over. The registry, the current ExternalLibraries pointer and the
 * hosted table are function-local statics shared by every caller, so SetCurrentLibraries and
 * HostLibraryScreens must run before CreateScreen reaches a library row.
 */
#include "interview/ScreenCatalogue.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "interview/ExternalLibraries.h"
#include "store/Predicates.h"

namespace qelt {

namespace {

// A function-local static is built on first use, so a registration made during another file's
// static initialisation still finds the map.
std::map<std::string, ScreenFactory>& Registry() {
  static std::map<std::string, ScreenFactory> registry;
  return registry;
}

ExternalLibraries*& Libraries() {
  static ExternalLibraries* libraries = nullptr;
  return libraries;
}

// Field 3: the No box of the residency question.
constexpr int kNonResidentTag = 3;

// Yields null when the class is unregistered, its factory is empty or the factory returns null; a
// screen that is made gets its create handler before it is returned.
std::unique_ptr<TChildForm> Make(const std::string& className) {
  auto it = Registry().find(className);
  if (it == Registry().end() || !it->second) return nullptr;
  auto screen = it->second();
  if (screen) screen->ChildFormCreate();
  return screen;
}

}  // namespace

ExternalLibraries* CurrentLibraries() { return Libraries(); }
void SetCurrentLibraries(ExternalLibraries* libraries) { Libraries() = libraries; }

// Entries are sorted by first. upper_bound finds the first entry starting above number, and the
// one before it is the only candidate. With rows 100..105 and 200..210, number 150 steps back to
// 100..105 and fails 150 <= 105, giving null; 99 leaves upper_bound at begin, also null.
const CatalogueEntry* FindCatalogueEntry(int number) {
  const auto& entries = ScreenCatalogueEntries();
  auto it = std::upper_bound(entries.begin(), entries.end(), number,
                             [](int n, const CatalogueEntry& e) { return n < e.first; });
  if (it == entries.begin()) return nullptr;
  --it;
  return number <= it->last ? &*it : nullptr;
}

// Linear scan; a match on either the class or the alternative returns the first such entry's
// caption.
std::string ClassCaption(std::string_view className) {
  for (const CatalogueEntry& e : ScreenCatalogueEntries())
    if (className == e.className || className == e.alternative) return e.caption;
  return {};
}

std::string CatalogueCaption(int number) {
  const CatalogueEntry* entry = FindCatalogueEntry(number);
  return entry ? entry->caption : std::string();
}

void RegisterScreen(const std::string& className, ScreenFactory factory) {
  Registry()[className] = std::move(factory);
}

void UnregisterScreen(const std::string& className) { Registry().erase(className); }

bool ScreenRegistered(const std::string& className) { return Registry().count(className) != 0; }

// std::map iterates in key order, so the names come out sorted.
std::vector<std::string> RegisteredScreens() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Registry()) names.push_back(name);
  return names;
}

namespace {

struct HostedScreens {
  LibraryKind kind = LibraryKind::None;
  std::map<int, std::string> classes;
};

HostedScreens& Hosted() {
  static HostedScreens hosted;
  return hosted;
}

}  // namespace

// The whole table is replaced; a number given twice keeps its last class.
void HostLibraryScreens(LibraryKind kind, std::vector<std::pair<int, std::string>> classes) {
  HostedScreens& hosted = Hosted();
  hosted.classes.clear();
  for (auto& [number, name] : classes) hosted.classes[number] = std::move(name);
  hosted.kind = hosted.classes.empty() ? LibraryKind::None : kind;
}

LibraryKind HostedLibrary() { return Hosted().kind; }

// Any kind but CapitalGains is tested against the family benefit rule.
bool InLibraryRange(LibraryKind kind, int number) {
  const CatalogueEntry* e = FindCatalogueEntry(number);
  if (!e) return false;
  return kind == LibraryKind::CapitalGains ? e->rule == CatalogueRule::CapitalGainsLibrary
                                           : e->rule == CatalogueRule::FamilyBenefitLibrary;
}

// The number starts as asked; for an unknown number the screen stays null.
CreatedScreen CreateScreen(int number) {
  CreatedScreen created;
  created.number = number;
  const CatalogueEntry* entry = FindCatalogueEntry(number);
  if (!entry) return created;
  switch (entry->rule) {
    case CatalogueRule::Plain:
      created.screen = Make(entry->className);
      break;
    case CatalogueRule::ResidencyChoice:
      if (FieldChecked(kNonResidentTag)) {
        // The shown number comes from the entry, not the request: an entry starting at 300 shows
        // the alternative as 301.
        created.number = entry->first + 1;
        created.screen = Make(entry->alternative);
      } else {
        created.screen = Make(entry->className);
      }
      break;
    case CatalogueRule::AgeChoice:
      // trunc drops the part year, so an age of 17.9 counts as 17 and still gets the class.
      if (std::trunc(AgeAt(kYearEnd)) < 18.0L) {
        created.screen = Make(entry->className);
      } else {
        created.number = entry->first + 2;
        created.screen = Make(entry->alternative);
      }
      break;
    case CatalogueRule::CapitalGainsLibrary:
    case CatalogueRule::FamilyBenefitLibrary: {
      const LibraryKind kind = entry->rule == CatalogueRule::CapitalGainsLibrary ? LibraryKind::CapitalGains
                                                                                 : LibraryKind::FamilyBenefit;
      if (kind == HostedLibrary()) {
        // The library shows its own screens; a number it has none for is unknown.
        const auto hosted = Hosted().classes.find(number);
        if (hosted != Hosted().classes.end()) created.screen = Make(hosted->second);
        break;
      }
      ExternalLibraries* libraries = CurrentLibraries();
      if (!libraries || !libraries->Load(kind)) {
        // The screen is shown under the no-library number for this kind, and the state field
        // records a code built with 0.
        created.number = NoLibraryScreen(kind);
        SetFieldVal(kLibraryStateTag, LibraryStateCode(kind, 0));
        created.screen = Make("TQFTBNoDLL");
        break;
      }
      if (kind == LibraryKind::FamilyBenefit) created.number = 7802;
      // A row whose class is not registered (the interview's own tests
      // register no screens) gets a plain one that says the library is running.
      created.screen = Make(entry->className);
      // A null from either Make leaves the screen null, and handOver stays None.
      if (!created.screen) created.screen = Make(kLibraryWaitScreen);
      if (created.screen) created.handOver = kind;
      break;
    }
  }
  return created;
}

}  // namespace qelt
