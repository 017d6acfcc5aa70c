/*
 * Tests the saving and opening of returns. The store and interview position are flattened by
 * BuildPlainForm into a plain form of little-endian pieces after a banner. That form is enciphered
 * under a key derived from the tax file number's digits and written through a safe write that
 * keeps the previous file as .BAK. Opening reverses this and fills the store only when the whole
 * form reads correctly. Otherwise it reports whether the file looks damaged or merely not this
 * number's. Helpers build plain forms by hand to pin the layout and to forge damaged files.
 * Further tests cover file-name completion, resume-point normalisation and starting a new return.
 */
#include "store/ReturnFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "print/FieldTypes.h"
#include "store/Amounts.h"
#include "store/ReturnCipher.h"
#include "store/SafeFile.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Its digits, through TfnDigits and DeriveReturnKey, give the key every saved return in these
// tests is enciphered under.
constexpr const char* kTfn = "123456782";

// Little-endian pieces of a plain form, written out by hand.
std::string I32(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
std::string U16(std::uint16_t v) {
  // Two bytes, low first, as worksheet numbers appear in worksheet items.
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// An amount as a field holds it: the ten bytes of the x87 value.
std::string Amount(long double v) {
  std::string s(10, '\0');
  // Only the ten value bytes are copied, leaving out any padding the long double takes in memory.
  std::memcpy(s.data(), &v, 10);
  return s;
}
std::string Head(int section, int screen, std::initializer_list<int> history) {
  std::string s(kReturnBanner);
  // A head is the banner, then section, screen and the history count, then each history entry,
  // every number four bytes long.
  s += I32(section) + I32(screen) + I32(static_cast<int>(history.size()));
  for (int h : history) s += I32(h);
  return s;
}

class ReturnFileTest : public test::StoreTest {
 protected:
  void TearDown() override {
    // Resets the process-wide state tests change (fault hook, file name, typed number, loaded flag
    // and position), so that no test opens or saves with another's leftovers.
    SetSafeWriteFaultHook({});
    SetReturnFileName("");
    SetEnteredTfn("");
    SetReturnLoaded(false);
    Interview() = InterviewPosition{};
    StoreTest::TearDown();
  }

  // The store as bytes, to see whether anything changed.
  std::string StoreBytes() const { return BuildPlainForm(*store, InterviewPosition{}); }

  // A return with every kind of field, worksheets with texts and lists, and
  // a position with history.
  void FillEveryKind() {
    SetFieldStr(1, kTfn);
    SetFieldType(2, kTypeWhole);
    SetFieldVal(2, 42);
    SetFieldType(3, kTypeWhole);  // 0, yet written: whole numbers always are
    SetFieldType(4, kTypeCents);  // 0: not written
    SetFieldType(5, kTypeCents);
    SetFieldVal(5, kZeroMarker);
    SetFieldVal(6, kZeroMarkerAlt);
    SetFieldType(7, kTypeCents);
    SetFieldVal(7, -1234.5678L);
    SetFieldVal(8, 1.0e14L + 0.125L);
    SetFieldVal(25, 0.12345678L);             // the most decimals a field keeps
    SetFieldVal(26, 100.1L + 0.2L - 100.3L);  // what a sum leaves in the last bits
    SetFieldStr(11, "nine char");
    SetFieldStr(12, "ten chars!");
    // 255 bytes in all, the last above 0x7F, so the longest text keeps a high byte intact.
    SetFieldStr(13, std::string(254, 'x') + "\xe9");
    SetFieldStr(14, "gone");
    ClearField(14);  // an empty short text: written with length 0
    SetFieldChecked(21);
    SetFieldUnchecked(22);
    // An empty middle entry must survive as its own line.
    SetFieldLst(23, {"A", "", "B c"});
    // A list type with no entries, which the round trip shows comes back unset.
    SetFieldType(24, kTypeTextList);
    for (int w = 1; w <= 3; ++w) {
      // Clearing the scratch tags first keeps one worksheet from carrying the previous one's
      // values into the next.
      WipeScratchTags();
      SetFieldStr(710, "Property " + std::to_string(w));
      SetFieldStr(711, "a long description of property " + std::to_string(w));
      SetFieldVal(717, 1000.25L * w);
      SetFieldVal(718, kZeroMarker);
      // Only worksheet 2 is checked, so mixing up the worksheets would show.
      if (w == 2) SetFieldChecked(712);
      SetFieldLst(1100, {"note one", "note " + std::to_string(w)});
      // Stores the scratch tags as worksheet w of kind 4.
      StoreWorksheet(4, w);
    }
    WipeScratchTags();
    SetFieldVal(715, 7);
    StoreWorksheet(602, 1);
    Interview().currentSection = 22;
    Interview().currentScreen = 40;
    Interview().screenHistory = {1, 3, 101, 2201, 2240};
  }

  // The name holds a space and is upper case, as completed names are.
  std::string ReturnPath() const { return dir.File("MY RETURN.TAX"); }

  // Enciphers `plain` under `tfn` into `path` as a saved return would be.
  void WriteReturn(const std::string& path, const std::string& plain, const char* tfn = kTfn) {
    std::string enciphered, error;
    // The key comes from the digits alone, exactly as a save derives it, so hand-built plain forms
    // can be put on disk as real returns.
    ASSERT_TRUE(EncipherReturnData(plain, DeriveReturnKey(TfnDigits(tfn)), enciphered, error));
    WriteBytes(path, enciphered);
  }

  ReturnFileResult OpenWith(const std::string& path, const char* tfn) {
    // The typed number is set first, since without a loaded return OpenReturnFile keys the file
    // with it.
    SetEnteredTfn(tfn);
    return OpenReturnFile(path);
  }

  TempDir dir;
};

// The byte layout, written out by hand.
TEST_F(ReturnFileTest, PlainFormLayout) {
  SetFieldStr(1, "12");
  SetFieldType(2, kTypeWhole);
  SetFieldType(3, kTypeDollars);
  SetFieldType(4, kTypeCents);
  SetFieldVal(4, 1.0L);
  SetFieldChecked(9);
  SetFieldUnchecked(10);
  SetFieldLst(20, {"A", "B"});
  WipeScratchTags();
  SetFieldStr(710, "Home");
  SetFieldStr(711, "0123456789");
  SetFieldLst(1100, {"x"});
  StoreWorksheet(4, 1);
  // The two -1 members of the position do not reach the bytes: the head holds only section, screen
  // and history.
  const InterviewPosition position{3, 2, -1, -1, {1, 203}};

  const std::string zero10(10, '\0');
  const std::string one = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});  // 1.0 in the x87 format
  // Traced: short text "12" is code 5, length 2 and its two bytes, unpadded. Whole field 2 at 0 is
  // code 1 and ten zero bytes. Dollars field 3 at 0 is left out. Cents field 4 is code 3 and the
  // value. Checked 9 is code 6, 1 and nine zeros. Unchecked 10 is left out. List 20 is code 7,
  // length 9, the lines and three NULs.
  const std::string expected = Head(3, 2, {1, 203}) + I32(1) + Bytes({5, 2}) + "12" + I32(2) + Bytes({1}) +
                               zero10 + I32(4) + Bytes({3}) + one + I32(9) + Bytes({6, 1}) +
                               std::string(9, '\0') + I32(20) + Bytes({7}) + I32(9) +
                               std::string("A\r\nB\r\n\0\0\0", 9) + I32(755) + Bytes({8}) + I32(3) + U16(1) +
                               I32(710) + Bytes({5, 0, 4}) + "Home" + std::string(5, '\0') + U16(1) +
                               I32(711) + Bytes({4, 0}) + zero10 + Bytes({10}) + "0123456789" + U16(1) +
                               I32(1100) + Bytes({7, 0}) + zero10 + I32(6) + std::string("x\r\n\0\0\0", 6);
  // The worksheet block is tag 755, code 8 and an item count of 3. Each item holds worksheet
  // number, tag, code, a zero byte and a payload. Item short texts pad to nine bytes, and the long
  // text has ten zero bytes before its length.
  EXPECT_EQ(BuildPlainForm(*store, position), expected);
}

