// The readable script form, its compiler and decompiler, and the reading of
// binary scripts.

#include "print/ScriptSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "print/ScriptFormat.h"
#include "print/Scripts.h"

namespace qelt {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, so the
// comparisons that use it fail rather than crash.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SampleSource() { return ReadFile(std::string(QELT_TEST_DATA) + "/print/sample.script"); }

// Compiles under the name t.script and reports the first error as a non-fatal failure, but still
// returns whatever bytes came back (empty on failure), so the caller's own checks also see the
// problem; the empty check keeps the message from indexing an empty error list.
std::vector<std::uint8_t> Compile(std::string_view source) {
  ScriptCompiler c;
  auto bytes = c.Compile(source, "t.script");
  EXPECT_FALSE(c.Failed()) << (c.Errors().empty() ? "" : c.Errors()[0]);
  return bytes;
}

TEST(ScriptSource, SampleRoundTripsToIdenticalBytes) {
  const auto bytes = Compile(SampleSource());
  ASSERT_FALSE(bytes.empty());
  const std::string source2 = DecompileScript(bytes);
  const auto bytes2 = Compile(source2);
  EXPECT_EQ(bytes, bytes2);
  EXPECT_EQ(DecompileScript(bytes2), source2);

  // The build carries exactly what the compiler makes, under the file's name in upper case.
  const auto built = FindScript("Sample");
  // FindScript's result is copied into a byte vector so that it can be compared with the
  // compiler's output element by element.
  EXPECT_EQ(std::vector<std::uint8_t>(built.begin(), built.end()), bytes);
  // A checked-in copy catches any change to the byte format. Rebuild it with
  //   build/src/print/qelt-scriptc compile tests/data/print/sample.script tests/data/print/SAMPLE.bin
  const std::string golden = ReadFile(std::string(QELT_TEST_DATA) + "/print/SAMPLE.bin");
  EXPECT_EQ(std::vector<std::uint8_t>(golden.begin(), golden.end()), bytes);
}

// The round trip above only covers what the sample holds, so the sample has to use each record
// kind listed here at least once.
TEST(ScriptSource, SampleUsesEveryRecordKind) {
  std::string kinds;
  // Looked up in upper case while the test above used Sample; both reach the same script because
  // names are matched without regard to case.
  for (const auto& band : ReadScript(FindScript("SAMPLE")))
    for (const auto& r : band.records) kinds += Kind(r.bytes);
  for (char k : std::string("#1CDLRP@TAFJESBbHhGgKk")) EXPECT_NE(kinds.find(k), std::string::npos) << k;
}

// Built by hand rather than compiled, so it can hold bytes the compiler would never write; the
// readable form must still carry them and compile back to exactly these bytes.
TEST(ScriptSource, OddBytesSurviveTheRoundTrip) {
  // Left-over header bytes, an unknown kind, odd bytes in a known record, a text
  // without its NUL, an empty text and a letter that is no letter.
  std::vector<std::uint8_t> bin;
  // Each record is 18 bytes; the given values fill it from byte 0 and the rest stays zero.
  auto rec = [&](std::initializer_list<int> bytes) {
    std::vector<std::uint8_t> r(18, 0);
    size_t i = 0;
    for (int b : bytes) r[i++] = static_cast<std::uint8_t>(b);
    bin.insert(bin.end(), r.begin(), r.end());
  };
  // A text payload follows its record: its length in the first byte, a zero second byte, then the
  // characters, with no NUL appended.
  auto payload = [&](std::string_view t) {
    bin.push_back(static_cast<std::uint8_t>(t.size()));
    bin.push_back(0);
    bin.insert(bin.end(), t.begin(), t.end());
  };
  // Band header counting five records (the two payloads are not counted: T, T, Z, R and @), with
  // non-zero bytes after the letter at byte 7.
  rec({'!', 18, 1, 5, 0, 0, 0, 'A', 0x70, 0x0A, 0, 0, 9, 8, 7, 6, 5, 4});
  rec({'T', 0, 0, 0, 0, 0, 1, 2, 3, 4});
  payload("no nul");
  rec({'T'});
  payload("");
  rec({'Z', 1, 2, 3});
  rec({'R', 7, 10, 0, 20, 0, 30, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 99});
  rec({'@', 0, 5, 0, 5, 0});
  // A second band header counting the one record after it; its letter byte holds 0x01.
  rec({'!', 0, 2, 1, 0, 1, 0, 0x01, 10, 0});
  rec({'"', 0, 0});
  const std::string source = DecompileScript(bin);
  EXPECT_EQ(Compile(source), bin) << source;
}

// One refusal case: its test name, the source to compile, the line the first error must name, and
// text the error must contain.
struct Refusal {
  const char* name;
  const char* source;
  int line;
  const char* says;
};

class ScriptRefusal : public ::testing::TestWithParam<Refusal> {};

// A refused source yields no bytes; the first error must start with the file name and line and
// also contain the reason.
TEST_P(ScriptRefusal, NamesFileLineAndReason) {
  const Refusal& r = GetParam();
  ScriptCompiler c;
  EXPECT_TRUE(c.Compile(r.source, "bad.script").empty());
  ASSERT_FALSE(c.Errors().empty());
  const std::string prefix = "bad.script:" + std::to_string(r.line) + ": ";
  // rfind with position 0 matches only at the very start, so this is a prefix check.
  EXPECT_EQ(c.Errors()[0].rfind(prefix, 0), 0u) << c.Errors()[0];
  EXPECT_NE(c.Errors()[0].find(r.says), std::string::npos) << c.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Compiler, ScriptRefusal,
    ::testing::Values(
        Refusal{
            "GroupNotClosed",
            "band condition=404\n begin-rows height=50 list=404 columns=3\n field tag=404 columns=3 code=9\n",
            2, "not closed"},
        Refusal{"GroupClosedWrong", "band condition=404\n begin-heading height=5\n end-rows\n", 3,
                "closes no open"},
        Refusal{"GroupsNested",
                "band condition=404\n begin-heading\n begin-rows height=5 list=404 columns=1\n", 3,
                "opened inside"},
        Refusal{"GroupInFormPage", "band condition=0\n begin-heading\n end-heading\n", 2,
                "conditional bands"},
        Refusal{"PenColour", "band condition=0\n pen brush=22 pen=28\n", 2, "pen colour 28"},
        Refusal{"BrushColourZero", "band condition=0\n font brush=0 face=0 size=8 color=1\n", 2,
                "brush colour 0"},
        Refusal{"Face", "band condition=0\n font brush=1 face=4 size=8 color=1\n", 2, "font face 4"},
        Refusal{"ListWithoutColumns", "band condition=0\n field tag=404 code=32\n", 2, "without columns"},
        Refusal{"RepeatOfRectWithText",
                "band condition=0\n rect x=1 y=1 x2=5 h=5\n repeat dx=5 value=\"x\"\n", 3,
                "cannot carry a text"},
        Refusal{"RepeatOfTextWithoutText",
                "band condition=0\n text value=\"a\"\n font brush=1 face=0 size=8 color=1\n repeat dy=5\n", 4,
                "needs value="},
        Refusal{"RepeatOfNothing", "band condition=0\n repeat dx=5\n", 2, "nothing before it"},
        Refusal{"RelativeOverrun",
                "band condition=1 letter=R height=100\n place y=50 h=40\n place y=0 h=20\n", 1,
                "beyond its height 100"},
        Refusal{"RelativeRowOverrun",
                "band condition=404 letter=R\n begin-rows height=50 list=404 columns=1\n place y=0 h=60\n "
                "end-rows\n",
                4, "beyond its height 50"},
        Refusal{"TagWithTwoCodes", "band condition=0\n field tag=40 code=1\n field tag=40 code=2\n", 3,
                "field 40 has format code 2 here but 1 at bad.script:2"},
        Refusal{"UnknownArgument", "band condition=0\n rect x=1 wdth=5\n", 2, "unknown argument 'wdth'"},
        Refusal{"ValueOutOfRange", "band condition=0\n field tag=40 width=300\n", 2, "from 0 to 255"},
        Refusal{"UnknownKind", "band condition=0\n circle x=1\n", 2, "unknown record kind"},
        Refusal{"KindNotACharacter", "band condition=0\n record raw=9C0000000000000000000000000000000000\n",
                2, "record kind 0x9C is not a character"},
        Refusal{"RecordBeforeBand", "rect x=1\n", 1, "before the first band"},
        Refusal{"UnterminatedText", "band condition=0\n text value=\"abc\n", 2, "unterminated"}),
    [](const auto& p) { return std::string(p.param.name); });

// The work fields hold whichever worksheet is loaded: a capital gains amount
// in one script, a date of another worksheet kind in the next.
TEST(ScriptSource, AWorkFieldMayHaveADifferentCodeInEachScript) {
  // One compiler across both sources, so the code each tag got in a.script is still known when
  // b.script gives it another.
  ScriptCompiler c;
  EXPECT_FALSE(
      c.Compile("band condition=0\n field tag=711 code=1\n field tag=1150 code=1\n", "a.script").empty());
  EXPECT_FALSE(
      c.Compile("band condition=0\n field tag=711 code=4\n field tag=1150 code=0\n", "b.script").empty());
  // The message is only built when the expectation fails, which is when an error exists to print.
  EXPECT_FALSE(c.Failed()) << c.Errors()[0];
  // Next to them, an ordinary field still keeps one code.
  EXPECT_TRUE(
      c.Compile("band condition=0\n field tag=750 code=1\n field tag=750 code=4\n", "c.script").empty());
}

// 40,000 shapes of 65534 units reach further than an int counts; the
// refusal gives the true reach.
TEST(ScriptSource, ARelativeBandsReachIsCountedInFull) {
  // 40000 shapes of 32767 + 32767 reach 40000 × 65534 = 2621360000, above the 2147483647 an int
  // holds, so the sum needs a wider type to be reported exactly.
  std::string source = "band condition=1 letter=R height=100\n";
  for (int i = 0; i < 40000; ++i) source += " place y=32767 h=32767\n";
  ScriptCompiler c;
  EXPECT_TRUE(c.Compile(source, "f.script").empty());
  ASSERT_EQ(c.Errors().size(), 1u);
  EXPECT_EQ(c.Errors()[0], "f.script:1: relative band's shapes reach 2621360000, beyond its height 100");
}

TEST(ScriptSource, TooManyEditFieldsOnOnePage) {
  std::string source = "band condition=0\n";
  for (int i = 0; i < 201; ++i) source += " edit tag=" + std::to_string(100 + i) + " width=5 code=0\n";
  ScriptCompiler c;
  EXPECT_TRUE(c.Compile(source, "f.script").empty());
  ASSERT_EQ(c.Errors().size(), 1u);
  EXPECT_EQ(c.Errors()[0], "f.script:1: more than 200 edit fields on one page (201)");
}

TEST(ScriptSource, EditFieldsOfTheBandsOnOnePageCountTogether) {
  // Bands after an always-printed band may land on its page; a new always-
  // printed band starts the next page.
  const auto edits = [](int from, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += " edit tag=" + std::to_string(from + i) + " width=5 code=0\n";
    return out;
  };
  // The condition=0 band's 150 edit fields plus the condition=1 band's 50 fill the first page to
  // exactly 200.
  const std::string page = "band condition=0\n" + edits(100, 150) + "band condition=1\n" + edits(300, 50);
  ScriptCompiler fits;
  // The next condition=0 band starts a new page, so its 150 are counted on their own and compiling
  // succeeds.
  EXPECT_FALSE(fits.Compile(page + "band condition=0\n" + edits(400, 150), "ok.script").empty());
  EXPECT_TRUE(fits.Errors().empty());

  ScriptCompiler over;
  // A condition=404 band may land on the full page, giving 201 and a refusal.
  EXPECT_TRUE(over.Compile(page + "band condition=404\n" + edits(600, 1), "f.script").empty());
  ASSERT_EQ(over.Errors().size(), 1u);
  EXPECT_NE(over.Errors()[0].find("more than 200 edit fields on one page (201)"), std::string::npos);
}

// The compiler keeps each tag's code across every script it compiles, so the second script's error
// points back to where the first script declared the code.
TEST(ScriptSource, FormatCodesAreCheckedAcrossScripts) {
  ScriptCompiler c;
  EXPECT_FALSE(c.Compile("band condition=0\n field tag=40 code=1\n", "a.script").empty());
  EXPECT_TRUE(c.Compile("band condition=0\n field tag=40 code=3\n", "b.script").empty());
  ASSERT_EQ(c.Errors().size(), 1u);
  EXPECT_NE(c.Errors()[0].find("at a.script:2"), std::string::npos);
  // Codes that declare no type (the loss marker, list cells) may share a tag with an amount.
  ScriptCompiler ok;
  EXPECT_FALSE(
      ok.Compile("band condition=0\n field tag=40 code=1\n field tag=40 code=7\n", "c.script").empty());
}

// ---------------------------------------------------------------------------
// Reading

TEST(ScriptReading, PayloadsFollowTheGoverningKind) {
  // Six records follow: text, font, repeat, rect, repeat, text; each repeat takes its payload from
  // the last shape or text record before it.
  const auto bytes = Compile(
      "band condition=0\n"
      " text value=\"a\"\n"
      " font brush=1 face=0 size=8 color=1\n"
      " repeat dx=5 value=\"b\"\n"  // F does not change the governing kind
      " rect x=1 y=1 x2=2 h=2\n"
      " repeat dx=5\n"  // after R: no payload
      " text value=\"\" nul=0\n"
      "band condition=0\n");
  const auto bands = ReadScript(bytes);
  ASSERT_EQ(bands.size(), 2u);
  const auto& r = bands[0].records;
  ASSERT_EQ(r.size(), 6u);
  // The compiler ends a text with a NUL unless told otherwise, so the stored text is two bytes.
  EXPECT_EQ(r[0].text, std::string("a\0", 2));
  EXPECT_TRUE(r[2].hasText);
  EXPECT_EQ(r[2].text, std::string("b\0", 2));
  EXPECT_FALSE(r[4].hasText);
  // With nul=0 and an empty value the record still carries a payload, only of length zero.
  EXPECT_TRUE(r[5].hasText);
  EXPECT_EQ(r[5].text, "");
  EXPECT_TRUE(bands[1].records.empty());  // a band of no records is valid
}

// Every length short of the whole is tried, from zero bytes up to one byte short of the end.
TEST(ScriptReading, DamagedScriptsEndEarlyWithoutReadingPastTheEnd) {
  const auto bytes = Compile(SampleSource());
  const size_t whole = ReadScript(bytes).size();
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    ScriptReader reader(cut);
    size_t bands = 0;
    while (reader.NextBand()) ++bands;
    // A cut script must always yield fewer bands than the whole one, so no partly read band is
    // ever passed on as complete.
    EXPECT_LT(bands, whole);
  }
  // A negative text length is damage, not a huge read.
  std::vector<std::uint8_t> bad = Compile("band condition=0\n text value=\"abc\"\n");
  // Bytes 36 and 37 come right after the 18-byte header and the 18-byte text record, where the
  // text's length is stored; all ones makes that length negative.
  bad[36] = 0xFF;
  bad[37] = 0xFF;
  ScriptReader reader(bad);
  EXPECT_FALSE(reader.NextBand());
  EXPECT_TRUE(reader.Damaged());
}

