// qelt-cli lodge: the lodgment file of a return that passes validation, the
// messages instead of a file when it does not, and nothing on bad input.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lodge/SettingsFile.h"
#include "lodge/Signing.h"
#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::Quote;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Every lodge and sign test reads this answers file and none writes it, so the tests can share it.
const std::string kAnswers = std::string(QELT_TEST_DATA) + "/lodge/ANSWERS.json";

// Gives each test a fresh temporary folder: Cli runs the program inside it, and Out names the
// lodgment file there, so dir.Names() shows every file a run left behind.
class CliLodgeTest : public ::testing::Test {
 protected:
  // The argument string becomes part of a shell line, so every path in it goes through Quote
  // first.
  test::CliRun Cli(const std::string& args) { return test::RunCli(dir, args); }
  std::string Out() const { return dir.File("QELT2002.VEL"); }

  // Made anew for each test, so files from one test never show up in another test's Names() check.
  TempDir dir;
};

// The --today date is fixed so the lodgment bytes can equal the stored golden file, and a clean
// lodge prints nothing on standard output.
TEST_F(CliLodgeTest, WritesTheGoldenFileForACleanReturn) {
  const test::CliRun run = Cli("lodge " + Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(Out()));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(Out()), ReadBytes(std::string(QELT_TEST_DATA) + "/lodge/QELT2002.VEL"));
}

// The saved return is made by import from the same answers and then opened with a spaced tax file
// number. It must give the same golden bytes, so lodging from a saved return and from JSON give
// the same file.
TEST_F(CliLodgeTest, OpensASavedReturnWithItsTaxFileNumber) {
  const std::string saved = dir.File("R.TAX");
  ASSERT_EQ(Cli("import " + Quote(kAnswers) + " -o " + Quote(saved)).status, 0);
  const test::CliRun run =
      Cli("lodge " + Quote(saved) + " --tfn '123 456 782' --today 01/09/2002 -o " + Quote(Out()));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Out()), ReadBytes(std::string(QELT_TEST_DATA) + "/lodge/QELT2002.VEL"));
}