TEST_F(ReturnFileTest, RoundTripKeepsEveryKindOfField) {
  FillEveryKind();
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  const std::string saved = BuildPlainForm(*store, Interview());

  // A fresh program: no field has a type yet.
  FreeFieldStore();
  InitFieldStore();
  // The old store was freed, so the fixture's pointer must be taken again.
  store = CurrentFieldStore();
  // A detour point left from before, which opening must reset.
  Interview().stsReturnPoint = 2501;
  // The number is typed with spaces, and only its digits make the key.
  const ReturnFileResult opened = OpenWith(ReturnPath(), "123 456 782");
  ASSERT_TRUE(opened.ok) << opened.message;
  EXPECT_EQ(Interview().stsReturnPoint, -1) << "detours are not part of a return";
  EXPECT_TRUE(ReturnLoaded());
  EXPECT_EQ(ReturnFileName(), ReturnPath());
  // Written again, the return gives the same bytes: nothing was lost or altered.
  EXPECT_EQ(BuildPlainForm(*store, Interview()), saved);

  EXPECT_EQ(FieldType(2), kTypeWhole);
  EXPECT_EQ(GetFieldVal(2), 42.0L);
  EXPECT_EQ(FieldType(3), kTypeWhole);
  EXPECT_EQ(FieldType(4), kTypeUnset);  // a zero amount is not written
  EXPECT_EQ(FieldType(5), kTypeCents);
  EXPECT_EQ(GetFieldVal(5), kZeroMarker);
  EXPECT_EQ(GetFieldVal(6), kZeroMarkerAlt);
  EXPECT_EQ(GetFieldVal(7), -1234.5678L);
  EXPECT_EQ(GetFieldVal(8), 1.0e14L + 0.125L);
  // A text of nine characters is short, and one of ten is long.
  EXPECT_EQ(FieldType(11), kTypeShortText);
  EXPECT_EQ(FieldType(12), kTypeLongText);
  EXPECT_EQ(GetFieldStr(13), std::string(254, 'x') + "\xe9");
  EXPECT_EQ(FieldType(14), kTypeShortText);
  EXPECT_EQ(GetFieldStr(14), "");
  EXPECT_TRUE(FieldChecked(21));
  EXPECT_EQ(FieldType(22), kTypeUnset);  // not checked: not written
  EXPECT_EQ(*GetFieldLst(23), (TextList{"A", "", "B c"}));
  EXPECT_EQ(FieldType(24), kTypeUnset);
  // Opening leaves "EI" in field 1300, which FillEveryKind never set.
  EXPECT_EQ(GetFieldStr(1300), "EI");

  ASSERT_EQ(LastWorksheetNumber(4), 3);
  // Loads worksheet 2 into the scratch tags, which are wiped afterwards so they do not linger.
  PeekWorksheet(4, 2);
  EXPECT_EQ(GetFieldStr(710), "Property 2");
  EXPECT_EQ(GetFieldStr(711), "a long description of property 2");
  EXPECT_EQ(GetFieldVal(717), 2000.5L);
  EXPECT_EQ(GetFieldVal(718), kZeroMarker);
  EXPECT_TRUE(FieldChecked(712));
  EXPECT_EQ(*GetFieldLst(1100), (TextList{"note one", "note 2"}));
  PeekWorksheet(602, 1);
  EXPECT_EQ(GetFieldVal(715), 7.0L);
  WipeScratchTags();

  EXPECT_EQ(Interview().currentSection, 22);
  EXPECT_EQ(Interview().currentScreen, 40);
  EXPECT_EQ(Interview().screenHistory, (std::vector<int>{1, 3, 101, 2201, 2240}));
}

