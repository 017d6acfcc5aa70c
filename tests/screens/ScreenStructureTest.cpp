// Checks over every screen the interview registers: each bound control's
// field takes what the control stores, and each screen can be created and
// shown on an empty return.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

bool Accepts(const ScreenControl& c, int type) {
  if (type == kTypeUnset) return true;  // the first store gives it the control's type
  switch (c.Kind()) {
    case ControlKind::TaxEdit:
      if (StoresNumber(c.numericType))
        return type == kTypeWhole || type == kTypeDollars || type == kTypeCents;
      return type == kTypeShortText || type == kTypeLongText;
    case ControlKind::ComboBox:
      return type == kTypeShortText || type == kTypeLongText;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return type == kTypeCheck;
    case ControlKind::Grid:
      return type == kTypeTextList;
    default:
      return true;  // labels show any field
  }
}

using ScreenStructure = ScreenWalk;

TEST_F(ScreenStructure, EveryBoundFieldTakesWhatItsControlStores) {
  std::set<std::string> seen;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen created = CreateScreen(number);
      if (!dynamic_cast<TInterviewScreen*>(created.screen.get())) continue;
      if (!seen.insert(created.screen->ClassName()).second) continue;
      for (const auto& c : created.screen->Controls()) {
        if (!c->Bound()) continue;
        EXPECT_TRUE(Accepts(*c, FieldType(c->Tag())))
            << created.screen->ClassName() << " " << c->Name() << " is bound to " << c->Tag() << " of type "
            << FieldType(c->Tag());
      }
    }
  }
  EXPECT_FALSE(seen.empty());
}

TEST_F(ScreenStructure, EveryScreenShowsOnAnEmptyReturnAndHasACaptionAndHelp) {
  std::set<std::string> seen;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen probe = CreateScreen(number);
      if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
      if (!seen.insert(probe.screen->ClassName()).second) continue;
      ClearAllFields();
      DeclareFieldTypes();
      SetNewReturnDefaults();
      Start(number);
      ASSERT_NE(frame.screen, nullptr) << number;
      EXPECT_FALSE(frame.screen->Caption.empty()) << frame.screen->ClassName();
      EXPECT_GT(frame.screen->HelpContext, 0) << frame.screen->ClassName();
      const std::filesystem::path page =
          std::filesystem::path(QELT_HELP_DIR) / (std::to_string(frame.screen->HelpContext) + ".html");
      EXPECT_TRUE(std::filesystem::exists(page)) << frame.screen->ClassName() << ": no help page " << page;
    }
  }
}

TEST(HelpPages, EveryPageIsReachedFromTheContents) {
  const std::filesystem::path dir(QELT_HELP_DIR);
  std::ifstream contents(dir / "contents.html");
  std::stringstream text;
  text << contents.rdbuf();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const std::string stem = entry.path().stem().string();
    const bool topic = entry.path().extension() == ".html" && !stem.empty() &&
                       stem.find_first_not_of("0123456789") == std::string::npos;
    if (!topic) continue;
    EXPECT_NE(text.str().find("href=\"" + name + "\""), std::string::npos)
        << name << " is not in the contents";
  }
}

}  // namespace
}  // namespace qelt::test