// A return with only fields 1 and 7 fails validation. Lodge exits with status 1, prints the
// messages that check prints, and leaves the earlier file at the output path byte for byte.
TEST_F(CliLodgeTest, MessagesInsteadOfAFile) {
  const std::string answers = dir.File("answers.json");
  WriteBytes(answers, R"({"fields": {"1": "123456782", "7": "Smith"}})");
  WriteBytes(Out(), "an old lodgment file");
  const test::CliRun run = Cli("lodge " + Quote(answers) + " --today 01/09/2002 -o " + Quote(Out()));
  EXPECT_EQ(run.status, 1);
  // Check runs on the same file and date, and lodge must print exactly what check prints.
  EXPECT_EQ(run.out, Cli("check " + Quote(answers) + " --today 01/09/2002").out);
  EXPECT_NE(run.out.find("\t99"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(Out()), "an old lodgment file");
}

// A return whose work-related expense rows were entered as the interview
// enters them (nothing ticks the schedule by hand) has its schedule checked
// and lodged: the rows make it answered.
TEST_F(CliLodgeTest, WorkExpenseRowsAreCheckedAndLodgedAsTheSchedule) {
  // The scenario is edited as text by string search, not parsed, so each searched text must appear
  // word for word; the ASSERTs guard each find before its position is used.
  std::string scenario =
      ReadBytes(std::string(QELT_TEST_DATA) + "/scenarios/employee-car-and-self-education/ANSWERS.json");
  const std::string ticked = "\"275\": true,";
  ASSERT_NE(scenario.find(ticked), std::string::npos);
  // Removing the tick on field 275 leaves the schedule answered only by its rows.
  scenario.erase(scenario.find(ticked), ticked.size());
  struct Case {
    const char* name;
    const char* from;  // a change to the return, "" for none
    const char* to;
    const char* message;  // what the check says, "" for a clean return
  };
  // The first case makes no change and must lodge; the second changes the clothing row's category
  // and must give only the message.
  const Case cases[] = {
      {"as entered", "", "", ""},
      {"a clothing row of no category", "[\"Uniform\", \"C\"", "[\"Uniform\", \"Z\"",
       "V35    - D3 category must be one of D, L, S, C, N, P or O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string answers = scenario;
    // An empty from string means no edit; *c.from tests its first character.
    if (*c.from) {
      ASSERT_NE(answers.find(c.from), std::string::npos);
      answers.replace(answers.find(c.from), std::string(c.from).size(), c.to);
    }
    const std::string file = dir.File("work.json");
    WriteBytes(file, answers);
    const test::CliRun check = Cli("check " + Quote(file) + " --today 01/09/2002");
    if (*c.message) {
      EXPECT_NE(check.out.find(c.message), std::string::npos) << check.out;
      // rfind at position 0 checks that the check output begins with 3801 and a tab. The failing
      // case then skips the lodge.
      EXPECT_EQ(check.out.rfind("3801\t", 0), 0u) << "on the clothing screen:\n" << check.out;
      continue;
    }
    // A clean case prints nothing containing WRE.
    EXPECT_EQ(check.out.find("WRE"), std::string::npos) << check.out;
    // Removes the file from the previous loop pass, so ReadBytes below can see only what this
    // lodge wrote.
    std::remove(Out().c_str());
    const test::CliRun lodge = Cli("lodge " + Quote(file) + " --today 01/09/2002 -o " + Quote(Out()));
    ASSERT_EQ(lodge.status, 0) << lodge.out << lodge.err;
    const std::string lodged = ReadBytes(Out());
    EXPECT_NE(lodged.find("^XXXW\r\n"), std::string::npos);
    EXPECT_NE(lodged.find("^CEZCorolla\r\n"), std::string::npos) << "the car worksheet in the block";
  }
}

// Each call must end with status 2: no input, an impossible date, a missing input, a five-byte
// file that is not a return, or an output folder that does not exist. The last check shows that
// none of them created a file, because R.TAX is written by the test itself.
TEST_F(CliLodgeTest, BadInputWritesNothing) {
  EXPECT_EQ(Cli("lodge " + Quote(kAnswers)).status, 2);  // no -o
  EXPECT_EQ(Cli("lodge -o " + Quote(Out())).status, 2);
  EXPECT_EQ(Cli("lodge " + Quote(kAnswers) + " --today 31/02/2002 -o " + Quote(Out())).status, 2);
  EXPECT_EQ(Cli("lodge " + Quote(dir.File("missing.json")) + " -o " + Quote(Out())).status, 2);
  WriteBytes(dir.File("R.TAX"), "12345");
  EXPECT_EQ(Cli("lodge " + Quote(dir.File("R.TAX")) + " --tfn 123456782 -o " + Quote(Out())).status, 2);
  EXPECT_EQ(
      Cli("lodge " + Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(dir.File("no/such/dir.VEL"))).status,
      2);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"R.TAX"});
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

// Every key in these tests is made with this password; a case that signs with any other password
// expects a failure.
constexpr const char* kPassword = "0123456789ABCDEF";

// lodge --sign: the same signer exchange as the password screen, with the
// signed file and the send page written beside the lodgment file.
class CliSignTest : public CliLodgeTest {
 protected:
  // Makes a key file by running the external signer with --make-key, a fixed name and this
  // password; only the date of birth and file name vary. EXPECT is used rather than ASSERT, so the
  // path is returned even when the command fails.
  std::string Key(const std::string& dob, const std::string& name = "key.et2") {
    const std::string key = dir.File(name);
    const std::string command = std::string(QELT_SIGNER) + " --make-key " + test::Quote(key) +
                                " --name 'JOHN SMITH' --dob " + dob + " --password " + kPassword;
    EXPECT_EQ(std::system(command.c_str()), 0);
    return key;
  }
  // The password is pasted into the shell line without quoting, so it must hold no shell
  // characters.
  test::CliRun Sign(const std::string& key, const std::string& password) {
    return Cli("lodge " + test::Quote(kAnswers) + " --today 01/09/2002 -o " + test::Quote(Out()) +
               " --sign " + test::Quote(key) + " --password " + password);
  }
  // Path of a file in the receiving service's test data folder, such as its certificate and
  // private key.
  static std::string Service(const char* name) {
    return std::string(QELT_TEST_DATA) + "/lodge/service/" + name;
  }
};

// Decrypts the signed file with the service's key, then reads the inner signed data with
// -noverify, which skips checking the signer's certificate chain. The content must equal the
// lodgment file exactly, and the send page must hold the tax file number.
TEST_F(CliSignTest, TheServiceDeciphersAndVerifiesExactlyTheLodgmentFile) {
  const test::CliRun run = Sign(Key("15/05/1960"), kPassword);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string inner = dir.File("inner.der"), plain = dir.File("plain.vel");
  ASSERT_EQ(std::system(("openssl cms -decrypt -binary -inform DER -in " +
                         test::Quote(dir.File("QELT2002.p7m")) + " -recip " + Service("service.crt") +
                         " -inkey " + Service("service.key") + " -out " + test::Quote(inner))
                            .c_str()),
            0);
  // Standard error is discarded so openssl's verify output does not fill the test log.
  ASSERT_EQ(std::system(("openssl cms -verify -binary -noverify -inform DER -in " + test::Quote(inner) +
                         " -out " + test::Quote(plain) + " 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_EQ(ReadBytes(plain), ReadBytes(Out()));
  const std::string page = ReadBytes(dir.File("QELT2002.HTM"));
  EXPECT_NE(page.find("value=\"123456782\""), std::string::npos) << page;
}

// A wrong password, a too-short password and a key made for another date of birth each give status
// 1 with their message and no signed file. A key file that does not exist is bad input and gives
// status 2.
TEST_F(CliSignTest, APasswordOrDateOfBirthThatDoesNotFitExitsWithTheMessage) {
  struct Case {
    const char* dob;
    const char* password;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"15/05/1960", "FEDCBA9876543210", 1, kNoMatchText},
      {"15/05/1960", "0123", 1, kBadPasswordText},
      {"14/05/1960", kPassword, 1, "does not match the date of birth given"},
  };
  for (const Case& c : cases) {
    const test::CliRun run = Sign(Key(c.dob), c.password);
    EXPECT_EQ(run.status, c.status) << c.dob << " " << c.password;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Nothing removes the signed file between cases, so this also shows that no earlier case left
    // one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("QELT2002.p7m")));
  }
  EXPECT_EQ(Sign(dir.File("missing.et2"), kPassword).status, 2);
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

namespace fs = std::filesystem;

// Where the password comes from, what stays behind, and what a run that is
// stopped half-way leaves.
class CliSignSafety : public CliSignTest {
 protected:
  // The file holds the password and a newline, and serves --password-file, descriptor 3 and
  // standard input alike.
  std::string PasswordFile() {
    const std::string file = dir.File("password");
    WriteBytes(file, std::string(kPassword) + "\n");
    return file;
  }
  // Reads one key from the SECURE section of the default settings file, passing "(none)" to Get as
  // the default.
  static std::string Setting(const std::string& key) {
    SettingsFile settings(DefaultSettingsPath());
    settings.Load();
    return settings.Get("SECURE", key, "(none)");
  }
  // Every regular file below `root`, with its content.
  static std::vector<std::pair<std::string, std::string>> FilesBelow(const std::string& root) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // The error_code forms end the walk on an error instead of throwing; links are skipped, so
    // only files that are really inside the folder are read.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file() && !it->is_symlink())
        files.emplace_back(it->path().string(), ReadBytes(it->path()));
    return files;
  }
  // Lists only the direct entries of root whose names start with qelt-lodge-.
  static std::vector<std::string> RunFolders(const std::string& root) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root))
      if (e.path().filename().string().rfind("qelt-lodge-", 0) == 0) names.push_back(e.path().filename());
    return names;
  }
};