TEST_F(ReturnFileTest, ReadingAgainGivesTheSameBytes) {
  FillEveryKind();
  const std::string saved = BuildPlainForm(*store, Interview());
  FieldStore fresh;
  InterviewPosition position;
  // Reads straight into a separate store, with no file or cipher involved.
  ASSERT_EQ(ReadPlainForm(saved, fresh, position).status, PlainFormStatus::Read);
  EXPECT_EQ(BuildPlainForm(fresh, position), saved);
}

// Fields the file does not hold are cleared the way ClearAllFields clears
// them: a declared amount keeps its type, so it still shows cents.
TEST_F(ReturnFileTest, FieldsNotInTheFileKeepTheirDeclaredType) {
  SetFieldStr(1, kTfn);
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  SetFieldType(50, kTypeCents);
  SetFieldVal(50, 12.5L);
  SetFieldStr(51, "stale");
  ASSERT_TRUE(OpenWith(ReturnPath(), kTfn).ok);
  // Field 50 keeps its cents type but loses its value, and the stale text in 51 is gone.
  EXPECT_EQ(FieldType(50), kTypeCents);
  EXPECT_EQ(GetFieldVal(50), 0.0L);
  EXPECT_EQ(GetFieldStr(51), "");
}

TEST_F(ReturnFileTest, SavingKeepsTheOldFileAsBackupAndNoPlainContent) {
  SetFieldStr(1, kTfn);
  SetFieldStr(40, "first version");
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  const std::string first = ReadBytes(ReturnPath());
  ::chmod(ReturnPath().c_str(), 0644);  // the return and its backup stay the owner's alone
  SetFieldStr(40, "second version");
  const ReturnFileResult saved = SaveReturnFile(ReturnPath());
  ASSERT_TRUE(saved.ok) << saved.message;
  EXPECT_TRUE(saved.warning.empty());
  // The backup name replaces the .TAX extension with .BAK and holds the previous file's bytes.
  EXPECT_EQ(ReadBytes(dir.File("MY RETURN.BAK")), first);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"MY RETURN.BAK", "MY RETURN.TAX"}));
  // The saved file is enciphered, so the new text never appears in it.
  EXPECT_EQ(ReadBytes(ReturnPath()).find("second version"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(ReturnPath().c_str(), &st), 0);
  // Both files end up 0600, although the old one was 0644.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(dir.File("MY RETURN.BAK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ReturnFileTest, WrongTaxFileNumberLeavesTheStoreAlone) {
  SetFieldStr(1, kTfn);
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  SetFieldStr(60, "the return being worked on");
  Interview().currentSection = 5;
  Interview().currentScreen = 2;
  SetReturnLoaded(true);
  // Snapshot of the fields, to show the failed open left them as they were.
  const std::string before = StoreBytes();

  const ReturnFileResult opened = OpenWith(ReturnPath(), "987654321");
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.message,
            "Unable to open file - " + ReturnPath() +
                "\rThe tax file number entered may not be the one this return was saved under.");
  EXPECT_EQ(StoreBytes(), before);
  // The fields survive, yet the file name, loaded flag and position are reset, so the session no
  // longer counts as having this return open.
  EXPECT_EQ(ReturnFileName(), "");
  EXPECT_FALSE(ReturnLoaded());
  EXPECT_EQ(Interview().currentSection, 0);
  EXPECT_EQ(Interview().currentScreen, 0);
}

// Reading a return back after an external program changed it: nothing was
// typed, so the key comes from the return's own tax file number.
TEST_F(ReturnFileTest, ReloadUsesTheReturnsOwnNumber) {
  SetFieldStr(1, kTfn);
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  SetReturnLoaded(true);
  SetEnteredTfn("");
  // With a return loaded and nothing typed, the key comes from the tax file number in field 1.
  EXPECT_TRUE(OpenReturnFile(ReturnPath()).ok);
  // Without a loaded return the typed number is used, and nothing typed is wrong.
  SetReturnLoaded(false);
  EXPECT_FALSE(OpenReturnFile(ReturnPath()).ok);
}

