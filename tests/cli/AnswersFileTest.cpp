#include "cli/AnswersFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "print/FieldTypes.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;

const std::string kGoldenAnswers = std::string(QELT_TEST_DATA) + "/golden/ANSWERS.json";
const std::string kGoldenReturn = std::string(QELT_TEST_DATA) + "/golden/RETURN.TAX";

class AnswersFileTest : public test::StoreTest {
 protected:
  void TearDown() override {
    Interview() = InterviewPosition{};
    SetEnteredTfn("");
    SetReturnLoaded(false);
    SetReturnFileName("");
    StoreTest::TearDown();
  }

  std::string Export() {
    std::string json, why;
    EXPECT_TRUE(AnswersJson(json, why)) << why;
    return json;
  }

  bool Load(const std::string& json) {
    error.clear();
    return LoadAnswersText(json, "in.json", error);
  }

  // A fresh program with a new return.
  void Restart() {
    FreeFieldStore();
    InitFieldStore();
    store = CurrentFieldStore();
    Interview() = InterviewPosition{};
    StartNewReturn();
  }

  std::string error;
  TempDir dir;
};

// Through a double, 0.0011 would come back a few units in the last place off
// the program's own marker and no longer compare equal to it.
TEST_F(AnswersFileTest, ZeroMarkersReadAtFullPrecision) {
  ASSERT_TRUE(Load(R"({"fields": {"40": 0.0011, "41": 0.0049, "42": 123456789012345.67}})")) << error;
  EXPECT_EQ(GetFieldVal(40), kZeroMarker);
  EXPECT_NE(GetFieldVal(40), static_cast<long double>(0.0011));
  EXPECT_EQ(GetFieldVal(41), kZeroMarkerAlt);
  EXPECT_EQ(GetFieldVal(42), 123456789012345.67L);
  EXPECT_NE(GetFieldVal(42), static_cast<long double>(123456789012345.67));
}

TEST_F(AnswersFileTest, NumbersComeBackExactly) {
  // The whole range a field can hold, its ends included.
  const long double values[] = {kZeroMarker, 1.0L / 3.0L, 0.1L,     -1234.5678L, 999999999999999.99L,
                                -1e15L / 3,  1e-300L,     15600.0L, -0.0L};
  Restart();
  int tag = 100;
  for (long double v : values) SetFieldVal(tag++, v);
  const std::string json = Export();
  Restart();
  ASSERT_TRUE(Load(json)) << error;
  tag = 100;
  for (long double v : values) {
    EXPECT_EQ(GetFieldVal(tag), v) << tag;
    EXPECT_EQ(std::signbit(GetFieldVal(tag)), std::signbit(v)) << tag;
    ++tag;
  }
  EXPECT_NE(json.find("\"100\": 0.0011,"), std::string::npos) << json;
  EXPECT_EQ(Export(), json);
}

// The golden return is the golden answers imported; exporting it and
// importing the export gives the same answers and the same file.
// Every start declares the form's field types first, as the programs do.
TEST_F(AnswersFileTest, GoldenAnswersMakeTheGoldenReturn) {
  StartNewReturn();
  DeclareFieldTypes();
  ASSERT_TRUE(LoadAnswers(kGoldenAnswers, error)) << error;
  ASSERT_TRUE(SaveReturnFile(dir.File("R.TAX")).ok);
  EXPECT_EQ(ReadBytes(dir.File("R.TAX")), ReadBytes(kGoldenReturn));

  Restart();
  DeclareFieldTypes();
  SetEnteredTfn("123456782");
  ASSERT_TRUE(OpenReturnFile(kGoldenReturn).ok);
  const std::string exported = Export();
  Restart();
  DeclareFieldTypes();
  ASSERT_TRUE(Load(exported)) << error;
  EXPECT_EQ(Export(), exported);
  ASSERT_TRUE(SaveReturnFile(dir.File("R2.TAX")).ok);
  EXPECT_EQ(ReadBytes(dir.File("R2.TAX")), ReadBytes(kGoldenReturn));
}

