#pragma once
// Signing the lodgment file and building the page that sends it. The signer
// is a program of its own ("korvath"): the program leaves the key file, the
// working folder and the date of birth in the "SECURE" section of the
// settings file, starts the signer in the working folder with the password
// on a pipe (never in a file) and reads back what it left: a result code
// and, on success, the signed and enveloped "lodge.p7m".
// No message boxes here: callers show the outcome's message.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qelt {

inline constexpr const char* kSignedFileName = "lodge.p7m";
inline constexpr const char* kSendPageName = "SENDTO.HTM";
inline constexpr const char* kPageTemplateName = "SI_SEND.HTM";
inline constexpr const char* kSignerName = "korvath";
inline constexpr int kPasswordLength = 16;

// Where the exchange happens.
struct SigningPlaces {
  // The lodgment file, the key files, lodge.p7m and SENDTO.HTM: a folder of
  // the user's own (owner only), never the program's.
  std::filesystem::path workDir;
  std::filesystem::path settingsFile;  // qelt.ini
  std::filesystem::path signer;        // the signer program
  std::filesystem::path pageTemplate;  // SI_SEND.HTM, installed with the program
};

// The user's data folder ($XDG_DATA_HOME/qelt/lodge, else ~/.local/share/...),
// the settings file of the configuration folder, and the signer and page
// template beside the running program.
SigningPlaces DefaultSigningPlaces();
// What the signing steps use; programs and tests may change it.
SigningPlaces& CurrentSigningPlaces();

// Makes the working folder (owner only). False with a message when it cannot.
bool PrepareWorkDir(std::string& error);
// The key files ("*.et2", any case) of the working folder, by name.
std::vector<std::string> ListKeyFiles();

enum class SignResult {
  Signed,           // lodge.p7m and SENDTO.HTM are in place
  NoPassword,       // nothing typed
  BadPassword,      // not 16 hexadecimal digits
  NoKeyFile,        // no key file in the working folder
  WriteFailed,      // the lodgment file could not be written
  LodgmentDiffers,  // the written file does not say what the return says
  DobMismatch,      // the signer: date of birth not the registered one
  SignerReported,   // the signer told the user itself
  SignerMissing,    // the signer could not be started
  NoMatch,          // no key file opened with the password
  PageFailed,       // the send page could not be built
};

struct SignOutcome {
  SignResult result = SignResult::NoMatch;
  std::string message;  // for the user; empty for Signed and SignerReported
  int signerRuns = 0;
};

// The texts the user is shown.
inline constexpr const char* kNoPasswordText =
    "You have not entered your password. Please enter before proceeding!";
inline constexpr const char* kBadPasswordText = "The password you entered is invalid. Please re-enter.";
inline constexpr const char* kNoKeyFileText = "Digital signature file not found!";
inline constexpr const char* kNoMatchText =
    "No digital signature files that match the password entered were found in the current directory.";
inline constexpr const char* kConnectText =
    "Please establish a connection to the internet now, so that your tax return can be lodged. When you are "
    "connected to the internet press OK to continue.";
inline constexpr const char* kDobMismatchCaption = "Lodgment error - Date of birth mismatch";
inline constexpr const char* kDobMismatchText =
    "The date of birth on this tax return does not match the date of birth given when your digital "
    "signature was obtained.\r\rThe password you enter must belong to the person whose tax return is being "
    "lodged. The registered date of birth is shown on the letter that came with your password.";

// Places the lodgment file afresh in the working folder (the old one and
// any old lodge.p7m deleted first; its text stays in memory and the folder
// holds a link to it while the signer runs), reads it back and compares it
// with the return, then runs the signer with each key file in turn until
// one signs and builds the send page. `beforePage` runs just before the page
// is built (the desktop asks the user to connect). Leftovers of a run that
// was killed are removed first; afterwards the settings file names no key
// file, date of birth or serial number, whatever the outcome.
SignOutcome SignReturn(const std::string& password, const std::function<void()>& beforePage = nullptr);

// Builds SENDTO.HTM from the template and lodge.p7m; false when the
// template is missing or empty or the page cannot be written.
bool BuildSendPage(std::string& error);
// The address of the built page, for the browser.
std::string SendPageAddress();

// How lodge.p7m is embedded in the page: a blank is "+", * - . @ A-Z _ a-z
// stay, every other byte is "%" and two upper-case hexadecimal digits.
std::string EncodeForPage(std::string_view bytes);
// Text made safe to put into HTML.
std::string EscapeHtml(std::string_view text);
// The postcode the page posts: home, else postal, else "5999".
std::string PagePostcode();

// Empties the password, key file, serial number and date of birth, VALID "0".
bool ClearSignerSettings();
// The user confirmed that the office received the return.
bool MarkLodged();

// The key file the user chose on the password screen, remembered in the
// settings file for the next lodgment (empty when none was chosen).
bool RememberKeyFile(const std::filesystem::path& chosen);
std::filesystem::path RememberedKeyFile();

// Copies every key file found below `root` (symbolic links are not followed,
// `dest` itself is skipped) into `dest`. A file of the same name and other
// content is replaced only when `replace` says so. Answers the number copied.
int SearchKeyFiles(const std::filesystem::path& root, const std::filesystem::path& dest,
                   const std::function<bool(const std::string& name)>& replace,
                   const std::function<void()>& progress = nullptr);
// Copies the key files of the folder that holds `chosen`.
int CopyKeyFilesBeside(const std::filesystem::path& chosen, const std::filesystem::path& dest,
                       const std::function<bool(const std::string& name)>& replace);

}  // namespace qelt
