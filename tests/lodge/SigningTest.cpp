// The signer exchange with the real signer (and a few small stand-in
// signers for the answers it can give), the page that sends the return,
// the settings left behind and the key-file search.

#include "lodge/Signing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/CheckFixture.h"
#include "lodge/LodgmentFile.h"
#include "lodge/LodgmentReader.h"
#include "lodge/SettingsFile.h"
#include "store/FieldStore.h"
#include "store/SafeFile.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

namespace fs = std::filesystem;

// The signer takes exactly 16 hex digits: the cases below refuse 15 characters and a 'G', while
// the same digits typed in lower case still open a key made with this password.
constexpr const char* kPassword = "0123456789ABCDEF";
constexpr const char* kOtherPassword = "FEDCBA9876543210";
constexpr const char* kDob = "15/05/1960";  // the clean return's

// The error text is dropped, so each check compares the content alone.
std::string Slurp(const fs::path& path) {
  std::string content, error;
  ReadWholeFile(path.string(), content, error);
  return content;
}

// Each test points the signing places into a fresh temporary folder and fills in a clean return.
// SetUp saves the process-wide places and XDG_CONFIG_HOME, and TearDown puts them back, so one
// test's signer, template or settings path never reaches the next.
class Signing : public test::CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    saved_ = CurrentSigningPlaces();
    // getenv gives null when the variable is unset, which is kept here as an empty string.
    previousConfig_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    // The signer finds qelt.ini as the program does.
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    // The send-page test decrypts the signed file with this certificate as recipient and the
    // matching service.key, so the signing code is pointed at it through the environment.
    setenv("QELT_SERVICE_CERT", ServiceFile("service.crt").c_str(), 1);
    // The fields go in this order: working folder, settings file, signer, page template. The
    // script signers read the settings at $XDG_CONFIG_HOME/qelt.ini and find there what SignReturn
    // wrote, so DefaultSettingsPath() is called only after the setenv above.
    CurrentSigningPlaces() = {dir.Path() / fs::path("work"), DefaultSettingsPath(), QELT_SIGNER,
                              dir.Path() / fs::path("SI_SEND.HTM")};
    // In the send-page test the placeholders come out as family name, given name, 123456782, date
    // of birth, postcode, program version, SI, then the signed file's size and serial. #5 takes
    // the encoded signed file, and the newlines around it are dropped, so it lands inside
    // value="...".
    std::ofstream(CurrentSigningPlaces().pageTemplate)
        << "<p>#3 #1 #4 #6 #9 #10 #11 size #7 serial #8</p>\n<input value=\"\n#5\n\">\n";
    FillCleanReturn();
    SetFieldStr(1300, "EI");
  }
  void TearDown() override {
    CurrentSigningPlaces() = saved_;
    setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
    CheckTest::TearDown();
  }

  static std::string ServiceFile(const char* name) {
    return std::string(QELT_SOURCE_DIR) + "/tests/data/lodge/service/" + name;
  }
  // The folder where key files are searched, the signer runs and the signed file, lodgment link
  // and page are written.
  fs::path Work() const { return CurrentSigningPlaces().workDir; }
  // A key file in the working folder, made by the signer's own command;
  // `more` adds options (names, dates) to that command.
  void MakeKey(const std::string& file, const std::string& password, const std::string& dob = kDob,
               const std::string& more = "--name 'John Smith'") {
    // The password reaches --make-key through a file rather than on the command line.
    fs::create_directories(Work());
    const fs::path passwordFile = dir.Path() / fs::path("password");
    std::ofstream(passwordFile) << password << "\n";
    const std::string command = std::string(QELT_SIGNER) + " --make-key '" + (Work() / file).string() +
                                "' --dob " + dob + " --password-file '" + passwordFile.string() + "' " + more;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // A stand-in signer: a shell script run in place of the real one.
  void StandInSigner(const std::string& body) {
    // The script is written into the temporary folder, made executable for its owner and set as
    // the signer. SignReturn runs it in the working folder, as the ../seen.* paths used by its
    // scripts show.
    const fs::path script = dir.Path() / fs::path("signer.sh");
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(script, fs::perms::owner_all);
    CurrentSigningPlaces().signer = script;
  }
  // "(none)" as the default tells a missing key from an empty one, so every check that expects ""
  // demands the key be present and blank.
  std::string Setting(const std::string& key, const std::string& section = "SECURE") {
    SettingsFile settings(CurrentSigningPlaces().settingsFile);
    settings.Load();
    return settings.Get(section, key, "(none)");
  }
  bool SignedFileExists() const { return fs::exists(Work() / kSignedFileName); }

  test::TempDir dir;

 private:
  SigningPlaces saved_;
  std::string previousConfig_;
};

