// The summary screens: each row's value, colour and links, and where the
// screens lead.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "calc/Explain.h"
#include "interview/FrameRules.h"
#include "interview/ScreenCatalogue.h"
#include "screens/ScreenWalk.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

// Fixture for the summary screens: it finds the screen's item list and reads the colour that list
// gives a row.
class Summaries : public ScreenWalk {
 protected:
  // The text that lists the items: the one that asks for values.
  TaggedText& List() {
    // The list is taken to be the first label that has an OnColorTag handler set, so it is found
    // by what it does rather than by its tag.
    for (const auto& c : Shown().Controls())
      if (c->Label() && c->Label()->OnColorTag) return *c->Label();
    // The test is marked failed but goes on, and it gets a valid empty text so that callers can
    // still make their calls on it.
    ADD_FAILURE() << "no item list";
    static TaggedText none;
    return none;
  }
  // The colour starts non-zero, so a handler that never writes it cannot pass as the uncoloured
  // result of 0.
  TextColor ColourOf(int tag) {
    TextColor colour = 0x123456;
    List().OnColorTag(tag, colour);
    return colour;
  }
};

TEST_F(Summaries, EachSummaryLeadsToTheNextPart) {
  // Each summary's forward step is declared before the walk begins. After that, Next from 7601
  // must land somewhere in section 77 (for example 7701), whatever the exact screen is.
  ExpectSteps({{3401, 'X', 3501}, {5301, 'X', 5401}, {6701, 'X', 6801}, {7303, 'X', 7304}});
  Start(7601);
  Next();
  EXPECT_EQ(At() / 100, 77);
}

TEST_F(Summaries, TheDescriptionJumpsToTheItemAndTheAmountIsTheFieldsText) {
  Start(3401);
  // The click only posts the jump, so At() would still show 3401 until the posted work is
  // delivered.
  List().OnScreenClick(2601);
  platform.DeliverPosted();
  EXPECT_EQ(At(), 2601);

  SetFieldVal(81, 2950);
  Start(5301);
  std::string text;
  List().OnScreenTag(81, text);
  EXPECT_EQ(text, FieldText(81));
  // This guards against the field's text and the tag's text matching only because both are empty.
  EXPECT_FALSE(text.empty());
}

TEST_F(Summaries, ARowIsColouredWhenItsItemHoldsData) {
  struct Case {
    const char* what;
    int tag;     // the row's colour request
    int filled;  // the field given (0: none)
    bool coloured;
  };
  const Case cases[] = {
      {"empty item", 81, 0, false},
      {"filled item", 81, 81, true},
      {"capital gains by a part of the gain", 174, 169, true},
      {"capital gains, nothing given", 174, 0, false},
      {"business by its expenses", 364, 370, true},
      {"farm management deposits by their worksheet field", 392, 757, true},
      {"farm management deposits alone do not count", 392, 392, false},
      {"lump sums", 395, 395, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a cleared, re-typed return, so a field filled by an earlier case
    // cannot colour a later case's row.
    ClearAllFields();
    DeclareFieldTypes();
    // Field 757 holds text, so it is filled with a string. Every other case sets the number 10.
    if (c.filled == 757)
      SetFieldStr(757, "x");
    else if (c.filled != 0)
      SetFieldVal(c.filled, 10);
    Start(3401);
    EXPECT_EQ(ColourOf(c.tag), c.coloured ? kTitleOrange : TextColor{0});
  }
  // Salary payers kept on worksheets colour item 1 while no lump sum B is given.
  ClearAllFields();
  DeclareFieldTypes();
  // This covers an item coloured by a stored worksheet rather than by a field: field 710 is filled
  // and then saved as worksheet 9, row 1.
  WipeScratchTags();
  SetFieldStr(710, "Payer");
  StoreWorksheet(9, 1);
  Start(3401);
  EXPECT_EQ(ColourOf(394), kTitleOrange);
}

// Every character 6 pixels wide, so that positions can be compared.
class FixedMeasurer : public TextMeasurer {
 public:
  // With widths fixed at 6 per character (so "D1" is 12 wide), pixel positions in the paint depend
  // only on text length.
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    return {static_cast<int>(text.size()) * 6, font.size + 6};
  }
};

TEST_F(Summaries, ItemNumbersLineUpAndAmountsEndAtOnePoint) {
  // All 16 fields get the same value, so every amount run has the same text as FieldText(81) and
  // can be found by comparing with it.
  for (int tag : {81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 210, 211, 214, 98, 378})
    SetFieldVal(tag, 1234);
  Start(5301);
  FixedMeasurer measurer;
  LabelPlacement placement;
  placement.height = 400;
  const TextPaint paint = List().Paint({0, 0, 590, 400}, measurer, placement);
  std::set<int> numberX, amountEnds;
  int numbers = 0;
  for (const TextRun& run : paint.runs) {
    // Item numbers are the short runs starting with D or L, such as "D1" or "L12". One is expected
    // for each of the 16 filled rows.
    if ((run.text[0] == 'D' || run.text[0] == 'L') && run.text.size() <= 3) {
      numberX.insert(run.x);
      ++numbers;
    }
    // The right edge of an amount is its x plus its width. A single edge value across all rows
    // means the amounts are right-aligned.
    if (run.text == FieldText(81)) amountEnds.insert(run.x + run.width);
  }
  EXPECT_EQ(numbers, 16);
  EXPECT_EQ(numberX.size(), 1u) << "every row starts at the margin";
  EXPECT_EQ(amountEnds.size(), 1u) << "amounts are right-aligned at one point";
}