// Damage shows where a file holds what no writer writes: such a file is
// refused as damaged (and the store keeps the return being worked on) rather
// than opened with content that was never saved.
TEST_F(ReturnFileTest, DamagedFilesAreRefusedAndChangeNothing) {
  const std::string head = Head(1, 2, {});
  // A whole-number field at tag 7 holding 0, the smallest item that reads well.
  const std::string good = I32(7) + Bytes({1}) + std::string(10, '\0');
  const std::string one = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});  // 1.0 in the x87 format
  const auto value = [](std::initializer_list<int> bytes) { return Bytes(bytes); };
  const auto sheet = [](const std::string& items, int count) {
    // A worksheet block: tag 755, code 8, an item count, then the items.
    return I32(755) + Bytes({8}) + I32(count) + items;
  };
  const auto item = [](int number, int tag, const std::string& typeAndPayload) {
    // An item: worksheet number, tag, then code, the zero byte and payload.
    return U16(static_cast<std::uint16_t>(number)) + I32(tag) + typeAndPayload;
  };
  const std::string name = Bytes({5, 0, 1}) + "A" + std::string(8, '\0');  // a one-letter short text
  const std::string banner = "banner";  // "Unable to open file - NAME" alone: a wrong key looks the same
  struct Case {
    const char* what;
    std::string plain;
    std::string message;  // empty: damaged; `banner`: not this return's banner
  };
  // Each case forges a plain form with one fault; the expected message tells banner mismatch, bad
  // format, a bad tag or plain damage apart.
  const Case cases[] = {
      {"other banner", "Qelt 2001" + head.substr(9) + good, banner},
      {"shorter than the banner", head.substr(0, 40),
       "Invalid file format: " + ReturnPath() + " is not a return file"},
      {"position cut short", head.substr(0, 60), ""},
      {"tag cut short", head + good + I32(8).substr(0, 2), ""},
      {"payload cut short", head + good + I32(8) + Bytes({2, 0, 0}), ""},
      {"short text longer than 9", head + I32(8) + Bytes({5, 10}) + "0123456789", ""},
      {"text runs past the end", head + I32(8) + Bytes({4, 200}) + "abc", ""},
      {"list without its NUL", head + I32(8) + Bytes({7}) + I32(3) + "A\r\n", ""},
      {"list count past the end", head + I32(8) + Bytes({7}) + I32(1000) + std::string("A\0\0\0", 4), ""},
      {"negative list count", head + I32(8) + Bytes({7}) + I32(-1) + std::string("A\0\0\0", 4), ""},
      {"huge item count", head + I32(755) + Bytes({8}) + I32(0x7FFFFFFF), ""},
      {"item outside the scratch tags", head + sheet(item(1, 5, Bytes({1, 0}) + one), 1), ""},
      {"item short text longer than 9",
       head + sheet(item(1, 710, Bytes({5, 0, 12}) + std::string(9, 'a')), 1), ""},
      {"item list without its NUL",
       head + sheet(item(1, 1100, Bytes({7, 0}) + std::string(10, '\0') + I32(2) + "ab"), 1), ""},
      {"tag above 1999", head + good + I32(2500) + Bytes({1}),
       "Error reading file, field tag = 2500 last tag = 7"},
      {"tag 0 first", head + I32(0), "Error reading file, field tag = 0 last tag = 0"},
      // Each of these opened, with content that was never saved.
      {"a tag twice", head + good + good, ""},
      {"tags out of order", head + I32(9) + Bytes({1}) + one + good, ""},
      {"type code 0", head + I32(8) + Bytes({0}) + good, ""},
      {"type code 9", head + I32(8) + Bytes({9}) + good, ""},
      {"an amount of exactly 0", head + I32(8) + Bytes({2}) + std::string(10, '\0'), ""},
      {"an amount with more decimals than any field keeps",
       head + I32(8) + Bytes({3}) + Amount(41528.507131234567L), ""},
      {"a whole number with a garbled low byte", head + I32(8) + Bytes({1}) + Amount(2211.0L + 0x1p-20L), ""},
      {"an amount of 1e510", head + I32(8) + Bytes({3}) + value({0, 0, 0, 0, 0, 0, 0, 0x80, 0x9D, 0x46}), ""},
      {"not a number", head + I32(8) + Bytes({2}) + value({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}), ""},
      {"infinity", head + I32(8) + Bytes({1}) + value({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}), ""},
      {"unnormal", head + I32(8) + Bytes({2}) + value({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}), ""},
      {"denormal", head + I32(8) + Bytes({2}) + value({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), ""},
      {"an unchecked check mark", head + I32(8) + Bytes({6}) + std::string(10, '\0'), ""},
      {"a long text of 5", head + I32(8) + Bytes({4, 5}) + "short", ""},
      {"a control character", head + I32(8) + Bytes({5, 3}) + "a\x01z", ""},
      {"a C1 control character", head + I32(8) + Bytes({5, 3}) + "a\x85z", ""},
      {"a C1 control character in a long text",
       head + I32(8) + Bytes({4, 12}) + std::string("abcdefghij\x9Fz"), ""},
      {"a list line with a lone LF", head + I32(8) + Bytes({7}) + I32(8) + std::string("a\nb\r\n\0\0\0", 8),
       ""},
      {"a list not ending in CR LF", head + I32(8) + Bytes({7}) + I32(5) + std::string("ab\0\0\0", 5), ""},
      {"a declared amount holding text", head + I32(160) + Bytes({5, 3}) + "abc", ""},
      {"worksheets of kind 0", head + I32(751) + Bytes({8}) + I32(1) + item(1, 710, name), ""},
      {"section 83", Head(83, 2, {}) + good, ""},
      {"screen 100", Head(1, 100, {}) + good, ""},
      {"negative history count", Head(1, 2, {}).replace(kReturnBanner.size() + 8, 4, I32(-1)) + good, ""},
      {"history entry 9000", Head(1, 2, {101, 9000}) + good, ""},
      {"worksheets from 2", head + sheet(item(2, 710, name), 1), ""},
      {"a gap between worksheets", head + sheet(item(1, 710, name) + item(3, 710, name), 2), ""},
      {"items out of tag order", head + sheet(item(1, 711, name) + item(1, 710, name), 2), ""},
      {"an item of type 8", head + sheet(item(1, 710, Bytes({8, 0}) + std::string(10, '\0')), 1), ""},
      {"an item amount that shows nothing",
       head + sheet(item(1, 717, Bytes({2, 0}) + value({0, 0, 0, 0, 0, 0, 0, 0x80, 0xF0, 0x3F})), 1), ""},
      {"an unchecked item", head + sheet(item(1, 712, Bytes({6, 0}) + std::string(10, '\0')), 1), ""},
      {"an empty item text", head + sheet(item(1, 710, Bytes({5, 0}) + std::string(10, '\0')), 1), ""},
  };
  // Declares tag 160 as cents, so that a text stored there is a mismatch.
  store->NoteDeclaredType(160, kTypeCents);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetFieldStr(60, "the return being worked on");
    // The snapshot is taken before each case, to show the failed open changed nothing.
    const std::string before = StoreBytes();
    // Enciphered under the right number, so any refusal comes from the plain form itself.
    WriteReturn(ReturnPath(), c.plain);
    const ReturnFileResult opened = OpenWith(ReturnPath(), kTfn);
    EXPECT_FALSE(opened.ok);
    if (c.message.empty()) {
      EXPECT_TRUE(
          opened.message.starts_with("Unable to open file - " + ReturnPath() + " (the file is damaged"))
          << opened.message;
    } else {
      // A banner that does not match may be a wrong tax file number: the message says so.
      EXPECT_EQ(opened.message, c.message == banner ? UnableToOpenMessage(ReturnPath()) : c.message);
    }
    // Only a banner mismatch is left unmarked as damage, since a wrong key gives one too.
    EXPECT_EQ(opened.damaged, c.message != banner);
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_EQ(ReturnFileName(), "");
  }
}

