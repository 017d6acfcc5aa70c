#include "help/HelpPages.h"

#include <algorithm>

#include "calc/DerivedTotals.h"
#include "check/Audit.h"
#include "check/MessageCatalogue.h"
#include "check/Validation.h"
#include "explain/MessageWords.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// The catalogue's texts carry the code first: "V106 - Interest ...".
std::string CodeOf(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

// What a message of each kind means for the return, in plain words.
struct Family {
  const char* kind;
  const char* meaning;
  const char* remedy;
};

Family FamilyOf(int topic) {
  if (topic >= 99000000)
    return {"an error",
            "Qelt checks every answer before your return is lodged. This message means an answer is missing, "
            "is written in a way the return cannot carry, or does not agree with another answer. "
            "A return with an error cannot be lodged until it is put right.",
            "Go to the screen that asks for the answer (or double-click the message in the list of errors), "
            "look at the answers the check reads and change the answer that is wrong. Then click "
            "<b>Lodgment</b> in the "
            "navigator: Qelt checks your return again and the message is gone once the answer is right."};
  if (topic >= 98000000)
    return {"a reminder",
            "Before you lodge, Qelt reviews your return for answers that are often a slip: a name typed "
            "twice over, an item left out that usually goes with another. This message asks you to look at "
            "an answer again; it does not stop you lodging.",
            "Go to the screen that asks for the answer and look at what the check reads. Change the answer "
            "if it is wrong. "
            "If it is right, leave it: you can lodge your return as it is by clicking <b>Yes</b> on the "
            "Review and Lodge screen."};
  return {"a review item",
          "Before you lodge, Qelt reviews amounts that the Orn is likely to ask you about: claims above the "
          "amount you can make without written evidence, or amounts that are large beside your income. "
          "This message does not stop you lodging.",
          "Go to the screen that asks for the amounts and check what the check reads. Make sure you have the "
          "receipts "
          "or records that support them; if an amount is wrong, change it. If it is right, you can lodge "
          "your return as it is by clicking <b>Yes</b> on the Review and Lodge screen."};
}

struct Place {
  std::set<int> tags;
  std::set<int> wordings;  // the override texts used at this screen
};

// What the survey saw of one topic: by screen, the boxes and the wordings.
struct TopicUse {
  std::set<int> numbers;
  std::map<int, Place> screens;
};

std::map<int, TopicUse> UsesByTopic(const std::vector<RuleVisit>& visits) {
  std::map<int, TopicUse> uses;
  for (const RuleVisit& v : visits) {
    // A rule that names a topic of its own is also behind the page of its code.
    std::set<int> topics = {v.help, HelpTopicForMessage(v.number)};
    if (v.override != 0) topics.insert(HelpTopicForMessage(v.override));
    topics.erase(0);
    for (const int topic : topics) {
      TopicUse& use = uses[topic];
      use.numbers.insert(v.number);
      Place& place = use.screens[v.screen];
      if (v.override != 0) place.wordings.insert(v.override);
      // The worksheet fields hold one worksheet after another: named by the
      // screen, not box by box.
      for (int tag : v.tags)
        if (!IsScratchTag(tag)) place.tags.insert(tag);
    }
  }
  return uses;
}

std::string Head(const std::string& title) {
  return "<html>\n<head><title>" + title + "</title></head>\n<body>\n<h2>" + title + "</h2>\n";
}

std::string Foot() {
  return "<p><a href=\"messages.html\">All messages</a> | <a href=\"guide.html\">User's guide</a> | "
         "<a href=\"contents.html\">Contents</a></p>\n</body>\n</html>\n";
}

// Where the message is put right: each screen that raises it, with the
// boxes its check reads there.
std::string WhereSection(const TopicUse* use) {
  std::string html;
  if (use && !use->screens.empty()) {
    html += "<h3>Where to put it right</h3>\n<ul>\n";
    for (const auto& [screen, place] : use->screens) {
      const std::string name = ScreenName(screen);
      html += "<li><a href=\"" + ScreenHref(screen) + "\">" +
              HtmlText(name.empty() ? "Screen " + std::to_string(screen) : name) + "</a>";
      if (!place.tags.empty()) {
        html += ": the check reads ";
        size_t i = 0;
        for (int tag : place.tags) {
          // The screen is named already: its boxes go by their own words.
          std::string box = BoxName(tag);
          if (box.starts_with(name + ": ")) box.erase(0, name.size() + 2);
          html += (i == 0 ? "" : i + 1 == place.tags.size() ? " and " : ", ") + HtmlText(box);
          ++i;
        }
      }
      html += "</li>\n";
    }
    html += "</ul>\n";
  } else {
    // The checks of repeated records (the family schedules, a table's rows)
    // are met only with records to check: their screen is known when they fire.
    html +=
        "<h3>Where to put it right</h3>\n<p>Double-click the message in the "
        "<a href=\"" +
        ScreenHref(8201) +
        "\">list of errors</a> (or highlight it and press <b>Next</b>): Qelt goes to the screen where "
        "the answer is put right. The text in brackets after the message names that answer.</p>\n";
  }
  return html;
}

std::string Page(int topic, const std::vector<int>& numbers, const TopicUse* use) {
  // The message's own text names the page; a topic that a rule names for
  // itself takes the first of its messages.
  const int first = numbers.empty() ? (use ? *use->numbers.begin() : 0) : numbers.front();
  const std::string text(CatalogueText(first));
  const std::string code = CodeOf(text);
  const Family family = FamilyOf(HelpTopicForMessage(first) ? HelpTopicForMessage(first) : topic);
  // The catalogue pads the code to line the texts up; a heading needs no padding.
  std::string heading = code.empty() ? "Message " + std::to_string(topic) : text;
  heading.erase(
      std::unique(heading.begin(), heading.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
      heading.end());
  std::string html = Head(HtmlText(heading));
  std::vector<int> others;
  for (int n : numbers)
    if (n != first) others.push_back(n);
  if (use)
    for (const auto& [screen, place] : use->screens)
      for (int w : place.wordings)
        if (std::find(others.begin(), others.end(), w) == others.end() && w != first) others.push_back(w);
  if (use)
    for (int n : use->numbers)
      if (n != first && std::find(others.begin(), others.end(), n) == others.end()) others.push_back(n);
  if (!others.empty()) {
    html += "<p>The same check also gives these messages:</p>\n<ul>\n";
    for (int n : others) html += "<li>" + HtmlText(CatalogueText(n)) + "</li>\n";
    html += "</ul>\n";
  }
  html += std::string("<h3>What the check looks for</h3>\n<p>This message is ") + family.kind + ". " +
          family.meaning + "</p>\n";
  html += "<p>The text in brackets after a message, where there is one, names the answer it is about.</p>\n";
  html += WhereSection(use);
  html += std::string("<h3>How to put it right</h3>\n<p>") + family.remedy + "</p>\n";
  html +=
      "<p>Press <b>Why?</b> beside the list of messages to see the answers this check read on your "
      "return.</p>\n";
  return html + Foot();
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '\r' || c == '\n')
      out += ' ';
    else if (byte >= 0x80)
      out += "&#" + std::to_string(byte) + ";";  // the engine's text is Latin-1
    else
      out += c;
  }
  return out;
}