// A key file exists so that only the password can be the reason for refusal, and none of the three
// cases reaches a signer run.
TEST_F(Signing, PasswordsThatCannotBeOneAreRefusedBeforeAnySignerRuns) {
  MakeKey("a.et2", kPassword);
  struct Case {
    const char* password;
    SignResult result;
    const char* message;
  };
  const Case cases[] = {
      {"", SignResult::NoPassword, kNoPasswordText},
      {"0123456789ABCDE", SignResult::BadPassword, kBadPasswordText},  // 15 characters
      {"0123456789ABCDEG", SignResult::BadPassword, kBadPasswordText},
  };
  for (const Case& c : cases) {
    const SignOutcome outcome = SignReturn(c.password);
    EXPECT_EQ(outcome.result, c.result) << c.password;
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.signerRuns, 0);
  }
}

// With no .et2 file in the working folder, nothing is signed.
TEST_F(Signing, NoKeyFileIsSaidAsSuch) {
  const SignOutcome outcome = SignReturn(kPassword);
  EXPECT_EQ(outcome.result, SignResult::NoKeyFile);
  EXPECT_EQ(outcome.message, kNoKeyFileText);
}

TEST_F(Signing, TheSecondKeyFileSignsWhenOnlyItFitsAndTheServiceGetsBackTheLodgmentFile) {
  // a.et2 refuses this password and b.et2 takes it, so there are two runs: the search goes on past
  // a key whose password differs.
  MakeKey("a.et2", kOtherPassword);
  MakeKey("b.et2", kPassword);
  const SignOutcome outcome = SignReturn("0123456789abcdef");  // typed in lower case
  ASSERT_EQ(outcome.result, SignResult::Signed) << outcome.message;
  EXPECT_EQ(outcome.signerRuns, 2);
  EXPECT_EQ(Setting("PIC"), "") << "the password does not stay behind";
  EXPECT_EQ(Setting("szKeySerialNo"), "") << "the page has it; the settings keep it no longer";

  // What the service does with it: decipher, verify, and find the lodgment file.
  const fs::path inner = dir.Path() / fs::path("signed.der"), plain = dir.Path() / fs::path("plain.vel");
  // The signed file is decrypted with the service's key, then its CMS signature is checked without
  // checking the signer's certificate chain (-noverify), which leaves the lodgment text to
  // compare.
  const std::string decrypt = "openssl cms -decrypt -binary -inform DER -in '" +
                              (Work() / kSignedFileName).string() + "' -recip " + ServiceFile("service.crt") +
                              " -inkey " + ServiceFile("service.key") + " -out '" + inner.string() + "'";
  ASSERT_EQ(std::system(decrypt.c_str()), 0);
  const std::string verify = "openssl cms -verify -binary -noverify -inform DER -in '" + inner.string() +
                             "' -out '" + plain.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(verify.c_str()), 0);
  EXPECT_EQ(Slurp(plain), LodgmentFileText());
  // symlink_status looks at the entry itself, so a lodgment link left dangling would still count
  // as present.
  std::error_code ec;
  EXPECT_FALSE(fs::exists(fs::symlink_status(Work() / kLodgmentFileName, ec)))
      << "the plain lodgment file does not stay behind";

  // The template's line breaks are gone, which is why the encoded file is sought right after
  // value=\" below.
  const std::string page = Slurp(Work() / kSendPageName);
  EXPECT_EQ(page.find('\n'), std::string::npos) << "the lines follow one another";
  EXPECT_NE(
      page.find("<p>Smith John 123456782 15/05/1960 2042 " + std::string(QELT_PROJECT_VERSION) + " SI "),
      std::string::npos)
      << "the page carries the program's version: " << page;
  // The page's size is the signed file's byte count, and the serial is cut out from after " serial
  // " up to "</p>".
  const std::string sizeAndSerial =
      " SI size " + std::to_string(fs::file_size(Work() / kSignedFileName)) + " serial ";
  const size_t serialAt = page.find(sizeAndSerial);
  ASSERT_NE(serialAt, std::string::npos) << page;
  const std::string serial =
      page.substr(serialAt + sizeAndSerial.size(), page.find("</p>") - serialAt - sizeAndSerial.size());
  EXPECT_FALSE(serial.empty());
  EXPECT_EQ(serial.find_first_not_of("0123456789ABCDEF"), std::string::npos) << serial;
  EXPECT_NE(page.find("value=\"" + EncodeForPage(Slurp(Work() / kSignedFileName)) + "\">"),
            std::string::npos);
  EXPECT_EQ(SendPageAddress(), "file://" + (Work() / kSendPageName).string());
}