// The last block of the cipher text carries zeros up to its count; anything
// else there is damage, told apart from a wrong key by the banner.
TEST_F(ReturnFileTest, DamagedLastBlockIsRefused) {
  SetFieldStr(1, kTfn);
  const std::string plain = BuildPlainForm(*store, Interview());
  const ReturnKey key = DeriveReturnKey(TfnDigits(kTfn));
  std::string enciphered, lastBlock, error;
  ASSERT_TRUE(EncipherReturnData(plain, key, enciphered, error));
  // The number of plain bytes carried by the last block, from 0 to 7.
  const size_t kept = plain.size() % 8;
  std::string block = plain.substr(plain.size() - kept) + std::string(8 - kept, '\0');
  // E.g. a plain form of 53 bytes keeps 5: bytes 5 and 6 are zero padding and byte 7 holds the
  // count 5.
  block[7] = static_cast<char>(kept);
  if (kept < 7) {
    block[6] = 'x';  // a padding byte that is not zero
  } else {
    // With seven bytes kept there is no padding byte to spoil, so the count itself is made
    // impossible.
    block[7] = 9;  // a count no writer writes
  }
  // Eight bytes encipher to sixteen. The first eight are this block alone, since blocks are
  // enciphered separately.
  ASSERT_TRUE(EncipherReturnData(block, key, lastBlock, error));
  // Replaces the true last block with the altered one.
  WriteBytes(ReturnPath(), enciphered.substr(0, enciphered.size() - 8) + lastBlock.substr(0, 8));
  const ReturnFileResult opened = OpenWith(ReturnPath(), kTfn);
  EXPECT_FALSE(opened.ok);
  EXPECT_TRUE(opened.damaged);
  // Under a wrong number the banner no longer matches, so the same file is not marked damaged.
  EXPECT_EQ(OpenWith(ReturnPath(), "987654321").damaged, false);
}

// A file of a length no save writes is no return, whatever number is typed:
// saying the tax file number may be wrong would send the taxpayer astray.
TEST_F(ReturnFileTest, TruncatedCipherTextIsAnInvalidFormat) {
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  const std::string saved = ReadBytes(ReturnPath());
  // Cut at block edges as well as at ragged lengths, none of them a length a save of this return
  // writes.
  for (const std::string& bytes : {std::string(), std::string("short"), saved.substr(0, 8),
                                   saved.substr(0, 48), saved + "x", std::string(1 << 20, 'r') + "odd"}) {
    WriteBytes(ReturnPath(), bytes);
    const ReturnFileResult opened = OpenWith(ReturnPath(), kTfn);
    EXPECT_EQ(opened.message, "Invalid file format: " + ReturnPath() + " is not a return file")
        << bytes.size() << " bytes";
    EXPECT_TRUE(opened.damaged) << "a cut file's backup is offered";
  }
  // A missing file is refused with a message that names it.
  const ReturnFileResult missing = OpenWith(dir.File("ABSENT.TAX"), kTfn);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find("ABSENT.TAX"), std::string::npos);
}

// Whatever a damaged file holds, reading it never overruns and either reads
// it whole or changes nothing.
TEST_F(ReturnFileTest, EveryCutAndEveryDamagedByteIsSafe) {
  FillEveryKind();
  const std::string plain = BuildPlainForm(*store, Interview());
  // Every prefix shorter than the whole form.
  for (size_t cut = 0; cut < plain.size(); ++cut) {
    FieldStore target;
    InterviewPosition position;
    target.SetFieldStr(60, "untouched");
    const PlainFormRead read = ReadPlainForm(plain.substr(0, cut), target, position);
    // A read that does not finish must leave the target exactly as it was.
    if (read.status != PlainFormStatus::Read) {
      EXPECT_EQ(target.GetFieldStr(60), "untouched") << cut;
    }
  }
  // The banner is skipped: a change there is a banner mismatch, which the damage cases already
  // cover.
  for (size_t at = kReturnBanner.size(); at < plain.size(); ++at) {
    for (int value : {0x00, 0xFF}) {
      std::string damaged = plain;
      damaged[at] = static_cast<char>(value);
      FieldStore target;
      InterviewPosition position;
      target.SetFieldStr(60, "untouched");
      const PlainFormRead read = ReadPlainForm(damaged, target, position);
      if (read.status != PlainFormStatus::Read) {
        EXPECT_EQ(target.GetFieldStr(60), "untouched") << at;
      }
    }
  }
}