// Each of the four ways to give the password must sign, and only --password on the command line
// prints the warning. After every case the listed SECURE keys must read empty, and the send page
// must carry the build's project version.
TEST_F(CliSignSafety, ThePasswordComesFromADescriptorAFileOrStandardInputAndFromArgumentsOnlyWithAWarning) {
  const std::string key = Key("15/05/1960"), file = PasswordFile();
  struct Case {
    std::string how;
    bool warned;
  };
  const Case cases[] = {
      {"--password-fd 3 3<" + Quote(file), false},
      {"--password-file " + Quote(file), false},
      {"<" + Quote(file), false},
      {"--password " + std::string(kPassword), true},
  };
  for (const Case& c : cases) {
    // Removed first, so the exists check below proves this case wrote the signed file.
    fs::remove(dir.File("QELT2002.p7m"));
    const test::CliRun run = Cli("lodge " + Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(Out()) +
                                 " --sign " + Quote(key) + " " + c.how);
    EXPECT_EQ(run.status, 0) << c.how << ": " << run.err;
    EXPECT_TRUE(fs::exists(dir.File("QELT2002.p7m"))) << c.how;
    EXPECT_EQ(run.err.find("warning: --password shows the password") != std::string::npos, c.warned)
        << c.how << ": " << run.err;
    // Nothing of the signing stays in the settings file.
    for (const char* name : {"PIC", "FILE", "DOB", "szKeySerialNo"})
      EXPECT_EQ(Setting(name), "") << c.how << " " << name;
  }
  // The page read here is the one from the last case.
  const std::string page = ReadBytes(dir.File("QELT2002.HTM"));
  EXPECT_NE(page.find("name=\"version\" value=\"" + std::string(QELT_PROJECT_VERSION) + "\""),
            std::string::npos)
      << page;
}

