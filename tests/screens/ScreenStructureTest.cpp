// Checks over every screen the interview registers: each bound control's
// field takes what the control stores, and each screen can be created and
// shown on an empty return.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "check/FormatChecks.h"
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
    case ControlKind::Memo:
      return type == kTypeTextList;
    default:
      return true;  // labels show any field
  }
}

// The lodgment section shows the screens after Errors only to a return that
// passes validation; an empty return is shown its errors instead. Those
// screens are checked as the catalogue makes them (their walks show them).
bool ReroutedOnEmptyReturn(int number) { return number >= 8202 && number <= 8205; }

// The list screens take the help topic of the message shown; those topics
// are the messages' own, not pages of their own.
bool MessageTopic(int topic) { return topic >= 97000000; }

class ScreenStructure : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    // A return in the directory, so that screen 0 is itself and not the new return's.
    std::ofstream(dir.Path() + "/SOMEONE.TAX") << "x";
  }
};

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

// An identifier edit stores its display form; an answers file gives the
// same text only for the fields the engine knows to hold that identifier.
TEST_F(ScreenStructure, EveryIdentifierEditIsAnIdentifierFieldOfItsKind) {
  int edits = 0;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen created = CreateScreen(number);
      if (!created.screen) continue;
      for (const auto& c : created.screen->Controls()) {
        const auto t = static_cast<int>(c->numericType);
        const int first = static_cast<int>(TNumericType::ntTFN);
        if (!c->Bound() || c->Kind() != ControlKind::TaxEdit || t < first ||
            t > static_cast<int>(TNumericType::ntEGN))
          continue;
        ++edits;
        const IdentifierRule& rule = IdentifierRuleFor(static_cast<NumericIdentifier>(t - first));
        EXPECT_EQ(IdentifierNormalForm(0, c->Tag(), "123456782"), rule.format("123456782"))
            << created.screen->ClassName() << " " << c->Name() << " stores field " << c->Tag();
      }
    }
  }
  EXPECT_GT(edits, 0);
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
      TChildForm* screen = probe.screen.get();
      if (!ReroutedOnEmptyReturn(number)) {
        StartAfresh(number);
        ASSERT_NE(frame.screen, nullptr) << number;
        EXPECT_EQ(frame.screen->ClassName(), probe.screen->ClassName());
        screen = frame.screen.get();
      }
      EXPECT_FALSE(screen->Caption.empty()) << screen->ClassName();
      EXPECT_GT(screen->HelpContext, 0) << screen->ClassName();
      if (MessageTopic(screen->HelpContext)) continue;
      const std::filesystem::path page =
          std::filesystem::path(QELT_HELP_DIR) / (std::to_string(screen->HelpContext) + ".html");
      EXPECT_TRUE(std::filesystem::exists(page)) << screen->ClassName() << ": no help page " << page;
    }
  }
}

// Every built screen, at every number it is shown at, has the caption the
// catalogue gives it, unless it is listed here with the reason it differs.
TEST_F(ScreenStructure, EveryScreenShowsTheCatalogueCaption) {
  struct Differs {
    int number;
    const char* why;
  };
  const Differs deliberate[] = {
      {1205, "the senior Australians' veteran question, asked in item 6, takes that item's caption"},
      {1206, "the veteran code, asked in item 6, takes that item's caption"},
      {6319, "the spouse, asked for the zone offset's notional dependants, takes that item's caption"},
      {6320, "the spouse's dependant dates question, asked for the zone offset, takes its caption"},
      {6321, "the spouse's dependant dates, asked for the zone offset, take its caption"},
      {6324, "the child-housekeeper's income, asked for the zone offset, takes its caption"},
      {6325, "the low-income child question, asked for the zone offset, takes its caption"},
      {6326, "the child-housekeeper's days, asked for the zone offset, take its caption"},
      {6329, "the housekeeper question, asked for the zone offset, takes its caption"},
      {6330, "the housekeeper's days, asked for the zone offset, take its caption"},
  };
  // The project pool screens are D6's in the catalogue; in item 14 they take
  // the business's caption for the side of the business they are shown for.
  auto inBusinessPools = [](int number) { return number >= 2634 && number <= 2643; };
  int compared = 0;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    if (e.rule != CatalogueRule::Plain) continue;
    const int number = e.first;
    CreatedScreen probe = CreateScreen(number);
    if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
    if (ReroutedOnEmptyReturn(number)) {
      EXPECT_EQ(probe.screen->Caption, e.caption) << number;
      continue;
    }
    StartAfresh(number);
    ASSERT_NE(frame.screen, nullptr) << number;
    ASSERT_EQ(At(), number);
    const char* why = nullptr;
    for (const Differs& d : deliberate)
      if (d.number == number) why = d.why;
    if (inBusinessPools(number)) why = "a business project pool takes item 14's caption";
    SCOPED_TRACE(std::to_string(number) + " " + frame.screen->ClassName());
    if (why) {
      EXPECT_NE(frame.screen->Caption, e.caption) << "listed as differing: " << why;
    } else if (*e.caption) {
      EXPECT_EQ(frame.screen->Caption, e.caption);
      ++compared;
    }
    TakeMessages();
  }
  EXPECT_GT(compared, 0);
}