// A bit flipped anywhere in a saved return garbles one block of eight bytes
// once deciphered. Whatever block it is, the return is refused or opens with
// the estimate it was saved with: never another one, without a word.
TEST_F(ReturnFileTest, NoSingleBitFlipOpensWithAnotherEstimate) {
  // A small return of the kinds of field the estimate reads: dollars, cents,
  // whole numbers, check marks and a rental worksheet, with a name and a list.
  // The fields have the types the programs declare before they open a return.
  DeclareFieldTypes();
  SetFieldStr(1, kTfn);
  SetFieldStr(7, "Nguyen");
  SetFieldChecked(2);
  SetFieldChecked(119);
  SetFieldType(38, kTypeWhole);
  SetFieldVal(38, 2211);
  SetFieldType(117, kTypeWhole);
  SetFieldVal(117, 365);
  for (int tag : {73, 152, 169, 174}) SetFieldType(tag, kTypeDollars);
  SetFieldVal(73, 640);
  SetFieldVal(152, 2500);
  SetFieldVal(169, 8000);
  SetFieldVal(174, 4000);
  SetFieldType(158, kTypeCents);
  SetFieldVal(158, 41528.5L);
  SetFieldType(192, kTypeCents);
  SetFieldVal(192, 120.45L);
  SetFieldLst(1996, {"a note", "another"});
  WipeScratchTags();
  SetFieldStr(710, "7 Ocean Parade");
  SetFieldVal(717, 18200);
  SetFieldVal(720, 950.25L);
  StoreWorksheet(4, 1);
  // Recomputes totals and assessment from the opened store, then lists each output by tag, amounts
  // formatted as cents.
  const auto estimate = [] {
    RecalculateTotals();
    CalculateAssessment();
    std::string lines;
    for (const EstimateOutput& o : EstimateOutputs())
      if (o.tag != 396)  // today's date
        lines += std::to_string(o.tag) + " " + (o.number ? FormatCents(o.value) : o.text) + "\n";
    return lines;
  };
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  const std::string saved = ReadBytes(ReturnPath());
  // The expected estimate comes from an opened copy, the same path every flipped file takes.
  ASSERT_TRUE(OpenWith(ReturnPath(), kTfn).ok);
  const std::string expected = estimate();
  // Output 661 must be among the lines, so the comparisons are not between empty estimates.
  ASSERT_NE(expected.find("661 "), std::string::npos) << expected;

  std::map<std::string, int> outcomes;  // how the flips ended, by kind
  for (size_t bit = 0; bit < saved.size() * 8; ++bit) {
    std::string flipped = saved;
    // Byte bit/8, bit bit%8: every bit of the cipher text is flipped once.
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    WriteBytes(ReturnPath(), flipped);
    const ReturnFileResult opened = OpenWith(ReturnPath(), kTfn);
    if (!opened.ok) {
      // Refusals are tallied by kind, with no check that the estimate stays the same.
      ++outcomes[opened.damaged ? "refused as damaged" : "refused: wrong number or no return"];
      continue;
    }
    const std::string got = estimate();
    ++outcomes[got == expected ? "opened, same estimate" : "opened, OTHER ESTIMATE"];
    EXPECT_EQ(got, expected) << "bit " << bit << " of byte " << bit / 8;
  }
  std::string table;
  for (const auto& [kind, count] : outcomes) table += "  " + kind + ": " + std::to_string(count) + "\n";
  // The tally is printed when any flip opened with a different estimate.
  EXPECT_EQ(outcomes.count("opened, OTHER ESTIMATE"), 0u) << table;
}

TEST_F(ReturnFileTest, HistoryIsReadOnlyWhileTheFileLasts) {
  std::string plain = Head(2, 5, {});
  // A history count of 1000, with only two entries after it.
  plain.replace(kReturnBanner.size() + 8, 4, I32(1000));
  plain += I32(101) + I32(102);
  FieldStore target;
  InterviewPosition position;
  const PlainFormRead read = ReadPlainForm(plain, target, position);
  // The read stops at the end of the data with the two entries kept and still succeeds, though no
  // field was read.
  ASSERT_EQ(read.status, PlainFormStatus::Read);
  EXPECT_FALSE(read.anyField);
  EXPECT_EQ(position.screenHistory, (std::vector<int>{101, 102}));
  EXPECT_EQ(position.currentScreen, 5);
}

