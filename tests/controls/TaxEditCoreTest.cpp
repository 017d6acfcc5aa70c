/*
 * Checks the toolkit-independent logic of a tax form edit: presets from its properties and numeric
 * kind, key filtering, number parsing, display formatting, the checks made on leaving, and date
 * bounds. An edit is built with Configure. Key is called on a const edit and returns the new text
 * and caret for a given text, caret, selection length and character. SetText or AssignText
 * followed by Leave then gives either an EditProblem message or the formatted text. Date bounds
 * are set separately, and the order of the setters decides where the date value ends up.
 */
#include "controls/TaxEditCore.h"

#include <gtest/gtest.h>

#include <string>

namespace qelt {
namespace {

using NT = TNumericType;
using OT = TOrnDataType;

// Configure applies props first and the kind's presets after, so presets win over earlier property
// values.
TaxEditCore Edit(NT type, int maxLength = 0, TaxEditProps props = {}) {
  TaxEditCore e;
  e.Configure(props, type, maxLength);
  return e;
}

// Types `keys` one by one at the end of the text; refused keys are dropped.
std::string Type(const TaxEditCore& e, std::string text, std::string_view keys) {
  for (char k : keys) {
    // The caret is always at the end with nothing selected, and only accepted keys replace the
    // text.
    const KeyOutcome out = e.Key(text, static_cast<int>(text.size()), 0, k);
    if (out.accepted) text = out.text;
  }
  return text;
}

TEST(CharList, ItemsRangesAndCommas) {
  struct Case {
    const char* list;
    bool ok;
    const char* in;
    const char* out;
  };
  // Items are comma-separated and "a..b" is an inclusive range. Three commas in a row put a comma
  // in the set, and ",..0" is the range from ',' to '0'. An item of two or more characters that is
  // not a range makes BuildCharSet return false and leaves the set empty.
  const Case cases[] = {
      {"0..9", true, "0459", "a-. "}, {"-,0..9", true, "-7", ".a"}, {"Y, ,N", true, "Y N", "yn-"},
      {"a,,,b", true, "a,b", "c"},    {",..0", true, ",-./0", "1"},  // a range that starts with a comma
      {"", true, "", "a0 "},          {"0..9,ab", false, "", "0a"},  // a bad item empties the set
  };
  for (const Case& c : cases) {
    CharSet set;
    EXPECT_EQ(BuildCharSet(c.list, set), c.ok) << c.list;
    for (const char* p = c.in; *p; ++p) EXPECT_TRUE(InSet(set, *p)) << c.list << " " << *p;
    for (const char* p = c.out; *p; ++p) EXPECT_FALSE(InSet(set, *p)) << c.list << " " << *p;
  }
  EXPECT_EQ(TaxEditCore::BadValidCharsMessage("0..9,ab"), "Bad ValidChars property 0..9,ab !");
}

TEST(Presets, LaterPropertiesOverrideEarlierOnes) {
  // Decimals given first, then the kind's preset replaces it.
  TaxEditProps p;
  p.decimals = 3;
  p.alignment = EditAlignment::Left;
  // Currency with cents forces 2 decimals, right alignment and its own character list, whatever
  // the props said.
  TaxEditCore cents = Edit(NT::ntCurrencyCnt, 11, p);
  EXPECT_EQ(cents.Decimals(), 2);
  EXPECT_EQ(cents.Alignment(), EditAlignment::Right);
  EXPECT_EQ(cents.ValidChars(), "-,0..9,.");

  // A percentage keeps the declared decimals; its list allows "%".
  p.decimals = 3;
  TaxEditCore pct = Edit(NT::ntPercentage, 7, p);
  EXPECT_EQ(pct.Decimals(), 3);
  EXPECT_TRUE(InSet(pct.ValidSet(), '%'));

  // The lodgment class comes last: whole dollars without a minus.
  TaxEditProps dollars;
  dollars.validChars = "-,0..9";
  dollars.ornDataType = OT::atDollar;
  // The dollar class removes '-' from the given list but keeps the length of 10.
  TaxEditCore d = Edit(NT::ntCurrency, 10, dollars);
  EXPECT_FALSE(InSet(d.ValidSet(), '-'));
  EXPECT_EQ(d.MaxLength(), 10);

  // A date kind sets its own length; a question class one character.
  EXPECT_EQ(Edit(NT::ntDate, 4).MaxLength(), 10);
  TaxEditProps q;
  q.ornDataType = OT::atQuestion;
  TaxEditCore question = Edit(NT::ntSpecial, 0, q);
  EXPECT_EQ(question.MaxLength(), 1);
  EXPECT_EQ(question.ValidChars(), "Y, ,N");

  // A new edit is already of the address class: declaring it again changes nothing.
  TaxEditProps address;
  address.ornDataType = OT::atAddressText;
  // ForceNumericType fills in the kind's full list, which has ',' and '|' but not '~'.
  EXPECT_EQ(Edit(NT::ntNone, 38, address).ValidChars(), Edit(NT::ntNone, 38).ValidChars());
  // But a name class drops the comma and the bar of the full list.
  TaxEditProps name;
  name.ornDataType = OT::atNameText;
  TaxEditCore n = Edit(NT::ntNone, 30, name);
  EXPECT_FALSE(InSet(n.ValidSet(), ','));
  EXPECT_FALSE(InSet(n.ValidSet(), '|'));
  // A new text edit takes any character until its kind's presets are forced.
  EXPECT_TRUE(Edit(NT::ntNone).ValidSet().none());
  TaxEditCore full;
  full.ForceNumericType(NT::ntNone);
  EXPECT_TRUE(InSet(full.ValidSet(), '|'));
  EXPECT_TRUE(InSet(full.ValidSet(), ','));
  EXPECT_FALSE(InSet(full.ValidSet(), '~'));
}

TEST(Typing, KeysByKind) {
  TaxEditProps days;
  TaxEditProps yn;
  yn.validChars = "Y, ,N";
  TaxEditProps names;
  names.capitaliseWords = true;
  names.ornDataType = OT::atRestrictedNameText;
  TaxEditProps bad;
  bad.validChars = "0..9,ab";
  struct Case {
    NT type;
    int maxLength;
    TaxEditProps props;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {NT::ntCurrency, 10, {}, "500-", "-500"},     // a minus goes in front
      {NT::ntCurrency, 10, {}, "-5-0", "-50"},      // a second one is refused
      {NT::ntCurrency, 10, {}, "1a2.3", "12"},      // outside the list; the point ends the dollars
      {NT::ntCurrency, 10, {}, "$1,0 00", "1000"},  // sign, separators and blanks are how amounts are written
      {NT::ntNumeric, 3, days, "2.5", "2"},         // no fraction of a count either
      {NT::ntCurrencyCnt, 11, {}, "1.234", "1.23"},    // no third decimal
      {NT::ntCurrencyCnt, 8, {}, "1234567", "12345"},  // 8 chars, 2 decimals: five whole digits
      {NT::ntCurrencyCnt, 8, {}, "12345.678", "12345.67"},
      {NT::ntCurrencyCnt, 8, {}, "1.2.3", "1.23"},
      {NT::ntNumeric, 3, days, "4005", "400"},  // the edit's own length
      {NT::ntSpecial, 1, yn, "xY", "Y"},
      {NT::ntNone, 30, names, "john smith", "John Smith"},
      {NT::ntNone, 0, bad, "a b!", "a b!"},  // a bad list leaves a text edit unrestricted
      {NT::ntCurrency, 0, bad, "12", ""},    // and any other kind refusing everything
  };
  for (const Case& c : cases) {
    TaxEditCore e = Edit(c.type, c.maxLength, c.props);
    EXPECT_EQ(Type(e, "", c.keys), c.result) << c.keys;
  }
}

TEST(Typing, SelectionIsReplacedAndTheCaretFollows) {
  TaxEditCore e = Edit(NT::ntCurrency, 4);
  // Caret 1 with selection length 2 replaces "23" with "9"; the caret lands after the typed key.
  const KeyOutcome full = e.Key("1234", 1, 2, '9');
  EXPECT_TRUE(full.accepted);
  EXPECT_EQ(full.text, "194");
  EXPECT_EQ(full.caret, 2);
  EXPECT_FALSE(e.Key("1234", 4, 0, '5').accepted);
  // The minus moves to the front, and the caret shifts right by one so it stays after "1".
  const KeyOutcome minus = e.Key("12", 1, 0, '-');
  EXPECT_EQ(minus.text, "-12");
  EXPECT_EQ(minus.caret, 2);
}

TEST(Parsing, ZeroMarkerEmptyAndBadText) {
  struct Case {
    const char* text;
    std::optional<long double> value;
  };
  // An empty text or a lone "-" is 0, while any typed zero parses to kZeroMarker so the two stay
  // apart. A trailing minus, a "$", thousands commas and a "%" are accepted; a second point gives
  // no value.
  const Case cases[] = {
      {"", 0.0L},           {"-", 0.0L},
      {"0", kZeroMarker},   {"00", kZeroMarker},
      {"0.0", kZeroMarker}, {"-0", kZeroMarker},
      {"123.45", 123.45L},  {"500-", -500.0L},
      {"$1,234", 1234.0L},  {"1.2.3", std::nullopt},
      {"12.50%", 12.5L},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseEditNumber(c.text), c.value) << c.text;
}

TEST(Display, FormatsByKind) {
  TaxEditProps noRound;
  noRound.useRounding = false;
  TaxEditProps pct;
  pct.decimals = 2;
  TaxEditProps cpi;
  cpi.decimals = 1;
  struct Case {
    NT type;
    int maxLength;
    TaxEditProps props;
    long double value;
    const char* shown;
  };
  const Case cases[] = {
      {NT::ntCurrency, 10, {}, kZeroMarker, "0"},
      {NT::ntCurrency, 10, {}, 0.0L, ""},
      {NT::ntCurrency, 10, {}, -500.0L, "-500"},
      {NT::ntCurrencyCnt, 10, {}, 123.4L, "123.40"},
      {NT::ntCurrencyCnt, 10, {}, kZeroMarker, "0.00"},
      {NT::ntCurrencyCnt, 10, noRound, 12.34L, "12.00"},
      {NT::ntCurrencyCnt, 10, noRound, -12.34L, "-12.34"},
      {NT::ntPercentage, 7, pct, kZeroMarker, "0.00%"},
      {NT::ntPercentage, 7, pct, 12.5L, "12.50%"},
      {NT::ntNumeric, 3, {}, kZeroMarker, "0"},
      {NT::ntCPI, 6, cpi, 3.14L, "3.1"},
      {NT::ntDec2, 0, {}, 1.5L, "001.50"},
  };
  for (const Case& c : cases) {
    TaxEditCore e = Edit(c.type, c.maxLength, c.props);
    e.SetNumValue(c.value);
    EXPECT_EQ(e.Text(), c.shown) << static_cast<double>(c.value);
  }
}

TEST(Leaving, ChecksAndMessages) {
  TaxEditProps days;
  days.validate = true;
  days.maxVal = 365.0L;
  TaxEditProps mandatory;
  mandatory.mandatory = true;
  TaxEditProps letters;
  letters.validChars = "a..z";
  struct Case {
    NT type;
    int maxLength;
    TaxEditProps props;
    const char* text;
    const char* message;  // "" when the edit may be left
    const char* shown;    // the text after a completed leave
  };
  const Case cases[] = {
      {NT::ntNumeric, 3, days, "400", "Value must be between 0 and 365", ""},
      {NT::ntNumeric, 3, days, "0", "", "0"},  // a typed zero passes any range
      {NT::ntNumeric, 3, days, "365", "", "365"},
      {NT::ntCurrency, 10, mandatory, "", "This field is mandatory and MUST be completed", ""},
      {NT::ntNone, 10, mandatory, "", "", ""},  // text kinds are never mandatory
      {NT::ntCurrencyCnt, 10, {}, "1.2.3", "'1.2.3' is not a valid floating point value", ""},
      {NT::ntCurrencyCnt, 10, {}, "123.4", "", "123.40"},
      {NT::ntTFN, 11, {}, "123456783", "Invalid Tax File Number (TFN)", ""},
      {NT::ntTFN, 11, {}, "123456782", "", "123 456 782"},
      {NT::ntTFN, 11, {}, " ", "", " "},
      {NT::ntABN, 14, {}, "51824753557", "Invalid Australian Business Number (ABN)", ""},
      {NT::ntDIN, 11, {}, "12345678919", "Invalid Document Indentification Number (DIN)", ""},
      {NT::ntNone, 10, letters, "a~b", "Result contains invalid characters", ""},
      {NT::ntPCode, 4, {}, "30a0", "Result contains invalid characters", ""},
      {NT::ntDate, 10, {}, "010701", "", "01/07/2001"},
      {NT::ntDate, 10, {}, "31/02/2002", "The date must be in dd/mm/yyyy format !", ""},
      {NT::ntDate, 10, {}, "010170", "", "01/01/1970"},  // a birth date's century
      {NT::ntDate, 10, {}, "15/2/02", "", "15/02/2002"},
      {NT::ntDate, 10, {}, "", "", ""},
      {NT::ntDate, 10, mandatory, "", "This field is mandatory and MUST be completed", ""},
  };
  for (const Case& c : cases) {
    TaxEditCore e = Edit(c.type, c.maxLength, c.props);
    e.SetText(c.text);
    const std::optional<EditProblem> problem = e.Leave();
    EXPECT_EQ(problem ? problem->message : std::string(), c.message) << c.text;
    if (!problem)
      EXPECT_EQ(e.Text(), c.shown) << c.text;
    else
      EXPECT_FALSE(e.Text().empty() && *c.text) << "a refused leave keeps the text: " << c.text;
  }
}

TEST(Leaving, TypedZeroAndClearedAmount) {
  TaxEditCore e = Edit(NT::ntCurrency, 10);
  e.SetText("0");
  // Leave returns no problem; a typed "0" keeps its text and becomes kZeroMarker, while cleared
  // text gives plain 0.
  ASSERT_FALSE(e.Leave());
  EXPECT_EQ(e.Text(), "0");
  EXPECT_EQ(e.NumValue(), kZeroMarker);
  e.SetText("");
  ASSERT_FALSE(e.Leave());
  EXPECT_EQ(e.NumValue(), 0.0L);
}

TEST(Editing, StripsFormattingOnEntry) {
  TaxEditCore pct = Edit(NT::ntPercentage, 7);
  // AssignText formats at once, and StripForEditing undoes only the kind's own formatting: the "%"
  // and the TFN spaces. A text kind keeps its double space.
  pct.AssignText("12.5%");
  EXPECT_EQ(pct.Text(), "12.50%");
  pct.StripForEditing();
  EXPECT_EQ(pct.Text(), "12.50");
  TaxEditCore tfn = Edit(NT::ntTFN, 11);
  tfn.AssignText("123 456 782");
  tfn.StripForEditing();
  EXPECT_EQ(tfn.Text(), "123456782");
  TaxEditCore name = Edit(NT::ntNone, 30);
  name.AssignText("Mr  Smith");
  name.StripForEditing();
  EXPECT_EQ(name.Text(), "Mr  Smith");
}

TEST(DateBounds, SettingABoundPullsTheDateInside) {
  // Dates are days since 30 December 1899: 37073 is 1 July 2001.
  struct Case {
    const char* name;
    double date, minDate, maxDate;
    bool setMinFirst;
    double wantDate;
  };
  const Case cases[] = {
      {"below a new minimum", 37000, 37073, 0, true, 37073},
      {"above a new maximum", 37500, 0, 37437, false, 37437},
      {"inside both bounds", 37200, 37073, 37437, true, 37200},
      {"on the minimum", 37073, 37073, 37437, true, 37073},
      // The maximum is set after the minimum and pulls the date down again.
      {"maximum below minimum", 37000, 37073, 37050, true, 37050},
      {"minimum set after the maximum wins", 37000, 37073, 37050, false, 37073},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaxEditCore e;
    // A bound of 0 pulls nothing: in the first case the maximum 0 leaves 37073.
    e.SetDateValue(c.date);
    if (c.setMinFirst) {
      e.SetMinDate(c.minDate);
      e.SetMaxDate(c.maxDate);
    } else {
      e.SetMaxDate(c.maxDate);
      e.SetMinDate(c.minDate);
    }
    EXPECT_EQ(e.DateValue(), c.wantDate);
    EXPECT_EQ(e.MinDate(), c.minDate);
    EXPECT_EQ(e.MaxDate(), c.maxDate);
  }
}

TEST(DateBounds, AnUnchangedBoundLeavesTheDate) {
  TaxEditCore e;
  e.SetMinDate(37073);
  e.SetDateValue(100);  // written directly: not pulled
  // Setting the same minimum again does not pull 100 up; changing it to 37074 does.
  e.SetMinDate(37073);
  EXPECT_EQ(e.DateValue(), 100.0);
  e.SetMinDate(37074);
  EXPECT_EQ(e.DateValue(), 37074.0);
}

TEST(DateBounds, NoCheckOnLeavingUsesThem) {
  TaxEditCore e = Edit(NT::ntDate, 10);
  e.ValidateDate = true;
  e.SetMinDate(37073);  // 1 July 2001
  e.SetMaxDate(37437);  // 30 June 2002
  e.SetText("01/01/1990");
  // Leaving gives no problem and keeps the typed 1990 text, while DateValue still equals the
  // minimum 37073.
  EXPECT_FALSE(e.Leave());
  EXPECT_EQ(e.Text(), "01/01/1990");
  EXPECT_EQ(e.DateValue(), 37073.0);
}

TEST(UnfocusedFace, TextPlacement) {
  struct Case {
    EditAlignment align;
    int clientWidth, textWidth, wantX;
  };
  // Left always starts at 3. Right is 100 - 40 - 3 = 57, and Center gives 29 for width 100 and 30
  // for 101. Text wider than the client clamps Right and Center to 0.
  const Case cases[] = {
      {EditAlignment::Left, 100, 40, 3},    {EditAlignment::Right, 100, 40, 57},
      {EditAlignment::Center, 100, 40, 29}, {EditAlignment::Center, 101, 40, 30},
      {EditAlignment::Right, 30, 40, 0},    {EditAlignment::Center, 30, 40, 0},
      {EditAlignment::Left, 2, 40, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnfocusedTextX(c.align, c.clientWidth, c.textWidth), c.wantX)
        << static_cast<int>(c.align) << " " << c.clientWidth << " " << c.textWidth;
  }
  // The spare height is halved rounding up, so 8 gives 4, 7 gives 4 and 9 gives 5; negative spare
  // gives 0.
  EXPECT_EQ(UnfocusedTextY(24, 16), 4);
  EXPECT_EQ(UnfocusedTextY(23, 16), 4);
  EXPECT_EQ(UnfocusedTextY(25, 16), 5);
  EXPECT_EQ(UnfocusedTextY(10, 16), 0);
}

}  // namespace
}  // namespace qelt