TEST_F(Signing, ADateOfBirthThatIsNotTheRegisteredOneStopsAtOnce) {
  // a.et2 has a date of birth one day off the return's and is tried first. One run and DobMismatch
  // show the search stops there and never reaches b.et2, which would sign.
  MakeKey("a.et2", kPassword, "16/05/1960");
  MakeKey("b.et2", kPassword);
  const SignOutcome outcome = SignReturn(kPassword);
  EXPECT_EQ(outcome.result, SignResult::DobMismatch);
  EXPECT_EQ(outcome.signerRuns, 1);
  EXPECT_FALSE(SignedFileExists());
  EXPECT_EQ(Setting("PIC"), "");
}

TEST_F(Signing, WhatTheSignerLeavesDecidesTheOutcome) {
  MakeKey("a.et2", kPassword);
  MakeKey("b.et2", kPassword);
  struct Case {
    const char* signer;
    SignResult result;
    int runs;
  };
  // The script signers run once per key until one gives a result. An empty lodge.p7m counts as no
  // result, so both keys are tried. The sed matches only a VALID=0 line, so the settings hold
  // VALID=0 when the signer starts, and 112 there is read back as the signer's report. Any bytes
  // in lodge.p7m count as a signature.
  const Case cases[] = {
      {": > lodge.p7m", SignResult::NoMatch, 2},  // 0 bytes is no result: every key file is tried
      {"sed -i 's/^VALID=0$/VALID=112/' \"$XDG_CONFIG_HOME/qelt.ini\"", SignResult::SignerReported, 1},
      {"echo x > lodge.p7m; touch keys.db users.db", SignResult::Signed, 1},
  };
  for (const Case& c : cases) {
    StandInSigner(c.signer);
    const SignOutcome outcome = SignReturn(kPassword);
    EXPECT_EQ(outcome.result, c.result) << c.signer;
    EXPECT_EQ(outcome.signerRuns, c.runs) << c.signer;
    // keys.db and users.db are removed after every outcome, including the run that created them.
    EXPECT_FALSE(fs::exists(Work() / "keys.db") || fs::exists(Work() / "users.db")) << "leftovers removed";
  }
}

TEST_F(Signing, AMissingSignerIsReportedAsMissing) {
  MakeKey("a.et2", kPassword);
  CurrentSigningPlaces().signer = dir.Path() / fs::path("no-such-signer");
  const SignOutcome outcome = SignReturn(kPassword);
  EXPECT_EQ(outcome.result, SignResult::SignerMissing);
  EXPECT_NE(outcome.message.find("could not be started"), std::string::npos) << outcome.message;
  EXPECT_EQ(Setting("PIC"), "");
}

TEST_F(Signing, AStaleSignedFileIsNeverTakenForANewSignature) {
  MakeKey("a.et2", kPassword);
  // A signed file from before the run has to be removed first: the script signer writes nothing,
  // so only this leftover could have turned the outcome into Signed.
  std::ofstream(Work() / kSignedFileName) << "stale";
  StandInSigner("true");
  EXPECT_EQ(SignReturn(kPassword).result, SignResult::NoMatch);
  EXPECT_FALSE(SignedFileExists());
}

