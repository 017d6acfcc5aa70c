// The printed return: its three scripts, the field types they declare, and
// the field inventory in forms/return-fields.tsv that later work checks
// screen bindings and rules against.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FamilySchedules.h"
#include "calc/DerivedTotals.h"
#include "interview/ScreenCatalogue.h"
#include "print/FieldTypes.h"
#include "print/Report.h"
#include "print/Scripts.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"

namespace qelt {
namespace {

// One print field as the inventory lists it and as the scripts hold it.
struct Row {
  std::string script;
  int page = 0, tag = 0, code = 0, screen = 0, x = 0, y = 0;
  char record = 'S';
  auto Key() const { return std::tie(script, page, tag, code, screen, x, y, record); }
  bool operator<(const Row& o) const { return Key() < o.Key(); }
  bool operator==(const Row& o) const { return Key() == o.Key(); }
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.script << " p" << r.page << " " << r.record << " tag " << r.tag << " code " << r.code
            << " screen " << r.screen << " at " << r.x << "," << r.y;
}

struct InventoryLine {
  Row row;
  std::string type;  // "" for codes that declare nothing
  std::string label;
};

std::vector<InventoryLine> ReadInventory() {
  std::ifstream in(std::string(QELT_SOURCE_DIR) + "/forms/return-fields.tsv");
  std::vector<InventoryLine> lines;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {  // the column names
      header = false;
      continue;
    }
    std::vector<std::string> cols;
    std::stringstream ss(line);
    for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
    if (cols.size() != 12) {
      ADD_FAILURE() << "inventory line with " << cols.size() << " columns: " << line;
      continue;
    }
    // The family schedules' rows are checked beside their own scripts.
    const auto& family = test::Schedules();
    if (std::any_of(family.begin(), family.end(), [&](const test::Schedule& s) { return cols[0] == s.name; }))
      continue;
    InventoryLine l;
    l.row = {cols[0],
             std::stoi(cols[1]),
             std::stoi(cols[4]),
             std::stoi(cols[5]),
             std::stoi(cols[7]),
             std::stoi(cols[8]),
             std::stoi(cols[9]),
             cols[10].empty() ? '?' : cols[10][0]};
    l.type = cols[6];
    l.label = cols[3];
    lines.push_back(l);
  }
  return lines;
}

// The field records of every script the inventory lists, band by band (each
// band of the return form is a page of it), each with the place before it.
std::vector<Row> ScriptRows() {
  std::set<std::string> names(std::begin(kReturnFormScripts), std::end(kReturnFormScripts));
  for (const InventoryLine& l : ReadInventory()) names.insert(l.row.script);
  std::vector<Row> rows;
  for (const std::string& name : names) {
    int band = 0;
    for (const ScriptBand& b : ReadScript(FindScript(name))) {
      ++band;
      int x = 0, y = 0;
      for (const ScriptRecord& r : b.records) {
        const TPageRec& rec = r.bytes;
        const char kind = Kind(rec);
        if (IsShapeKind(kind)) {
          x = GetI16(rec, 2);
          y = GetI16(rec, 4);
        }
        if ((kind == 'E' || kind == 'S') && rec[7] != 7 &&
            GetI16(rec, 5) != kDroppedField)  // loss markers sit beside their amount
          rows.push_back({name, band, GetI16(rec, 3), rec[7], GetI16(rec, 5), x, y, kind});
      }
    }
  }
  return rows;
}

TEST(ReturnForm, ScriptsHaveThePagesOfThePaperReturn) {
  const std::map<std::string, int> pages = {{"MAINFORM", 8}, {"SUPPLEMENT", 4}, {"BUSINESS", 4}};
  for (const auto& [name, count] : pages) {
    TXReport report(nullptr);
    ASSERT_EQ(report.LoadScript(name, 1, 255), LoadResult::Loaded) << name;
    EXPECT_EQ(report.PageCount(), count) << name;
  }
}

TEST(ReturnForm, InventoryListsEveryFieldOfTheScripts) {
  std::vector<Row> listed;
  for (const InventoryLine& l : ReadInventory()) {
    listed.push_back(l.row);
    const int type = FieldTypeOfFormatCode(l.row.code);
    EXPECT_EQ(l.type, type < 0 ? "" : std::to_string(type)) << l.row;
    EXPECT_FALSE(l.label.empty()) << l.row;
    // A box the taxpayer fills in leads back to the screen that asks for it.
    if (l.row.record == 'E') {
      EXPECT_GT(l.row.screen, 0) << l.row;
    }
  }
  std::vector<Row> drawn = ScriptRows();
  std::sort(listed.begin(), listed.end());
  std::sort(drawn.begin(), drawn.end());
  std::vector<Row> onlyListed, onlyDrawn;
  std::set_difference(listed.begin(), listed.end(), drawn.begin(), drawn.end(),
                      std::back_inserter(onlyListed));
  std::set_difference(drawn.begin(), drawn.end(), listed.begin(), listed.end(),
                      std::back_inserter(onlyDrawn));
  for (const Row& r : onlyListed) ADD_FAILURE() << "listed but not in the scripts: " << r;
  for (const Row& r : onlyDrawn) ADD_FAILURE() << "in the scripts but not listed: " << r;
  EXPECT_FALSE(drawn.empty());
}

// A double-click on a box goes to the screen its field names; a number the
// catalogue does not hold would lead nowhere.
TEST(ReturnForm, EveryFilledBoxNamesAScreenOfTheCatalogue) {
  std::vector<Row> drawn = ScriptRows();
  ASSERT_FALSE(drawn.empty());
  for (const Row& r : drawn) {
    if (r.record != 'E') continue;
    EXPECT_NE(FindCatalogueEntry(r.screen), nullptr) << "no such screen: " << r;
  }
}

// Boxes whose item begins on a question screen while a later screen asks for
// the field itself: the double-click goes to the later one.
TEST(ReturnForm, BoxesNameTheScreenThatAsksForTheirField) {
  const std::map<int, int> screenOfTag = {
      {216, 5102},                                             // D15 amount: the claims table
      {354, 2627},  {357, 2627},  {1232, 2627}, {1235, 2627},  // P8 reconciliation items
      {1236, 2627}, {1237, 2627}, {1239, 2627}, {1240, 2627}, {1342, 2644}, {1343, 2644},
      {1344, 2644},                                                          // P10 STS pool
      {365, 2628},  {366, 2628},  {367, 2628},  {368, 2628},  {369, 2628},   // P11 to P14
      {373, 2629},  {377, 2630},                                             // other business items
      {81, 3602},   {82, 3602},   {83, 3702},   {84, 3804},   {85, 3804},    // D1 to D3: method, tables
      {86, 3902},   {87, 3908},   {88, 4002},   {1304, 4102}, {1334, 4202},  // D4 to D7
      {89, 4403},   {90, 4502},   {92, 4602},   {93, 4702},   {210, 4802},   // D8 to D12: their tables
      {211, 4902},  {214, 5004},  {215, 5102},  {217, 5102},  {208, 5202},  {209, 5202},  // D13 to L1
      {97, 5512},   {103, 5809},  {106, 6003},  {218, 6204},  {219, 6205},  {222, 5605},  // offsets
      {148, 2004},  {149, 2004},  {153, 2004},  {154, 2004},  {160, 2010},  // item 12 deductions, trustee
      {165, 2606},  {166, 2606},  {168, 2606},  {388, 2513},  {389, 2513},  {390, 2513},  // tax withheld
      {189, 3105},  {191, 3107},  {193, 3120},  {194, 3120},                              // item 19
      {202, 3306},  {207, 3302},  {543, 3302},                                            // item 22
      {360, 2627},  {363, 2627},  {376, 2627},  // reconciliation adjustments
  };
  std::set<int> seen;
  for (const Row& r : ScriptRows()) {
    if (r.record != 'E') continue;
    const auto it = screenOfTag.find(r.tag);
    if (it == screenOfTag.end()) continue;
    seen.insert(r.tag);
    EXPECT_EQ(r.screen, it->second) << r;
  }
  for (const auto& [tag, screen] : screenOfTag)
    EXPECT_TRUE(seen.count(tag)) << "tag " << tag << " not on the form";
}

// Every amount that a total of the return adds up has a box of its own, so
// the printed total can be checked against the boxes above it.
TEST(ReturnForm, EveryAmountOfAPrintedTotalHasItsBox) {
  const std::map<int, std::vector<int>> totals = {
      {72, {41, 44, 47, 50, 53, 55, 57, 59, 63, 64, 66, 70, 385}},
      {79, {150, 155, 387, 163, 164, 392, 167, 174, 180, 183, 186, 187, 189, 190, 199, 200, 203, 205}},
      {80, {42, 45, 48, 51, 54, 56, 58, 60, 61, 62, 65, 67, 71, 386, 73, 75, 76, 77, 79}},
      {94, {210, 211, 214, 216, 217}},
      {95, {81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 94}},
      {111, {219, 220, 221, 222, 887, 955, 223}},
      {112, {99, 109, 106, 111}},
  };
  std::set<int> onForm;
  const std::set<std::string> form(std::begin(kReturnFormScripts), std::end(kReturnFormScripts));
  for (const Row& r : ScriptRows())
    if (form.count(r.script)) onForm.insert(r.tag);
  for (const auto& [total, tags] : totals) {
    EXPECT_TRUE(onForm.count(total)) << "total " << total;
    for (int tag : tags) EXPECT_TRUE(onForm.count(tag)) << "field " << tag << " of total " << total;
  }
}

TEST(ReturnForm, DeclarationsAgreeWithEachOtherAndTheLodgmentDictionary) {
  const std::vector<FieldDeclaration> declared = ReturnFormDeclarations();
  ASSERT_FALSE(declared.empty());
  for (const std::string& problem : DeclarationProblems(declared)) ADD_FAILURE() << problem;
}

TEST(ReturnForm, DeclarationProblemsFindContradictions) {
  auto decl = [](int tag, int code, std::string script = "MAINFORM", int page = 1) {
    return FieldDeclaration{tag, code, FieldTypeOfFormatCode(code), std::move(script), page};
  };
  struct Case {
    const char* what;
    std::vector<FieldDeclaration> declarations;
    bool problem;
  };
  const std::vector<Case> cases = {
      {"a tick declared as text", {decl(2, 0)}, true},
      {"a tick declared as a tick", {decl(2, 6)}, false},
      {"an inverted tick shown Y/N", {decl(267, 14)}, false},
      {"a date declared as an amount", {decl(27, 1)}, true},
      {"a date declared as a date", {decl(27, 4)}, false},
      {"whole dollars declared with cents", {decl(56, 2)}, true},
      {"cents declared as whole dollars", {decl(55, 1)}, true},
      {"a loss amount declared as dollars", {decl(96, 1)}, false},
      {"text declared as a tick", {decl(7, 6)}, true},
      {"digits as an identifier or a count", {decl(113, 3), decl(35, 5)}, false},
      {"a code that declares no type", {decl(1, 12)}, false},
      {"a field the dictionary does not name", {decl(1981, 15)}, false},
      {"one tag, two codes in two scripts", {decl(79, 1), decl(79, 2, "SUPPLEMENT", 3)}, true},
      {"one tag, one code in two scripts", {decl(79, 1), decl(79, 1, "SUPPLEMENT", 3)}, false},
      {"text and upper-case identifier differ", {decl(7, 0), decl(7, 5, "BUSINESS", 2)}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(!DeclarationProblems(c.declarations).empty(), c.problem) << c.what;
}

// What a store holds after typing, field by field: the type, the declared
// type and the tick's display code.
std::vector<std::tuple<int, int, int>> TypesOfEveryField() {
  std::vector<std::tuple<int, int, int>> out;
  for (int tag = 1; tag <= 1999; ++tag) {
    const FieldRecord* r = CurrentFieldStore()->Record(tag);
    out.emplace_back(FieldType(tag), CurrentFieldStore()->DeclaredType(tag),
                     r && r->type == kTypeCheck ? r->payload[1] : 0);
  }
  return out;
}

// The table the build reads out of the scripts must type the store exactly as
// loading the scripts through the report engine does, from a bare store, from
// a new return and from one that already holds texts and amounts.
TEST(ReturnForm, BuiltTableTypesTheStoreAsLoadingTheScriptsDoes) {
  const std::vector<std::pair<const char*, void (*)()>> starts = {
      {"bare store", [] {}},
      {"new return", [] { StartNewReturn(); }},
      {"answers given",
       [] {
         StartNewReturn();
         SetFieldStr(7, "CITIZEN");
         SetFieldType(11, kTypeLongText);
         SetFieldStr(11, "a long address kept as long text");
         SetFieldType(56, kTypeWhole);
         SetFieldVal(56, 12);
       }},
  };
  for (const auto& [what, start] : starts) {
    InitEngine();
    start();
    TXReport report(CurrentFieldStore());
    report.OnSetFieldType = [](int tag, int code) { DeclareFieldType(tag, code); };
    for (const char* name : kReturnFormScripts)
      ASSERT_EQ(report.LoadScript(name, 1, 255), LoadResult::Loaded);
    const auto loaded = TypesOfEveryField();

    InitEngine();
    start();
    DeclareFieldTypes();
    EXPECT_EQ(TypesOfEveryField(), loaded) << what;
  }
  // And it lists each declaration of the scripts, each tag once.
  std::set<std::pair<int, int>> declared, table;
  for (const FieldDeclaration& d : ReturnFormDeclarations()) declared.emplace(d.tag, d.code);
  for (const FieldTypeEntry& e : ReturnFieldTypes())
    EXPECT_TRUE(table.emplace(e.tag, e.code).second) << e.tag;
  EXPECT_EQ(table, declared);
  FreeFieldStore();
}

TEST(ReturnForm, StartUpDeclaresTheTypesOfTheReturn) {
  InitEngine();
  StartNewReturn();
  DeclareFieldTypes();
  struct Expect {
    int tag, type, payloadCode;
  };
  // A tick, its Y/N partner, dollars, cents, a count, a date and text.
  for (const Expect& e : std::vector<Expect>{{2, kTypeCheck, 6},
                                             {266, kTypeCheck, 6},
                                             {56, kTypeDollars, -1},
                                             {55, kTypeCents, -1},
                                             {113, kTypeWhole, -1},
                                             {27, kTypeShortText, -1},
                                             {7, kTypeShortText, -1}}) {
    EXPECT_EQ(FieldType(e.tag), e.type) << e.tag;
    if (e.payloadCode >= 0) {
      EXPECT_EQ(CurrentFieldStore()->Record(e.tag)->payload[1], e.payloadCode) << e.tag;
    }
  }
  // The declared types take the answers the screens store.
  SetFieldVal(56, 1200);
  SetFieldVal(55, 310.55L);
  SetFieldStr(7, "A FAMILY NAME LONGER THAN NINE");
  SetFieldChecked(2);
  EXPECT_EQ(GetFieldVal(56), 1200.0L);
  EXPECT_EQ(GetFieldVal(55), 310.55L);
  EXPECT_EQ(GetFieldStr(7), "A FAMILY NAME LONGER THAN NINE");
  EXPECT_TRUE(FieldChecked(2));
  // Declaring again, as a second start would, keeps the answers.
  DeclareFieldTypes();
  EXPECT_EQ(GetFieldStr(7), "A FAMILY NAME LONGER THAN NINE");
  EXPECT_TRUE(FieldChecked(2));
  EXPECT_EQ(GetFieldVal(55), 310.55L);
  FreeFieldStore();
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

// A box shows at most its field's width: a date shown as dd/mm/yyyy needs ten.
TEST(ReturnForm, DateBoxesHoldAWholeDate) {
  for (const char* script : {"MAINFORM", "SUPPLEMENT", "BUSINESS"}) {
    std::ifstream in(std::string(QELT_SOURCE_DIR) + "/forms/" + script + ".script");
    ASSERT_TRUE(in) << script;
    std::string line;
    while (std::getline(in, line)) {
      if (line.find(" code=4 ") == std::string::npos) continue;
      const size_t at = line.find(" width=");
      ASSERT_NE(at, std::string::npos) << line;
      EXPECT_GE(std::stoi(line.substr(at + 7)), 10) << script << ": " << line;
    }
  }
}

}  // namespace
}  // namespace qelt