// A row of a summary as its list declares it: the item number (the row
// above's when blank), the screens its words lead to, the fields it shows
// and its words.
struct SummaryLine {
  std::string item;
  std::vector<int> screens;
  std::vector<int> values;
  std::string words;
};

// Text outside angle brackets goes to the item while a J tag is open and to the words otherwise. A
// bracket holds ';'-separated codes, each a letter followed by digits: G adds a screen and V adds
// a shown field. For example, "<J1>D1<.>Salary<G2601;V81>" gives item "D1", words "Salary", screen
// 2601 and field 81.
std::vector<SummaryLine> ReadSummaryLines(const TaggedText& list) {
  std::vector<SummaryLine> rows;
  std::string item;
  for (const std::string& line : list.text) {
    SummaryLine row;
    bool inNumber = false;
    for (size_t at = 0; at < line.size();) {
      if (line[at] != '<') {
        const size_t end = line.find('<', at);
        const std::string text = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
        (inNumber ? row.item : row.words) += text;
        at = end == std::string::npos ? line.size() : end;
        continue;
      }
      const size_t close = line.find('>', at);
      const std::string items = line.substr(at + 1, close - at - 1);
      at = close + 1;
      // "<.>" closes the item number, so the text after it counts as the row's words.
      if (items == ".") inNumber = false;
      // Using "<=" together with the min() makes the part after the last ';' count too. Setting
      // from past the end stops the loop.
      for (size_t from = 0; from <= items.size();) {
        const size_t semi = std::min(items.find(';', from), items.size());
        const std::string part = items.substr(from, semi - from);
        from = semi + 1;
        // Codes that are not a letter followed by a digit, including "." and empty parts, are
        // skipped.
        if (part.size() < 2 || !std::isdigit(static_cast<unsigned char>(part[1]))) continue;
        const int id = std::stoi(part.substr(1));
        if (part[0] == 'J') inNumber = true;
        if (part[0] == 'G') row.screens.push_back(id);
        if (part[0] == 'V') row.values.push_back(id);
      }
    }
    if (row.values.empty()) continue;  // the column headings
    if (row.item.empty())
      row.item = item;
    else
      item = row.item;
    rows.push_back(row);
  }
  return rows;
}

// The items a text names at its start: "Item 12 ...", "12 - Income - ...",
// "1 & 3 - Income - ...", "T6 - ...", "M2 ..."; none for other words.
std::set<std::string> ItemsNamed(std::string text) {
  if (text.starts_with("Item ")) text = text.substr(5);
  const size_t dash = text.find(" - ");
  std::string head = dash != std::string::npos ? text.substr(0, dash) : text.substr(0, text.find(' '));
  std::set<std::string> items;
  for (size_t from = 0; from <= head.size();) {
    const size_t amp = std::min(head.find('&', from), head.size());
    std::string part = head.substr(from, amp - from);
    from = amp + 1;
    while (!part.empty() && part.back() == ' ') part.pop_back();
    while (!part.empty() && part.front() == ' ') part.erase(0, 1);
    // Each part may start with one capital letter, which must be followed only by digits. A lone
    // letter, an empty part or a word like "Salary" makes the whole result empty.
    size_t digits = part.size() && std::isupper(static_cast<unsigned char>(part[0])) ? 1 : 0;
    if (digits == part.size()) return {};
    for (size_t i = digits; i < part.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(part[i]))) return {};
    items.insert(part);
  }
  return items;
}

// The words of a text, small words left out and plurals made singular.
std::set<std::string> WordsOf(const std::string& text) {
  static const std::set<std::string> small = {"a",  "an",  "and",  "or", "of", "the",
                                              "to", "for", "from", "by", "in"};
  std::set<std::string> words;
  std::string word;
  auto flush = [&] {
    // Plurals are cut only on words longer than 3 letters that do not end in "ss": "items" becomes
    // "item", but "gas" and "gross" stay as they are.
    if (word.size() > 3 && word.back() == 's' && !word.ends_with("ss")) word.pop_back();
    if (!word.empty() && !small.count(word)) words.insert(word);
    word.clear();
  };
  for (char c : text) {
    // Apostrophes and hyphens stay inside a word, so "non-primary" is one word.
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '-')
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else
      flush();
  }
  flush();
  return words;
}