// Run as root, the test drops to an ordinary user in a child process, since
// root may write anywhere.
TEST_F(ReturnFileTest, UnwritableDirectoryKeepsTheOldFile) {
  SetFieldStr(1, kTfn);
  SetFieldStr(40, "saved before");
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  // Saving twice makes both the return and its backup exist.
  ASSERT_TRUE(SaveReturnFile(ReturnPath()).ok);
  const std::string old = ReadBytes(ReturnPath());
  const std::string oldBackup = ReadBytes(dir.File("MY RETURN.BAK"));
  SetFieldStr(40, "changed since");
  // The folder becomes read-only while the file inside stays writable.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);

  const auto trySave = [&] {
    const ReturnFileResult r = SaveReturnFile(ReturnPath());
    // The file itself is writable: the message blames the folder, by name.
    return !r.ok && r.message.find(ReturnPath()) != std::string::npos &&
           r.message.find("the folder " + dir.Path() + " ") != std::string::npos;
  };
  // Root could write anyway, so the save is tried in a child under other ids.
  if (::geteuid() == 0) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Exit 3 means the ids could not be dropped, and the parent's check then fails.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      ::_exit(trySave() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";
  } else {
    EXPECT_TRUE(trySave());
  }
  ::chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(ReadBytes(ReturnPath()), old);
  EXPECT_EQ(ReadBytes(dir.File("MY RETURN.BAK")), oldBackup);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"MY RETURN.BAK", "MY RETURN.TAX"}));
  // The return still counts as changed, since the edit was never saved.
  EXPECT_TRUE(ReturnChanged());
}