// The families' registration lists: each class once, each one the catalogue
// shows (classes it lists that are not built yet are simply absent).
// Everything a screen says as it is made: its caption, labels, texts and
// the titles of its tables' columns.
std::string WordsOnScreen(const TChildForm& screen) {
  std::string words = screen.Caption;
  for (const auto& c : screen.Controls()) {
    words += "\n" + c->Text();
    if (const TaggedText* label = c->Label())
      for (const std::string& line : label->text) words += "\n" + line;
    if (c->Kind() == ControlKind::Grid) {
      const GridCore& grid = c->Table();
      for (int col = 0; col < grid.ColCount(); ++col) words += "\n" + grid.Cell(col, 0);
    }
  }
  return words;
}

// "The Orn" is the program's own word for the revenue office: the first
// screen on the way through the interview that uses it says who it is,
// and only that one.
TEST_F(ScreenStructure, TheFirstScreenToSpeakOfTheOrnSaysWhoItIs) {
  const std::regex orn(R"(\bOrn\b)");
  const std::regex who(R"(Orn\s+is\s+the\s+revenue\s+office)");
  int first = 0;
  std::set<int> explaining;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen created = CreateScreen(number);
      if (!dynamic_cast<TInterviewScreen*>(created.screen.get())) continue;
      const std::string words = WordsOnScreen(*created.screen);
      if (first == 0 && std::regex_search(words, orn)) first = number;
      if (std::regex_search(words, who)) explaining.insert(number);
    }
  }
  ASSERT_NE(first, 0);
  EXPECT_EQ(explaining, std::set<int>{first}) << "the first screen to name the Orn is " << first;
}

// A text's <X> indent holds until the text sets it again, so a paragraph
// after an indented list that does not set it back is drawn inside the list.
TEST_F(ScreenStructure, AParagraphAfterAnIndentedListStartsAtTheMargin) {
  const std::regex xTag(R"(<[^>]*?\bX(\d+)[;>])");
  const std::regex setsX(R"(^<[^>]*?\bX\d+[;>])");
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen created = CreateScreen(number);
      if (!created.screen) continue;
      for (const auto& control : created.screen->Controls()) {
        const TaggedText* text = control->Label();
        if (!text) continue;
        int indent = 0;
        bool afterBlank = false;
        for (const std::string& line : text->text) {
          if (line.empty()) {
            afterBlank = true;
            continue;
          }
          if (afterBlank && indent > 0 && !std::regex_search(line, setsX))
            ADD_FAILURE() << number << " " << control->Name() << ": \"" << line << "\" is drawn at X"
                          << indent;
          for (std::sregex_iterator m(line.begin(), line.end(), xTag), end; m != end; ++m)
            indent = std::stoi((*m)[1].str());
          afterBlank = false;
        }
      }
    }
  }
}

TEST(ScreenRegistrations, EveryClassIsACatalogueClassRegisteredOnce) {
  std::set<std::string> catalogue;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    catalogue.insert(e.className);
    if (*e.alternative) catalogue.insert(e.alternative);
  }
  std::set<std::string> seen;
  const std::vector<ScreenClass> classes = InterviewScreenClasses();
  EXPECT_FALSE(classes.empty());
  for (const ScreenClass& c : classes) {
    const std::string name(c.name);
    EXPECT_TRUE(catalogue.count(name)) << name << " is not a class of the catalogue";
    EXPECT_TRUE(seen.insert(name).second) << name << " is registered twice";
    // The class calls itself by the name it is registered under.
    EXPECT_EQ(c.make()->ClassName(), name);
  }
}

// The shared field names: one name per tag (the compiler already refuses a
// name given twice), every one a tag of the store.
TEST(FieldNames, NoTagHasTwoNames) {
  std::ifstream in(std::string(QELT_SOURCE_DIR) + "/src/store/FieldTags.h");
  ASSERT_TRUE(in);
  const std::regex declaration(R"(inline constexpr int (k\w+) = (\d+);)");
  std::map<int, std::string> names;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, declaration)) continue;
    const int tag = std::stoi(m[2]);
    EXPECT_TRUE(ValidTag(tag)) << m[1];
    const auto [it, fresh] = names.emplace(tag, m[1]);
    EXPECT_TRUE(fresh) << "tag " << tag << " is both " << it->second << " and " << m[1];
  }
  EXPECT_GT(names.size(), 0u);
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

TEST(HelpPages, TheGlossarySaysWhoTheOrnIs) {
  const std::filesystem::path dir(QELT_HELP_DIR);
  std::stringstream contents, glossary;
  contents << std::ifstream(dir / "contents.html").rdbuf();
  glossary << std::ifstream(dir / "glossary.html").rdbuf();
  EXPECT_NE(contents.str().find("href=\"glossary.html\""), std::string::npos);
  EXPECT_TRUE(
      std::regex_search(glossary.str(), std::regex(R"(<dt><b>Orn</b>[^<]*</dt>\s*<dd>The revenue office)")))
      << glossary.str();
}

}  // namespace
}  // namespace qelt::test