// The navigator's nodes for a screen (items 1 and 3 share one), and the
// item a node names (a sub-node takes its parent's).
std::vector<int> NodesOf(int screen) {
  std::vector<int> found;
  const auto& nodes = NavigatorNodes();
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].screen == screen) found.push_back(static_cast<int>(i));
  return found;
}
// The walk goes up through the parents until a caption names an item. A caption not starting with
// a space is a top-level node, so the walk stops there after checking it.
std::set<std::string> NavigatorItems(int node) {
  for (int at = node; at >= 0; at = NavigatorParent(at)) {
    std::set<std::string> items = ItemsNamed(NavigatorNodes()[static_cast<size_t>(at)].caption);
    if (!items.empty()) return items;
    if (NavigatorNodes()[static_cast<size_t>(at)].caption[0] != ' ') break;
  }
  return {};
}

TEST_F(Summaries, EveryRowNamesTheFigureItShowsUnderItsItem) {
  for (int summary : {3401, 5301, 6701, 7303, 7601}) {
    SCOPED_TRACE(summary);
    Start(summary);
    const std::vector<SummaryLine> rows = ReadSummaryLines(List());
    ASSERT_FALSE(rows.empty());
    std::set<int> linked;
    for (const SummaryLine& row : rows) {
      SCOPED_TRACE(row.item + " " + row.words);
      std::set<std::string> allowed;
      for (int tag : row.values) {
        const std::string label = FieldLabel(tag);
        // The field's own words say which item it belongs to.
        const std::set<std::string> items = ItemsNamed(label);
        // The item is checked only when both the row and the field's label name one. Labels
        // without an item number only add their words.
        if (!row.item.empty() && !items.empty()) {
          EXPECT_TRUE(items.count(row.item)) << "field " << tag << " is \"" << label << "\"";
        }
        const std::set<std::string> words = WordsOf(label);
        allowed.insert(words.begin(), words.end());
      }
      for (int screen : row.screens) {
        linked.insert(screen);
        const std::vector<int> nodes = NodesOf(screen);
        ASSERT_FALSE(nodes.empty()) << "no navigator entry leads to " << screen;
        std::set<std::string> navigated;
        for (int node : nodes) {
          const std::set<std::string> items = NavigatorItems(node);
          navigated.insert(items.begin(), items.end());
          const std::set<std::string> words = WordsOf(NavigatorNodes()[static_cast<size_t>(node)].caption);
          allowed.insert(words.begin(), words.end());
        }
        // Every screen a row leads to must sit under the row's item in the navigator. The
        // catalogue caption is also checked, but only when it names an item.
        EXPECT_TRUE(navigated.count(row.item)) << "the navigator's item for " << screen << " differs";
        const std::set<std::string> captioned = ItemsNamed(CatalogueCaption(screen));
        if (!captioned.empty()) {
          EXPECT_TRUE(captioned.count(row.item))
              << "screen " << screen << " is \"" << CatalogueCaption(screen) << "\"";
        }
      }
      // Each word of the row must appear in a shown field's label or in a caption of a navigator
      // node the row leads to.
      for (const std::string& word : WordsOf(row.words))
        EXPECT_TRUE(allowed.count(word)) << "\"" << word << "\" names neither the figure shown nor the item";
    }
    // Every item the navigator lists in this part has its row.
    ASSERT_EQ(NodesOf(summary).size(), 1u);
    const int self = NodesOf(summary).front();
    // The walk goes back from the summary's own node through the entries of depth above zero
    // before it. Each top-level entry that names an item must be a screen some row links to.
    for (int i = self - 1; i >= 0 && NavigatorNodes()[static_cast<size_t>(i)].depth > 0; --i) {
      const NavigatorNode& node = NavigatorNodes()[static_cast<size_t>(i)];
      if (node.caption[0] != ' ' && !ItemsNamed(node.caption).empty()) {
        EXPECT_TRUE(linked.count(node.screen)) << "no row for \"" << node.caption << "\"";
      }
    }
  }
}

TEST_F(Summaries, EachSummaryIsHeadedByItsOwnPart) {
  const std::pair<int, const char*> cases[] = {{3401, "Income Items Summary Screen"},
                                               {5301, "Deduction Items Summary Screen"},
                                               {6701, "Tax Offset Items Summary Screen"},
                                               {7303, "Other Items Summary Screen"},
                                               {7601, "Medicare Items Summary Screen"}};
  for (const auto& [summary, heading] : cases) {
    SCOPED_TRACE(summary);
    Start(summary);
    std::string first;
    for (const auto& c : Shown().Controls())
      if (c->Label() && !c->Label()->text.empty()) {
        first = c->Label()->text.front();
        break;
      }
    // The heading must be a whole tagged text in the first line of the first non-empty label, with
    // '>' before it and '<' after it.
    EXPECT_NE(first.find(std::string(">") + heading + "<"), std::string::npos) << first;
  }
}

}  // namespace
}  // namespace qelt::test