// A text file in place of a key gives status 1 and one sentence naming the file, with no error:
// lines from the libraries below.
TEST_F(CliSignSafety, ADamagedKeyFileIsOnePlainSentence) {
  WriteBytes(dir.File("key.et2"), "garbage, not a key");
  const test::CliRun run = Sign(dir.File("key.et2"), kPassword);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The digital signature file key.et2 is damaged or is not a digital signature file."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("error:"), std::string::npos) << "no library error lines: " << run.err;
}

TEST_F(CliSignSafety, AStoppedRunLeavesNoPlainLodgmentOrKeyAndTheNextRunRemovesWhatItLeft) {
  const std::string key = Key("15/05/1960"), file = PasswordFile();
  const std::string keyBytes = ReadBytes(key);
  // The program beside a stand-in signer that waits to be stopped.
  const std::string bin = dir.File("bin"), tmp = dir.File("tmp");
  fs::create_directories(bin);
  fs::create_directories(tmp);
  fs::copy_file(QELT_CLI, bin + "/qelt-cli");
  struct Case {
    const char* signal;
    bool folderGoesAtOnce;  // a signal the program can act on
  };
  // TERM and INT can be caught, so the run folder must be gone when the program exits. KILL cannot
  // be caught, so the folder stays until the next run removes it.
  const Case cases[] = {{"TERM", true}, {"INT", true}, {"KILL", false}};
  for (const Case& c : cases) {
    // Written again on each pass because the end of the loop replaces it with a script that exits
    // at once. It records its pid and then uses exec to become the sleep, so the recorded pid is
    // the one that sleeps.
    WriteBytes(bin + "/korvath",
               "#!/bin/sh\necho $$ > " + Quote(dir.File("signer.pid")) + "\nexec sleep 30\n");
    fs::permissions(bin + "/korvath", fs::perms::owner_all);
    fs::remove(dir.File("signer.pid"));
    // Runs in the background and writes the shell's pid to cli.pid, so std::system returns at
    // once.
    const std::string start = "TMPDIR=" + Quote(tmp) + " " + Quote(bin + "/qelt-cli") + " lodge " +
                              Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(Out()) + " --sign " +
                              Quote(key) + " --password-file " + Quote(file) +
                              " >/dev/null 2>&1 & echo $! > " + Quote(dir.File("cli.pid"));
    ASSERT_EQ(std::system(start.c_str()), 0);
    // Waits up to 200 × 50 ms = 10 seconds for signer.pid to hold a whole line, which shows the
    // program has reached the signer.
    const auto started = [&] { return ReadBytes(dir.File("signer.pid")).find('\n') != std::string::npos; };
    for (int i = 0; i < 200 && !started(); ++i) ::usleep(50 * 1000);
    ASSERT_TRUE(started()) << "the signer was started";
    // Keeps the text up to the first line break, so "4321\n" gives "4321".
    const auto pid = [](std::string text) { return text.substr(0, text.find_first_of("\r\n")); };
    const std::string cliPid = pid(ReadBytes(dir.File("cli.pid"))),
                      signerPid = pid(ReadBytes(dir.File("signer.pid")));
    // The signer is killed too, so its sleep does not outlive the test.
    std::system(("kill -" + std::string(c.signal) + " " + cliPid + "; kill -KILL " + signerPid).c_str());
    // Polls up to 100 × 20 ms = 2 seconds until kill -0 fails, so the checks below see only what
    // the stopped program left.
    for (int i = 0; i < 100 && std::system(("kill -0 " + cliPid + " 2>/dev/null").c_str()) == 0; ++i)
      ::usleep(20 * 1000);

    // No file under tmp may equal the key's bytes or contain the lodgment text.
    for (const auto& [path, content] : FilesBelow(tmp)) {
      EXPECT_NE(content, keyBytes) << c.signal << ": a copy of the key stays in " << path;
      EXPECT_EQ(content.find("^ABFSmith"), std::string::npos)
          << c.signal << ": the lodgment stays in " << path;
    }
    EXPECT_EQ(RunFolders(tmp).empty(), c.folderGoesAtOnce) << c.signal;

    // The next run finds the folder unlocked and removes it.
    WriteBytes(bin + "/korvath", "#!/bin/sh\nexit 0\n");
    // The exit status is ignored; the only check is that this run empties tmp of run folders.
    const std::string again = "TMPDIR=" + Quote(tmp) + " " + Quote(bin + "/qelt-cli") + " lodge " +
                              Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(Out()) + " --sign " +
                              Quote(key) + " --password-file " + Quote(file) + " >/dev/null 2>&1";
    std::system(again.c_str());
    EXPECT_EQ(RunFolders(tmp), std::vector<std::string>{}) << c.signal;
  }
}

}  // namespace
}  // namespace qelt