// The decompiler takes a whole script or says why not: it never turns a cut
// or foreign file into a shorter source without a word.
TEST(ScriptReading, DecompilingRefusesWhatIsNotAWholeScript) {
  const auto bytes = Compile(SampleSource());
  const auto cut = [&](size_t n) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n));
  };
  std::vector<std::uint8_t> trailing = bytes;
  trailing.push_back('x');
  std::vector<std::uint8_t> random(100);
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // One band of `records` after a header that counts them.
  const auto band = [](std::vector<std::uint8_t> records, int condition) {
    std::vector<std::uint8_t> b(kRecordSize, 0);
    b[0] = '!';
    b[3] = static_cast<std::uint8_t>(records.size() / kRecordSize);
    b[5] = static_cast<std::uint8_t>(condition);
    b[7] = 'A';
    b.insert(b.end(), records.begin(), records.end());
    return b;
  };
  // Kind in byte 0, the given values from byte 1 on, the rest zero.
  const auto record = [](char kind, std::initializer_list<int> rest) {
    std::vector<std::uint8_t> r(kRecordSize, 0);
    r[0] = static_cast<std::uint8_t>(kind);
    size_t at = 1;
    for (int b : rest) r[at++] = static_cast<std::uint8_t>(b);
    return r;
  };
  const auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // Three 18-byte records, every byte of them 0x9C, under a header that counts all three.
  const std::vector<std::uint8_t> garbage = band(std::vector<std::uint8_t>(3 * kRecordSize, 0x9C), 0);
  // The second record, at byte 36 (18 header bytes plus the first record), holds 200 where the
  // error reports a brush colour.
  const std::vector<std::uint8_t> badPen =
      band(join({record('#', {}), record('A', {0, 200, 0, 1, 0, 0}), record('R', {})}), 0);
  // A group opened with G and never closed before its band ends.
  const std::vector<std::uint8_t> unclosed = band(join({record('G', {0, 1, 5, 0, 0x94, 1, 1, 0})}), 1);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    const char* says;
  };
  // Ten bytes end inside the first 18-byte header; thirty end inside the first record.
  const Case cases[] = {
      {"cut in a header", cut(10), "starts no band"},
      {"cut in a record", cut(30), "band 1 is cut short"},
      {"cut before the last byte", cut(bytes.size() - 1), "is cut short"},
      {"a byte after the last band", trailing, "starts no band"},
      {"not a script", random, "byte 0 starts no band"},
      // Bands whose records are garbage read whole: what is wrong is said, and where.
      {"records of no kind", garbage, "band 1, record 1 (byte 18): 0x9C is no record kind: not a script"},
      {"a pen of no colour", badPen,
       "band 1, record 2 (byte 36): brush colour 200 is not from 1 to 27: not a script"},
      {"an unclosed group", unclosed, "band 1, record 1 (byte 18): group 'G' is not closed in its band"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string source, error;
    // The three-argument form reports a refusal by returning false and filling the error text.
    EXPECT_FALSE(DecompileScript(c.data, source, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string source, error;
  EXPECT_TRUE(DecompileScript(bytes, source, error)) << error;
  EXPECT_TRUE(DecompileScript(std::vector<std::uint8_t>{}, source, error));  // no bands is a script
  EXPECT_EQ(source, "");
}

TEST(ScriptReading, NamesAreFoundWithoutRegardToCase) {
  EXPECT_TRUE(ScriptExists("mainform"));
  EXPECT_TRUE(ScriptExists("SuPpLeMeNt"));
  EXPECT_TRUE(ScriptExists("sample"));
  EXPECT_FALSE(ScriptExists("NOSUCH"));
  // An unknown name gives an empty result rather than failing.
  EXPECT_TRUE(FindScript("NOSUCH").empty());
}

}  // namespace
}  // namespace qelt