// A read-only return is the user's statement that it stays as it is: a save
// leaves it (and its backup) alone unless told to replace it. The mode bits
// decide, so the refusal holds for root as well.
TEST_F(ReturnFileTest, AReadOnlyReturnIsReplacedOnlyWhenAllowed) {
  struct Case {
    const char* name;
    mode_t mode;
    bool replace;
    bool saved;
  };
  const Case cases[] = {
      {"owner read only", 0400, false, false},
      {"read only for all", 0444, false, false},
      {"owner read only, replacing allowed", 0400, true, true},
      {"writable", 0600, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string path = folder.File("R.TAX"), backup = folder.File("R.BAK");
    SetFieldStr(1, kTfn);
    SetFieldStr(40, "first version");
    ASSERT_TRUE(SaveReturnFile(path).ok);
    SetFieldStr(40, "second version");
    // After two saves the backup holds the first version and the file the second.
    ASSERT_TRUE(SaveReturnFile(path).ok);
    const std::string second = ReadBytes(path), first = ReadBytes(backup);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    SetFieldStr(40, "third version");

    // The second argument allows replacing a read-only return.
    const ReturnFileResult r = SaveReturnFile(path, c.replace);
    EXPECT_EQ(r.ok, c.saved) << r.message;
    // A refused save reports that the return is read-only.
    EXPECT_EQ(r.readOnly, !c.saved);
    // No temporary or extra file remains, whether the save went ahead or not.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"R.BAK", "R.TAX"}));
    if (c.saved) {
      EXPECT_EQ(ReadBytes(backup), second);
      EXPECT_NE(ReadBytes(path), second);
    } else {
      EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
      EXPECT_NE(r.message.find("read-only"), std::string::npos) << r.message;
      EXPECT_EQ(ReadBytes(path), second);
      EXPECT_EQ(ReadBytes(backup), first);
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      // The refusal leaves the file's mode as it was.
      EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
  }
}

TEST_F(ReturnFileTest, CrashWhileSavingLeavesAReturnThatOpens) {
  for (SafeWriteStep step :
       {SafeWriteStep::SyncTemp, SafeWriteStep::RenameIntoPlace, SafeWriteStep::KeepBackup}) {
    TempDir crashDir;
    const std::string path = crashDir.File("R.TAX");
    SetFieldStr(1, kTfn);
    SetFieldStr(40, "old");
    ASSERT_TRUE(SaveReturnFile(path).ok);
    SetFieldStr(40, "new");
    SetSafeWriteFaultHook(
        [step](SafeWriteStep s) { return s == step ? SafeWriteFault::Crash : SafeWriteFault::None; });
    // The result is not checked: the crash decides what lies on disk.
    SaveReturnFile(path);
    SetSafeWriteFaultHook({});
    ASSERT_TRUE(OpenWith(path, kTfn).ok) << static_cast<int>(step);
    // A crash before the rename leaves the old return, and at the backup step the new one is
    // already in place.
    EXPECT_EQ(GetFieldStr(40), step == SafeWriteStep::KeepBackup ? "new" : "old");
  }
}

TEST_F(ReturnFileTest, CompletingFileNames) {
  // The folder has a space, which must stay in the completed path.
  const std::string d = "/home/Some User/Returns";
  struct Case {
    const char* typed;
    FileNameStatus status;
    std::string result;  // the path, or the message
  };
  const Case cases[] = {
      {"myreturn", FileNameStatus::Ok, d + "/MYRETURN.TAX"},
      {"myreturn.", FileNameStatus::Ok, d + "/MYRETURN.TAX"},
      {"  My Return.Tax ", FileNameStatus::Ok, d + "/MY RETURN.TAX"},
      {"smith-2002~1.tax", FileNameStatus::Ok, d + "/SMITH-2002~1.TAX"},
      {"a.b.tax", FileNameStatus::Ok, d + "/A.B.TAX"},
      {"a.txt", FileNameStatus::BadExtension, "File extension must be .TAX"},
      {".tax", FileNameStatus::BadExtension, "File extension must be .TAX"},
      {"return.tax.bak", FileNameStatus::BadExtension, "File extension must be .TAX"},
      {"a*b", FileNameStatus::Invalid, "Invalid filename"},
      {"dir/a", FileNameStatus::Invalid, "Invalid filename"},
      {".hidden.tax", FileNameStatus::Invalid, "Invalid filename"},
      {"caf\xe9", FileNameStatus::Invalid, "Invalid filename"},
      {"   ", FileNameStatus::Invalid, "Invalid filename"},
  };
  for (const auto& c : cases) {
    // Names are trimmed and upper-cased, and .TAX is added when missing or after a bare trailing
    // dot. Any other last extension, a slash, a star, a leading dot, a byte above 0x7F or a blank
    // name is refused.
    const CompletedFileName r = CompleteReturnFileName(c.typed, d);
    EXPECT_EQ(r.status, c.status) << c.typed;
    EXPECT_EQ(c.status == FileNameStatus::Ok ? r.path : r.message, c.result) << c.typed;
  }
  // In the root folder no second slash is put before the name.
  EXPECT_EQ(CompleteReturnFileName("x", "/").path, "/X.TAX");
}

TEST_F(ReturnFileTest, NormalisingTheResumePoint) {
  struct Case {
    int section, screen, expected;
  };
  const Case cases[] = {
      {0, 0, 7},    {0, 2, 7},    {0, 3, 3},    {0, 5, 5},    {22, 1, 1},   {22, 5, 5},
      {22, 6, 6},   {22, 17, 6},  {22, 18, 18}, {22, 30, 18}, {22, 41, 31}, {22, 51, 42},
      {22, 61, 52}, {22, 71, 62}, {22, 81, 72}, {22, 84, 82}, {22, 87, 85}, {22, 95, 88},
      {22, 98, 96}, {22, 99, 99}, {23, 3, 3},   {23, 4, 3},   {23, 7, 3},   {23, 8, 8},
      {82, 2, 2},   {82, 3, 1},   {82, 5, 1},   {82, 6, 6},   {5, 1, 1},
  };
  for (const auto& c : cases) {
    int section = c.section, screen = c.screen;
    // The section never changes. The screen moves back to the start of its group, e.g. section 22
    // screens 6 to 17 resume at 6 and 30 resumes at 18, while section 0 below 3 goes to 7.
    NormaliseResumePoint(section, screen);
    EXPECT_EQ(section, c.section);
    EXPECT_EQ(screen, c.expected) << c.section << "/" << c.screen;
  }
}

TEST_F(ReturnFileTest, CheckingANewReturnsEntries) {
  struct Case {
    const char* fileName;
    const char* tfn;
    const char* message;
    bool tfnAtFault;
  };
  const Case cases[] = {
      {"", kTfn, "Filename must be entered before continuing", false},
      {"smith", "", "Tax File Number must be entered before continuing", true},
      {"smith", "0", "Tax File Number must be entered before continuing", true},
      {"smith", "000 000 000", "Tax File Number entered is incorrect", true},
      {"smith", "12345678", "Tax File Number entered must be 9 numbers in length", true},
      {"smith", "1234567890", "Tax File Number entered must be 9 numbers in length", true},
      {"smith", "123 456 782", "", false},
  };
  for (const auto& c : cases) {
    // Primed to the opposite value, so each call must set it.
    bool tfnAtFault = !c.tfnAtFault;
    EXPECT_EQ(CheckNewReturnEntries(c.fileName, c.tfn, tfnAtFault), c.message) << c.fileName << "/" << c.tfn;
    // "0" counts as not entered, and nine zeros are refused as incorrect.
    EXPECT_EQ(tfnAtFault, c.tfnAtFault) << c.tfn;
  }
}

TEST_F(ReturnFileTest, NewReturnIsNamedWrittenAndReadBack) {
  test::RecordingOverlay overlay;
  overlay.tags[3] = 40;
  // The overlay is local, so it is detached before the test returns.
  store->SetOverlay(&overlay);
  FillEveryKind();
  SetFieldStr(40, "old", true);
  SetReturnFileName("/somewhere/OLD.TAX");

  Interview().stsReturnPoint = 2601;
  Interview().occupationReturnPoint = 3601;
  // Clears the fields but keeps declared types, drops both detours, the file name and history, and
  // marks the return unchanged.
  StartNewReturn();
  EXPECT_EQ(Interview().stsReturnPoint, -1) << "a detour of the last return leads nowhere in this one";
  EXPECT_EQ(Interview().occupationReturnPoint, -1);
  // The overlay's entry 3 ends empty once the fields are cleared.
  EXPECT_EQ(overlay.shown[3], "");
  EXPECT_EQ(ReturnFileName(), "");
  EXPECT_EQ(ReturnCaption(), "Qelt 2002");
  EXPECT_TRUE(Interview().screenHistory.empty());
  EXPECT_FALSE(ReturnChanged());
  EXPECT_TRUE(FieldChecked(9));
  // StartNewReturn fills field 997 and checks field 9 itself.
  EXPECT_EQ(GetFieldStr(997), "11110047");
  EXPECT_EQ(FieldType(2), kTypeWhole);  // declared types stay
  EXPECT_EQ(GetFieldVal(2), 0.0L);

  const ReturnFileResult created = CreateNewReturnFile(ReturnPath(), "my return", "123 456 782");
  ASSERT_TRUE(created.ok) << created.message;
  EXPECT_TRUE(ReturnLoaded());
  EXPECT_EQ(ReturnFileName(), ReturnPath());
  // The number is stored as typed, spaces included, and the description goes into field 930.
  EXPECT_EQ(GetFieldStr(1), "123 456 782");
  EXPECT_EQ(GetFieldStr(930), "my return");
  EXPECT_EQ(ReturnCaption(), "Qelt 2002 - " + ReturnFileName());
  store->SetOverlay(nullptr);
}

}  // namespace
}  // namespace qelt
