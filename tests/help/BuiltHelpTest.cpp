// The help as the program shows it: a page behind every message the checks
// can give and every topic a rule names, and no link that leads nowhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "check/MessageCatalogue.h"
#include "check/MessageReasons.h"
#include "check/Validation.h"
#include "explain/MessageWords.h"
#include "help/HelpPages.h"
#include "print/FieldTypes.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

namespace fs = std::filesystem;

const fs::path kHelp(QELT_BUILT_HELP_DIR);

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path TopicPage(int topic) { return kHelp / (std::to_string(topic) + ".html"); }

constexpr int kErrorListScreen = 8201;

std::set<int> ScreensLinked(const std::string& html) {
  const std::regex link(R"(href="screen:([0-9]+)\")");
  std::set<int> screens;
  for (auto m = std::sregex_iterator(html.begin(), html.end(), link); m != std::sregex_iterator(); ++m)
    screens.insert(std::stoi((*m)[1]));
  return screens;
}

TEST(BuiltHelp, EveryMessageOfTheCatalogueHasAPageNamingItsCode) {
  size_t checked = 0;
  for (const CatalogueEntry& e : CatalogueEntries()) {
    const std::string text(e.text);
    const std::string code = text.substr(0, text.find(' '));
    const int topic = HelpTopicForMessage(e.number);
    ASSERT_NE(topic, 0) << e.number << " " << text;
    const fs::path page = TopicPage(topic);
    ASSERT_TRUE(fs::exists(page)) << code << ": no page " << page;
    const std::string html = Read(page);
    EXPECT_NE(html.find(code), std::string::npos) << page << " does not name " << code;
    // The page leads to the screen where the answer is put right; the list
    // of errors only leads back to the message.
    const std::set<int> screens = ScreensLinked(html);
    EXPECT_TRUE(std::any_of(screens.begin(), screens.end(),
                            [](int s) { return s != kErrorListScreen && !ScreenName(s).empty(); }))
        << code << ": " << page << " links to no screen that puts it right";
    ++checked;
  }
  EXPECT_EQ(checked, CatalogueEntries().size());
}

class BuiltHelpSurvey : public test::StoreTest {};

// The rules that carry a topic of their own instead of their code's, and the
// topics the rules reached on an empty and on a filled return give.
TEST_F(BuiltHelpSurvey, EveryTopicARuleNamesHasAPage) {
  DeclareFieldTypes();
  std::vector<RuleVisit> visits;
  SurveyEveryRule(visits);
  std::set<int> topics = {18, 305, 323, 1079, 1301};
  for (const RuleVisit& v : visits) {
    topics.insert(v.help);
    // A message leads to its screen: a number no screen answers would be a dead end.
    EXPECT_FALSE(ScreenName(v.screen).empty()) << "message " << v.number << " names screen " << v.screen;
  }
  EXPECT_GT(topics.size(), 100u);
  for (int topic : topics) EXPECT_TRUE(fs::exists(TopicPage(topic))) << "no page for topic " << topic;
}

// A box goes by the words on its screen or its form, never by its number:
// in the pages and in the reasons a message gives.
const std::regex kBoxNumber(R"([Ff]ield [0-9]+)");

TEST_F(BuiltHelpSurvey, EveryBoxARuleReadsHasWordsATaxpayerKnows) {
  DeclareFieldTypes();
  std::vector<RuleVisit> visits;
  SurveyEveryRule(visits);
  std::set<int> tags;
  for (const RuleVisit& v : visits) tags.insert(v.tags.begin(), v.tags.end());
  EXPECT_GT(tags.size(), 400u);
  for (int tag : tags) {
    const std::string name = BoxName(tag);
    EXPECT_FALSE(std::regex_search(name, kBoxNumber)) << tag << ": " << name;
  }
}

TEST(BuiltHelp, NoPageNamesABoxByItsNumber) {
  for (const auto& entry : fs::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".html") continue;
    const std::string html = Read(entry.path());
    std::smatch found;
    EXPECT_FALSE(std::regex_search(html, found, kBoxNumber))
        << entry.path().filename() << ": " << found.str();
  }
}

TEST(BuiltHelp, NoLinkLeadsNowhere) {
  const std::regex href(R"(href="([^"]*)\")");
  size_t pages = 0, screens = 0;
  for (const auto& entry : fs::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    const std::string html = Read(entry.path());
    for (auto m = std::sregex_iterator(html.begin(), html.end(), href); m != std::sregex_iterator(); ++m) {
      const std::string target = (*m)[1];
      SCOPED_TRACE(entry.path().filename().string() + " -> " + target);
      if (target.starts_with("http://") || target.starts_with("https://") || target.starts_with("#"))
        continue;
      if (target.starts_with("screen:")) {
        ++screens;
        const int number = std::atoi(target.c_str() + 7);
        EXPECT_FALSE(ScreenName(number).empty()) << "no such screen";
        continue;
      }
      const std::string file = target.substr(0, target.find('#'));
      EXPECT_TRUE(fs::exists(kHelp / file)) << "no such page";
    }
  }
  EXPECT_GT(pages, 500u);
  EXPECT_GT(screens, 300u);
}

TEST(BuiltHelp, TheContentsLeadToTheGuideAndTheMessages) {
  const std::string contents = Read(kHelp / "contents.html");
  for (const char* page : {"guide.html", "messages.html"})
    EXPECT_NE(contents.find(std::string("href=\"") + page + "\""), std::string::npos) << page;
  // Every message page is in the list of messages.
  const std::string index = Read(kHelp / "messages.html");
  for (const CatalogueEntry& e : CatalogueEntries()) {
    const std::string link = "href=\"" + std::to_string(HelpTopicForMessage(e.number)) + ".html\"";
    EXPECT_NE(index.find(link), std::string::npos) << e.text;
  }
}

}  // namespace
}  // namespace qelt