std::string ScreenHref(int number) { return "screen:" + std::to_string(number); }

void SurveyChecks(std::vector<RuleVisit>& visits) {
  const RuleSurvey survey;
  ValidateReturn();
  ClearValidationMessages();
  AuditReturn();
  ClearValidationMessages();
  visits.insert(visits.end(), survey.Visits().begin(), survey.Visits().end());
}

namespace {

// Fills `tag` as the survey's return holds it: every kind of box answered.
// A box the return declares no type for (a table, or a worksheet box whose
// kind gives its type) is filled as `undeclared` says; a table fills the
// text boxes too.
void FillBox(FieldStore& store, int tag, SurveyFill undeclared) {
  switch (store.DeclaredType(tag)) {
    case kTypeWhole:
    case kTypeDollars:
    case kTypeCents:
      SetFieldVal(tag, 1.0L);
      break;
    case kTypeLongText:
    case kTypeShortText:
      // The form prints some tables as text: a table reaches their rules.
      if (undeclared == SurveyFill::Table)
        SetFieldLst(tag, TextList(12, "1"));
      else
        SetFieldStr(tag, "A");
      break;
    case kTypeCheck:
      // Of a yes/no pair the second unticks the first: ticking in order
      // leaves the later answer, mostly No; Yes is what opens more rules.
      if (FieldNotChecked(tag)) SetFieldChecked(tag);
      break;
    case kTypeTextList:
      SetFieldLst(tag, TextList(12, "1"));
      break;
    case kTypeUnset:
      switch (undeclared) {
        case SurveyFill::Leave:
          break;
        case SurveyFill::Number:
          SetFieldStr(tag, "1");
          break;
        case SurveyFill::Date:
          SetFieldStr(tag, "01/07/2001");
          break;
        case SurveyFill::Tick:
          SetFieldChecked(tag);
          break;
        case SurveyFill::Table:
          SetFieldLst(tag, TextList(12, "1"));
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace

void FillEveryBox(SurveyFill undeclared) {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  for (int tag = 1; tag <= kLastTag; ++tag)
    if (!IsScratchTag(tag) && store->FieldType(tag) != kTypeWorksheets) FillBox(*store, tag, undeclared);
}

void FillEveryWorksheet(SurveyFill undeclared) {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  // The rules of repeated records run once a record of their kind exists:
  // one of every kind, every box of it answered, reaches them. A declared
  // box is an answer of its own, never a kind's list.
  for (int kind = 1; ValidWorksheetKind(kind); ++kind) {
    if (store->DeclaredType(WorksheetListTag(kind)) != kTypeUnset) continue;
    WipeScratchTags();
    ForEachScratchTag([&](int tag) { FillBox(*store, tag, undeclared); });
    StoreWorksheet(kind, 1);
  }
}

void SurveyEveryRule(std::vector<RuleVisit>& visits) {
  SurveyChecks(visits);
  FillEveryBox();
  RecalculateTotals();
  SurveyChecks(visits);
  // The rules over tables and records look into a row or a record only as
  // far as its cells allow: each way of filling them opens some more. A kind's
  // list has a tag of its own, which a table of the return may have too:
  // the tables go once without the records.
  for (const bool records : {false, true})
    for (const SurveyFill fill :
         {SurveyFill::Number, SurveyFill::Table, SurveyFill::Tick, SurveyFill::Date}) {
      // A box keeps the type it was first given: each way starts from nothing.
      if (FieldStore* store = CurrentFieldStore())
        for (int tag = kFirstTag; tag <= kLastTag; ++tag) store->Record(tag)->Wipe();
      if (records) FillEveryWorksheet(fill);
      FillEveryBox(fill);
      SurveyChecks(visits);
    }
}

std::map<int, std::string> MessagePages(const std::vector<RuleVisit>& visits, const std::set<int>& written) {
  const std::map<int, TopicUse> uses = UsesByTopic(visits);
  std::map<int, std::vector<int>> byTopic;
  for (const CatalogueEntry& e : CatalogueEntries())
    if (const int topic = HelpTopicForMessage(e.number); topic != 0) byTopic[topic].push_back(e.number);
  for (const auto& [topic, use] : uses) byTopic[topic];  // a topic a rule names for itself
  std::map<int, std::string> pages;
  for (const auto& [topic, numbers] : byTopic) {
    if (written.count(topic)) continue;
    const auto use = uses.find(topic);
    pages[topic] = Page(topic, numbers, use == uses.end() ? nullptr : &use->second);
  }
  return pages;
}

std::string CompleteWrittenPage(int topic, std::string html, const std::vector<RuleVisit>& visits) {
  const size_t at = html.find(kScreensMarker);
  if (at == std::string::npos) return html;
  const std::map<int, TopicUse> uses = UsesByTopic(visits);
  const auto use = uses.find(topic);
  return html.replace(at, std::string_view(kScreensMarker).size(),
                      WhereSection(use == uses.end() ? nullptr : &use->second));
}

std::string MessageIndexPage(const std::vector<RuleVisit>& visits) {
  const std::map<int, TopicUse> uses = UsesByTopic(visits);
  std::map<int, std::string> lines;  // by topic: V, then W, then TE, each in code order
  for (const CatalogueEntry& e : CatalogueEntries()) {
    const int topic = HelpTopicForMessage(e.number);
    if (topic != 0 && !lines.count(topic)) lines[topic] = CatalogueText(e.number);
  }
  for (const auto& [topic, use] : uses)
    if (!lines.count(topic)) lines[topic] = CatalogueText(*use.numbers.begin());
  std::string html = Head("Messages");
  html +=
      "<p>Every message Qelt's checks can give, by its code. Messages starting with V are errors: "
      "they must be put right before the return is lodged. Messages starting with W or TE come from "
      "the review before lodgment: look at the answer again; you may still lodge.</p>\n<ul>\n";
  // Errors first, then reminders, then review items; each in the order of their codes.
  std::vector<int> topics;
  for (const auto& [topic, text] : lines) topics.push_back(topic);
  std::stable_sort(topics.begin(), topics.end(), [](int a, int b) { return a / 1000000 > b / 1000000; });
  for (int topic : topics)
    html += "<li><a href=\"" + std::to_string(topic) + ".html\">" + HtmlText(lines[topic]) + "</a></li>\n";
  return html + "</ul>\n" + Foot();
}

}  // namespace qelt