TEST_F(Signing, TheSignerSignsOnlyForTheTaxpayerOnTheReturnAndOnlyWhileTheKeyIsValid) {
  struct Case {
    const char* key;  // what --make-key is told besides the date of birth
    SignResult result;
    std::vector<std::string> said;  // what the refusal names
  };
  // Each case starts from an empty working folder, so a.et2 is the only key. Names match without
  // regard to case, and the first given name is enough ("JOHN ANDREW" against John). Another given
  // or family name is refused, naming both the key's holder and the return's taxpayer, and so is a
  // key outside its dates, naming the range.
  const Case cases[] = {
      {"--name 'John Smith'", SignResult::Signed, {}},
      {"--given 'JOHN ANDREW' --family SMITH", SignResult::Signed, {}},  // more given names, other case
      {"--name 'Mary Jones'", SignResult::SignerReported, {"issued to MARY JONES", "John Smith"}},
      {"--given Jane --family Smith", SignResult::SignerReported, {"issued to Jane Smith"}},
      {"--given John --family Smithers", SignResult::SignerReported, {"issued to John Smithers"}},
      {"--name 'John Smith' --valid-from 01/07/1999 --valid-until 30/06/2001",
       SignResult::SignerReported,
       {"expired on 30/06/2001", "valid from 01/07/1999 to 30/06/2001"}},
      {"--name 'John Smith' --valid-from 01/01/2090 --valid-until 01/01/2095",
       SignResult::SignerReported,
       {"not valid yet", "valid from 01/01/2090 to 01/01/2095"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(Work());
    MakeKey("a.et2", kPassword, kDob, c.key);
    const SignOutcome outcome = SignReturn(kPassword);
    EXPECT_EQ(outcome.result, c.result) << c.key << ": " << outcome.message;
    EXPECT_EQ(outcome.signerRuns, 1) << c.key;
    for (const std::string& part : c.said)
      EXPECT_NE(outcome.message.find(part), std::string::npos) << c.key << ": " << outcome.message;
    // A signed file and a send page are left only when signing succeeded.
    EXPECT_EQ(SignedFileExists(), c.result == SignResult::Signed) << c.key;
    EXPECT_EQ(fs::exists(Work() / kSendPageName), c.result == SignResult::Signed) << c.key;
  }
}

TEST_F(Signing, ThePasswordReachesTheSignerThroughAPipeAndTheLodgmentFileOnlyAsALinkToMemory) {
  MakeKey("a.et2", kPassword);
  // The stand-in keeps what it was given: the settings file as it found it,
  // the password on its standard input, and what kind of file the lodgment
  // file was and what it held.
  StandInSigner(
      "cp \"$XDG_CONFIG_HOME/qelt.ini\" ../seen.ini; read pw; echo \"$pw\" > ../seen.pw;"
      " stat -c %F QELT2002.VEL > ../seen.kind; cat QELT2002.VEL > ../seen.vel");
  // A PIC left in the settings by an earlier run has to be gone by the time the signer copies the
  // file.
  SettingsFile settings(CurrentSigningPlaces().settingsFile);
  settings.Set("SECURE", "PIC", "LEFTBYAKILLEDRUN");  // an older run's leftover
  ASSERT_TRUE(settings.Save());
  // The outcome is ignored: only what the script saw matters here.
  SignReturn("0123456789abcdef");
  const std::string seen = Slurp(dir.Path() / fs::path("seen.ini"));
  // While the signer runs, the settings name the key being tried, but never the password, which
  // arrives only on standard input.
  ASSERT_NE(seen.find("FILE=a.et2"), std::string::npos) << seen;
  EXPECT_EQ(seen.find(kPassword), std::string::npos)
      << "the password is never in the settings file: " << seen;
  EXPECT_EQ(seen.find("LEFTBYAKILLEDRUN"), std::string::npos) << seen;
  EXPECT_EQ(Slurp(dir.Path() / fs::path("seen.pw")), std::string(kPassword) + "\n");
  // %F reports the entry's type: the lodgment text is reached through a symbolic link, and reading
  // through it still yields the full text.
  EXPECT_EQ(Slurp(dir.Path() / fs::path("seen.kind")), "symbolic link\n");
  EXPECT_EQ(Slurp(dir.Path() / fs::path("seen.vel")), LodgmentFileText());
  std::error_code ec;
  EXPECT_FALSE(fs::exists(fs::symlink_status(Work() / kLodgmentFileName, ec)));
}

TEST_F(Signing, AfterAnyOutcomeTheSettingsNameNoKeyDateOfBirthOrSerial) {
  struct Case {
    const char* dob;
    SignResult result;
  };
  // One success and one date-of-birth refusal, and each must leave PIC, FILE, DOB and
  // szKeySerialNo present and empty.
  const Case cases[] = {{kDob, SignResult::Signed}, {"16/05/1960", SignResult::DobMismatch}};
  for (const Case& c : cases) {
    fs::remove_all(Work());
    MakeKey("a.et2", kPassword, c.dob);
    EXPECT_EQ(SignReturn(kPassword).result, c.result) << c.dob;
    for (const char* key : {"PIC", "FILE", "DOB", "szKeySerialNo"})
      EXPECT_EQ(Setting(key), "") << c.dob << " " << key;
  }
}

TEST_F(Signing, ADamagedKeyFileIsOnePlainSentenceAndTheOtherKeysAreStillTried) {
  fs::create_directories(Work());
  // The signer still runs on this non-key and then on b.et2. The message is kNoMatchText plus two
  // carriage returns and one sentence for the damaged file, with nothing said for b.et2.
  std::ofstream(Work() / "a.et2") << "this is not a key file";
  MakeKey("b.et2", kOtherPassword);
  const SignOutcome outcome = SignReturn(kPassword);
  EXPECT_EQ(outcome.result, SignResult::NoMatch);
  EXPECT_EQ(outcome.signerRuns, 2);
  EXPECT_EQ(outcome.message, std::string(kNoMatchText) +
                                 "\r\rThe digital signature file a.et2 is damaged or is not a digital "
                                 "signature file.")
      << "no library error lines, and nothing said of b.et2, whose password simply is another";
}

TEST_F(Signing, PageEncodingKeepsOnlyTheSafeCharacters) {
  // Letters and *-.@_ stay as they are, a space becomes +, and everything else becomes %XX: "A1 b"
  // gives A, %31, +, b, and %, + and the bytes 0x00 and 0xFF give %25, %2B, %00 and %FF.
  EXPECT_EQ(EncodeForPage("A1 b"), "A%31+b");
  EXPECT_EQ(EncodeForPage(std::string("*-.@_Zz\x00\xFF%+", 11)), "*-.@_Zz%00%FF%25%2B");
  EXPECT_EQ(EscapeHtml("O'Neil & <Co> \"x\""), "O&#39;Neil &amp; &lt;Co&gt; &quot;x&quot;");
}

TEST_F(Signing, ThePagePostsTheHomePostcodeElseThePostalElse5999) {
  struct Case {
    const char* home;
    const char* postal;
    const char* posted;
  };
  // Field 25 wins when it is set, field 15 comes next, and 5999 is posted when both are clear.
  const Case cases[] = {{"3000", "2042", "3000"}, {"", "2042", "2042"}, {"", "", "5999"}};
  for (const Case& c : cases) {
    // Both fields are cleared each time, so no case's value carries into the next.
    ClearField(25);
    ClearField(15);
    if (*c.home) SetFieldStr(25, c.home);
    if (*c.postal) SetFieldStr(15, c.postal);
    EXPECT_EQ(PagePostcode(), c.posted) << c.home << "|" << c.postal;
  }
}

TEST_F(Signing, TheValuesPutIntoThePageAreEscaped) {
  // Field 7 gives the page's first value, so its markup has to come out escaped. The signed file
  // is written by hand because BuildSendPage reads it from the working folder.
  SetFieldStr(7, "Smith<script>");
  fs::create_directories(Work());
  std::ofstream(Work() / kSignedFileName) << "A1 b";
  std::string error;
  ASSERT_TRUE(BuildSendPage(error)) << error;
  const std::string page = Slurp(Work() / kSendPageName);
  EXPECT_NE(page.find("Smith&lt;script&gt; John"), std::string::npos) << page;
  EXPECT_NE(page.find("value=\"A%31+b\">"), std::string::npos) << page;
}

TEST_F(Signing, ATemplateThatIsMissingOrEmptyBuildsNoPage) {
  fs::create_directories(Work());
  std::ofstream(Work() / kSignedFileName) << "x";
  std::string error;
  // An empty template fails first, then a missing one, and the error text is checked only after
  // the second.
  std::ofstream(CurrentSigningPlaces().pageTemplate, std::ios::trunc).close();
  EXPECT_FALSE(BuildSendPage(error));
  fs::remove(CurrentSigningPlaces().pageTemplate);
  EXPECT_FALSE(BuildSendPage(error));
  EXPECT_FALSE(error.empty());
}

TEST_F(Signing, ALodgmentFileThatDiffersFromTheReturnIsNamed) {
  // The exact text names no difference. Replacing the 9 characters of ^ABFSmith with ^ABFSmyth
  // makes the difference name ABF and field 7, and a file cut to 40 characters is named as
  // differing too.
  std::string text = LodgmentFileText();
  EXPECT_EQ(LodgmentDifference(text), "");
  const size_t at = text.find("^ABFSmith");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 9, "^ABFSmyth");
  EXPECT_NE(LodgmentDifference(text).find("at ABF (field 7)"), std::string::npos) << LodgmentDifference(text);
  EXPECT_NE(LodgmentDifference(LodgmentFileText().substr(0, 40)), "") << "a file cut short";
}

TEST_F(Signing, SettingsAreClearedAndTheLodgmentMarked) {
  // PIC, FILE and VALID are set in SECURE, plus a key in another section that has to survive the
  // clearing.
  SettingsFile settings(CurrentSigningPlaces().settingsFile);
  settings.Set("SECURE", "PIC", kPassword);
  settings.Set("SECURE", "FILE", "a.et2");
  settings.Set("SECURE", "VALID", "111");
  settings.Set("Other", "Kept", "yes");
  ASSERT_TRUE(settings.Save());
  ASSERT_TRUE(ClearSignerSettings());
  ASSERT_TRUE(MarkLodged());
  for (const char* key : {"PIC", "FILE", "szKeySerialNo", "DOB"}) EXPECT_EQ(Setting(key), "") << key;
  EXPECT_EQ(Setting("VALID"), "0");
  EXPECT_EQ(Setting("Kept", "Other"), "yes");
  // MarkLodged's mark is read under this key in the section spelled Secure.
  EXPECT_EQ(Setting("98123456782", "Secure"), "1");
  // After the saves, the settings file is readable and writable by its owner alone.
  EXPECT_EQ(fs::status(CurrentSigningPlaces().settingsFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Signing, TheKeySearchFollowsNoLinksSkipsItsDestinationAndHiddenFoldersAndAsksBeforeReplacing) {
  // The tree searched is home, with the destination inside it under .local and a folder outside it
  // reached only through links.
  const fs::path root = dir.Path() / fs::path("home"), outside = dir.Path() / fs::path("outside");
  const fs::path dest = root / ".local" / "qelt";
  for (const fs::path& p : {root / "docs" / "keys", root / ".cache" / "old", outside, dest})
    fs::create_directories(p);
  // mine.ET2 is the one file to copy, and its extension is in upper case. cached.et2 sits in a
  // hidden folder, same.et2 already sits in dest with the same content, clash.et2 differs from
  // dest's copy, and linked.et2 is reached only through a folder link and a file link.
  std::ofstream(root / "docs" / "keys" / "mine.ET2") << "found";
  std::ofstream(root / ".cache" / "old" / "cached.et2") << "cached";
  std::ofstream(root / "docs" / "same.et2") << "same";
  std::ofstream(dest / "same.et2") << "same";
  std::ofstream(root / "docs" / "clash.et2") << "new";
  std::ofstream(dest / "clash.et2") << "old";
  std::ofstream(outside / "linked.et2") << "linked";
  fs::create_directory_symlink(outside, root / "link");
  fs::create_symlink(outside / "linked.et2", root / "direct.et2");

  std::vector<std::string> asked;
  const int copied = SearchKeyFiles(root, dest, [&](const std::string& name) {
    asked.push_back(name);
    return false;
  });
  // Only mine.ET2 is copied. The identical same.et2 is neither asked about nor counted, and
  // clash.et2 is asked about once and kept because the callback answers false.
  EXPECT_EQ(copied, 1);
  EXPECT_EQ(Slurp(dest / "mine.ET2"), "found");
  EXPECT_EQ(asked, std::vector<std::string>{"clash.et2"});
  EXPECT_EQ(Slurp(dest / "clash.et2"), "old");
  EXPECT_FALSE(fs::exists(dest / "linked.et2"));
  EXPECT_FALSE(fs::exists(dest / "direct.et2"));
  EXPECT_FALSE(fs::exists(dest / "cached.et2")) << "hidden folders are not searched";

  // With a callback that answers true, the clash is replaced and counted.
  EXPECT_EQ(CopyKeyFilesBeside(root / "docs" / "clash.et2", dest, [](const std::string&) { return true; }),
            1);
  EXPECT_EQ(Slurp(dest / "clash.et2"), "new");
}

}  // namespace
}  // namespace qelt