TEST_F(AnswersFileTest, EachKindOfValueAndWorksheet) {
  StartNewReturn();
  ASSERT_TRUE(Load(R"({
    "types": {"2": 1, "3": 3, "60": 7, "717": 3},
    "fields": {"2": 4, "3": 5, "10": true, "11": false, "12": "caf\u00e9", "60": ["a", "b"], "717": 8},
    "worksheets": {"4": [{"710": "One"}, {"types": {"717": 3}, "717": 2.5, "1100": ["x"]}]},
    "position": {"section": 22, "screen": 40, "history": [1, 2240]}
  })"))
      << error;
  EXPECT_EQ(FieldType(2), kTypeWhole);
  EXPECT_EQ(FieldText(3), "5.00");
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(9));  // its partner was unchecked
  EXPECT_EQ(FieldType(11), kTypeCheck);
  EXPECT_EQ(GetFieldStr(12), "caf\xe9");
  EXPECT_EQ(*GetFieldLst(60), (TextList{"a", "b"}));
  EXPECT_EQ(Interview().currentSection, 22);
  EXPECT_EQ(Interview().screenHistory, (std::vector<int>{1, 2240}));
  EXPECT_EQ(FieldText(717), "8.00");  // a scratch field of the return itself, set after the worksheets
  // Worksheets are added after those the return has.
  ASSERT_TRUE(Load(R"({"worksheets": {"4": [{"710": "Three"}]}})")) << error;
  ASSERT_EQ(LastWorksheetNumber(4), 3);
  PeekWorksheet(4, 2);
  EXPECT_EQ(GetFieldStr(710), "Worksheet No 2");
  EXPECT_EQ(FieldText(717), "2.50");
  EXPECT_EQ(*GetFieldLst(1100), TextList{"x"});
  PeekWorksheet(4, 3);
  EXPECT_EQ(GetFieldStr(710), "Three");
  WipeScratchTags();
  EXPECT_NE(Export().find("\"12\": \"caf\xc3\xa9\""), std::string::npos);
}

// An identifier is kept as its edit on the screens keeps it, so that the
// answers file and the screens give the same return; a text the edit would
// refuse, and the same tag in another kind of worksheet, stay as given.
TEST_F(AnswersFileTest, IdentifiersAreKeptInTheirDisplayForm) {
  struct Case {
    const char* name;
    const char* json;
    int kind;  // the worksheet to look in, 0 for the return itself
    int tag;
    const char* held;
  };
  const Case cases[] = {
      {"tax file number", R"({"fields": {"1": "123456782"}})", 0, 1, "123 456 782"},
      {"tax file number grouped", R"({"fields": {"1": "123 456782"}})", 0, 1, "123 456 782"},
      {"eight-digit tax file number", R"({"fields": {"1": "12345678"}})", 0, 1, "12 345 678"},
      {"tax file number with a letter", R"({"fields": {"1": "12345678X"}})", 0, 1, "12345678X"},
      {"ABN", R"({"fields": {"382": "53004085616"}})", 0, 382, "53 004 085 616"},
      {"spouse's tax file number", R"({"worksheets": {"19": [{"723": "123456782"}]}})", 19, 723,
       "123 456 782"},
      {"the same tag on a depreciation worksheet", R"({"worksheets": {"12": [{"723": "123456782"}]}})", 12,
       723, "123456782"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ASSERT_TRUE(Load(c.json)) << error;
    if (c.kind != 0) PeekWorksheet(c.kind, 1);
    EXPECT_EQ(GetFieldStr(c.tag), c.held);
  }
}

TEST_F(AnswersFileTest, BadAnswersAreRefusedWholeAndNamed) {
  struct Case {
    std::string json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"fields": {"1": "x",)", "not valid JSON: parse error at line 1"},
      {R"([1, 2])", "must be a JSON object"},
      {R"({"field": {}})", "unknown part \"field\""},
      {R"({"fields": {"0": 1}})", "tag \"0\" is outside 1..1999"},
      {R"({"fields": {"2000": 1}})", "tag \"2000\" is outside 1..1999"},
      {R"({"fields": {"abc": 1}})", "tag \"abc\" is outside 1..1999"},
      {R"({"types": {"5": 3}, "fields": {"5": "text"}})", "tag 5: a field of type 3 does not take a text"},
      {R"({"fields": {"9": 1}})", "tag 9: a field of type 6 does not take a number"},
      {R"({"fields": {"5": null}})", "tag 5: null cannot be stored"},
      {R"({"fields": {"5": ["a", 1]}})", "a text list may only hold texts"},
      {R"({"fields": {"5": "\u0100"}})", "outside Latin-1"},
      {R"({"types": {"5": 300}})", "type code must be 0..8"},
      {R"({"types": {"5": 9}})", "tag 5: the type code must be 0..8"},
      {R"({"worksheets": {"4": [{"types": {"717": 200}}]}})", "tag 717: the type code must be 0..8"},
      // A NUL ends the text for the parser: what follows it must not be lost unseen.
      {std::string(R"({"fields": {"12": "a"}})") + '\0' + R"({"fields": {"13": "lost"}})",
       "a NUL byte at offset 23"},
      {R"({"fields": {"12": "C1\u0085control"}})", "tag 12: the text holds a control character"},
      {R"({"fields": {"5": 1e99999}})", "number overflow"},
      // What no field can hold, or the return file cannot store, is refused by name.
      {R"({"fields": {"42": 18446744073709551617}})", "tag 42: the number 18446744073709551617 is outside"},
      {R"({"fields": {"42": 1e510}})", "tag 42: the number 1e510 is outside"},
      {R"({"fields": {"42": -1e15}})", "tag 42: the number -1e15 is outside"},
      {R"({"fields": {"42": 1e-4940}})", "tag 42: the number 1e-4940 is outside"},
      {R"({"worksheets": {"4": [{"717": 1e4000}]}})", "tag 717: the number 1e4000 is outside"},
      {R"({"fields": {"12": "A)" + std::string(255, 'x') + R"("}})",
       "tag 12: the text is 256 characters long"},
      {R"({"worksheets": {"4": [{"711": ")" + std::string(300, 'y') + R"("}]}})", "tag 711: the text is 300"},
      {R"({"fields": {"12": "tab\tand\u0001"}})", "tag 12: the text holds a control character"},
      {R"({"fields": {"1996": ["a\r\nb"]}})", "tag 1996: the text holds a control character"},
      {R"({"types": {"160": 5}})", "tag 160: the forms show an amount here; type 5"},
      {R"({"types": {"160": 7}, "fields": {"160": ["x"]}})", "tag 160: the forms show an amount here"},
      {R"({"worksheets": {"4": [{"5": 1}]}})", "tag 5 is not a worksheet field"},
      {R"({"worksheets": {"1300": []}})", "kind \"1300\" is not a worksheet kind"},
      {R"({"fields": {"755": 3}, "worksheets": {"4": [{}]}})", "field 755 holds other data"},
      {R"({"types": {"755": 0}, "worksheets": {"4": [{}]}})", "field 755 holds other data"},
      {R"({"position": {"section": 83}})", "section must be 0..82"},
      {R"({"position": {"screen": 1.5}})", "screen must be 0..99"},
      {R"({"position": {"history": [1, "x"]}})", "history entries are screen numbers"},
  };
  StartNewReturn();
  DeclareFieldTypes();
  SetFieldStr(60, "kept");
  Interview().currentSection = 7;
  const std::string before = Export();
  for (const auto& c : cases) {
    EXPECT_FALSE(Load(c.json)) << c.json;
    EXPECT_EQ(error.rfind("in.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(Export(), before) << c.json;
  }
  // One worksheet more than the return file can number.
  std::string many = R"({"worksheets": {"602": [)";
  for (int w = 0; w <= kMaxWorksheets; ++w) many += w ? R"(,{"715": 1})" : R"({"715": 1})";
  EXPECT_FALSE(Load(many + "]}}"));
  EXPECT_NE(error.find("kind 602: more than 65535 worksheets"), std::string::npos) << error;
  EXPECT_EQ(Export(), before);
  EXPECT_FALSE(LoadAnswers(dir.File("absent.json"), error));
  EXPECT_NE(error.find("absent.json"), std::string::npos);
}

}  // namespace
}  // namespace qelt
