/*
 * Runs a signing. The lodgment text goes into an anonymous memory file, linked into the working
 * folder and checked against the return; then the external signer runs once per key file until one
 * leaves a signed file. This program and the signer exchange the key file, folder and date of
 * birth in the SECURE section of the settings file. The signer reports back through VALID and the
 * serial number, and the password reaches it through a pipe on its standard input. After a
 * signature, the send page is built from the page template: its placeholders are filled and the
 * signed file is inlined, form-encoded. SignReturn clears the signer's settings before and after
 * each attempt, and the other helpers record a lodgment, remember a chosen key file, and find and
 * copy key files into the working folder.
 */
#include "lodge/Signing.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "ProgramVersion.h"
#include "lodge/LodgmentFile.h"
#include "lodge/LodgmentReader.h"
#include "lodge/SettingsFile.h"
#include "platform/ProgramFiles.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/SafeFile.h"
#include "store/Text.h"

extern char** environ;

namespace qelt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExchange = "SECURE";
constexpr const char* kLodgedMarks = "Secure";
// What the program keeps for itself between lodgments.
constexpr const char* kLodging = "Lodging";
constexpr int kHomePostcode = 25;
constexpr int kPostalPostcode = 15;
constexpr int kFormCodeTag = 1300;
// Working files the signer leaves behind; nobody reads them.
constexpr const char* kSignerLeftovers[] = {"keys.db", "pkey.bin", "users.db", "keyusage.txt"};

// The extension test ignores case, so "a.et2" counts as a key file.
bool IsKeyFile(const fs::path& path) { return UpperAscii(path.extension().string()) == ".ET2"; }

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

bool SameContent(const fs::path& a, const fs::path& b) {
  std::string first, second, error;
  return ReadWholeFile(a.string(), first, error) && ReadWholeFile(b.string(), second, error) &&
         first == second;
}

// Copies one key file into `dest`; an existing file of the same name is
// kept when it is the same, and replaced only when `replace` agrees.
bool CopyKeyFile(const fs::path& from, const fs::path& dest,
                 const std::function<bool(const std::string&)>& replace) {
  const fs::path to = dest / from.filename();
  std::error_code ec;
  if (fs::exists(to, ec)) {
    // An identical copy already in place counts as not copied; a different one is replaced only
    // when replace is set and returns true for the file name.
    if (SameContent(from, to)) return false;
    if (!replace || !replace(from.filename().string())) return false;
  }
  std::string content, error;
  if (!ReadWholeFile(from.string(), content, error)) return false;
  SafeWriteOptions options;
  options.ownerOnly = true;
  // True only when a copy was written; the callers count these.
  return WriteFileSafely(to.string(), content, options).ok;
}

SettingsFile LoadSettings() {
  SettingsFile settings(CurrentSigningPlaces().settingsFile);
  settings.Load();
  return settings;
}

// The password is not among what is written: the signer reads it from a
// pipe. "PIC" stays in the section, empty, for callers that look for it.
bool WriteExchange(const std::string& keyFile) {
  SettingsFile settings = LoadSettings();
  const std::string dir = CurrentSigningPlaces().workDir.string();
  settings.Set(kExchange, "PIC", "");
  settings.Set(kExchange, "FILE", keyFile);
  settings.Set(kExchange, "DIR", dir);
  settings.Set(kExchange, "CERTDB", dir);
  // VALID starts at "0"; after the run, SignReturn reads back whatever the signer left in it.
  settings.Set(kExchange, "VALID", "0");
  settings.Set(kExchange, "szKeySerialNo", "");
  settings.Set(kExchange, "DOB", GetFieldStr(fields::kDateOfBirth));
  return settings.Save();
}

enum class RunResult { Ran, Missing };

void CloseQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Starts the signer in the working folder with the taxpayer's names as its
// one parameter, hands it the password through a pipe on its standard
// input, keeps what it says on standard error (`said`) and waits for it,
// however long it takes.
RunResult RunSigner(const std::string& password, std::string& said, std::string& error) {
  const SigningPlaces& places = CurrentSigningPlaces();
  said.clear();
  if (::access(places.signer.c_str(), X_OK) != 0) {
    error = "The signing program " + places.signer.string() +
            " could not be started: " + std::strerror(errno) + ".";
    return RunResult::Missing;
  }
  int in[2] = {-1, -1}, err[2] = {-1, -1};
  // Both pipes are close-on-exec, so the child keeps only the ends duplicated onto its standard
  // input and standard error.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    CloseQuietly(in[0]);
    CloseQuietly(in[1]);
    error = std::string("The signing program could not be started: ") + std::strerror(errno) + ".";
    return RunResult::Missing;
  }
  const std::string program = places.signer.string();
  const std::string names = GetFieldStr(fields::kFirstGivenName) + " " + GetFieldStr(fields::kFamilyName);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child changes into the working folder before exec, so files it makes by relative name land
  // there.
  posix_spawn_file_actions_addchdir_np(&actions, places.workDir.c_str());
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(names.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends at once; otherwise the read on err[0] below would never see
  // end of file.
  CloseQuietly(in[0]);
  CloseQuietly(err[1]);
  if (spawned != 0) {
    CloseQuietly(in[1]);
    CloseQuietly(err[0]);
    error = "The signing program " + program + " could not be started: " + std::strerror(spawned) + ".";
    return RunResult::Missing;
  }
  // A signer that ends without reading must not end this program with SIGPIPE.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  // The password goes as one line ending in a newline; the loop resends the rest after a short
  // write, and a failed write simply stops sending.
  const std::string line = password + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    const ssize_t n = ::write(in[1], line.data() + sent, line.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  // Closing the write end gives the signer end of input after the line.
  CloseQuietly(in[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(err[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // The pipe is drained to end of file so the signer never blocks on a full pipe, but chunks are
    // kept only while said holds fewer than 4096 bytes.
    if (said.size() < 4096) said.append(buffer, static_cast<size_t>(n));
  }
  CloseQuietly(err[0]);
  int status = 0;
  // Waits without a time limit; the exit status is not examined, because results come from the
  // settings file and the signed file.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  return RunResult::Ran;
}

// The plain lodgment file never touches the disk: its text is kept in
// memory and the working folder gets only a link to it, which the signer
// opens as it would open the file. A run that is killed leaves a link to
// nothing behind.
class LodgmentInMemory {
 public:
  LodgmentInMemory() = default;
  LodgmentInMemory(const LodgmentInMemory&) = delete;
  LodgmentInMemory& operator=(const LodgmentInMemory&) = delete;
  // The link is removed before the descriptor is closed, and only when Place made it.
  ~LodgmentInMemory() {
    if (!link_.empty()) RemoveQuietly(link_);
    CloseQuietly(fd_);
  }

  bool Place(const fs::path& link, const std::string& content, std::string& error) {
    // The memory file has no path. The symlink below points at /proc/<pid>/fd/<n>, so the signer
    // can open it by name for as long as this object lives.
    fd_ = ::memfd_create(kLodgmentFileName, MFD_CLOEXEC);
    size_t written = 0;
    while (fd_ >= 0 && written < content.size()) {
      const ssize_t n = ::write(fd_, content.data() + written, content.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    if (fd_ < 0 || written != content.size()) {
      error = std::string("The lodgment file could not be made: ") + std::strerror(errno) + ".";
      return false;
    }
    // Any file or link of that name goes first, since create_symlink does not overwrite.
    RemoveQuietly(link);
    std::error_code ec;
    fs::create_symlink("/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd_), link, ec);
    if (ec) {
      error = "The lodgment file " + link.string() + " could not be made: " + ec.message() + ".";
      return false;
    }
    link_ = link;
    return true;
  }

 private:
  int fd_ = -1;
  fs::path link_;
};

bool SignedFileThere() {
  std::error_code ec;
  const fs::path signedFile = CurrentSigningPlaces().workDir / kSignedFileName;
  // A zero-length file counts as no signature, and so does an error from file_size, which sets ec.
  return fs::is_regular_file(signedFile, ec) && fs::file_size(signedFile, ec) > 0 && !ec;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    at += to.size();
  }
  return text;
}

std::string SendTime() {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // On a 12-hour clock, hour 0 shows as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
  const int hour = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  char out[64];
  std::snprintf(out, sizeof out, "%02d %s %04d %02d:%02d %s", tm.tm_mday, kMonths[tm.tm_mon % 12],
                tm.tm_year + 1900, hour, tm.tm_min, tm.tm_hour < 12 ? "AM" : "PM");
  return out;
}

std::string Trimmed(int tag) { return std::string(TrimText(GetFieldStr(tag))); }

}  // namespace

SigningPlaces DefaultSigningPlaces() {
  SigningPlaces places;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path dataDir =
      data && *data ? fs::path(data) : fs::path(home && *home ? home : ".") / ".local" / "share";
  // The working folder is $XDG_DATA_HOME/qelt/lodge, else ~/.local/share/qelt/lodge, else
  // ./.local/share/qelt/lodge when HOME is unset.
  places.workDir = dataDir / "qelt" / "lodge";
  places.settingsFile = DefaultSettingsPath();
  // The signer is a program of its own in the programs' folder; the page
  // template is data, kept with the program's other data once installed.
  places.signer = RunningProgramDir() / kSignerName;
  places.pageTemplate = CompanionFile(kPageTemplateName, "share/qelt");
  return places;
}

SigningPlaces& CurrentSigningPlaces() {
  // Built once, on first use; the reference it returns is writable, so callers may change the
  // places for all later calls.
  static SigningPlaces places = DefaultSigningPlaces();
  return places;
}

bool PrepareWorkDir(std::string& error) {
  const fs::path& dir = CurrentSigningPlaces().workDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "The folder " + dir.string() + " could not be made: " + ec.message() + ".";
    return false;
  }
  // Access is narrowed to the owner every time, even for a folder that already existed; a failure
  // here is ignored.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  return true;
}

std::vector<std::string> ListKeyFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(CurrentSigningPlaces().workDir, ec))
    if (IsKeyFile(e.path()) && e.is_regular_file(ec)) names.push_back(e.path().filename().string());
  // Sorted by name, so the key files are tried in a fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

SignOutcome SignReturn(const std::string& password, const std::function<void()>& beforePage) {
  SignOutcome outcome;
  const SigningPlaces& places = CurrentSigningPlaces();
  std::string error;
  if (!PrepareWorkDir(error)) return {SignResult::WriteFailed, error};
  // What an earlier run left, had it been killed: the signer's working
  // files and a password or key named in the settings file.
  for (const char* leftover : kSignerLeftovers) RemoveQuietly(places.workDir / leftover);
  ClearSignerSettings();
  // Whatever happens below, the settings name no key, date of birth or
  // serial number afterwards.
  struct ClearAfter {
    // Runs on every return path below, the early error returns included.
    ~ClearAfter() { ClearSignerSettings(); }
  } clearAfter;

  // A signature is never made of a stale file.
  const fs::path lodgment = places.workDir / kLodgmentFileName;
  RemoveQuietly(places.workDir / kSignedFileName);
  RemoveQuietly(lodgment);
  // Checked only after the old files are removed, so a return with another form code leaves no
  // lodgment file at all.
  if (TrimText(GetFieldStr(kFormCodeTag)) != "EI")
    return {SignResult::WriteFailed,
            "The return's form code (field 1300) is not EI; no lodgment file was written"};
  LodgmentInMemory inMemory;
  if (!inMemory.Place(lodgment, LodgmentFileText(), error)) return {SignResult::WriteFailed, error};
  std::string content;
  // Reads back through the link rather than reusing the string, so the check covers the bytes the
  // signer will open.
  if (!ReadWholeFile(lodgment.string(), content, error)) return {SignResult::WriteFailed, error};
  if (std::string difference = LodgmentDifference(content); !difference.empty())
    return {SignResult::LodgmentDiffers, difference};

  if (password.empty()) return {SignResult::NoPassword, kNoPasswordText};
  // The password must be exactly kPasswordLength hex digits in either case; it is upper-cased
  // before it is sent.
  const bool hex = std::all_of(password.begin(), password.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
  if (password.size() != kPasswordLength || !hex) return {SignResult::BadPassword, kBadPasswordText};

  const std::vector<std::string> keyFiles = ListKeyFiles();
  if (keyFiles.empty()) return {SignResult::NoKeyFile, kNoKeyFileText};

  // What the signer said about key files it could not use (a damaged one),
  // told with the final message when none signs.
  std::string notes;
  for (const std::string& keyFile : keyFiles) {
    if (!WriteExchange(keyFile))
      return {SignResult::WriteFailed,
              "The settings file " + places.settingsFile.string() + " could not be written."};
    std::string said;
    const RunResult ran = RunSigner(UpperAscii(password), said, error);
    // A Missing result returns before the counter is raised, so signerRuns counts only runs that
    // started.
    const std::string valid = LoadSettings().Get(kExchange, "VALID", "0");
    if (ran == RunResult::Missing) return {SignResult::SignerMissing, error, outcome.signerRuns};
    ++outcome.signerRuns;
    for (const char* leftover : kSignerLeftovers) RemoveQuietly(places.workDir / leftover);
    // "111" ends the search with DobMismatch, and "112" ends it with the signer's own words; in
    // both cases any signed file is removed. Any other value goes on to look for a signed file.
    if (valid == "111") {
      RemoveQuietly(places.workDir / kSignedFileName);
      return {SignResult::DobMismatch, kDobMismatchText, outcome.signerRuns};
    }
    if (valid == "112") {
      RemoveQuietly(places.workDir / kSignedFileName);
      return {SignResult::SignerReported, said, outcome.signerRuns};
    }
    if (SignedFileThere()) {
      if (beforePage) beforePage();
      if (!BuildSendPage(error)) return {SignResult::PageFailed, error, outcome.signerRuns};
      return {SignResult::Signed, "", outcome.signerRuns};
    }
    // Messages about key files that did not sign are kept, each preceded by two CRs, and appended
    // to the NoMatch text.
    if (!said.empty()) notes += "\r\r" + said;
  }
  return {SignResult::NoMatch, kNoMatchText + notes, outcome.signerRuns};
}

std::string EncodeForPage(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // A space becomes '+', and letters and *-.@_ stay as they are; every other byte, digits
    // included, becomes %XX, so "a 1" gives "a+%31".
    if (c == ' ') {
      out += '+';
    } else if (c == '*' || c == '-' || c == '.' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z')) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string PagePostcode() {
  if (!FieldEmpty(kHomePostcode)) return Trimmed(kHomePostcode);
  if (!FieldEmpty(kPostalPostcode)) return Trimmed(kPostalPostcode);
  // With neither postcode set, the page gets the fixed value "5999".
  return "5999";
}

bool BuildSendPage(std::string& error) {
  const SigningPlaces& places = CurrentSigningPlaces();
  std::string pageTemplate, signedBytes;
  if (!ReadWholeFile(places.pageTemplate.string(), pageTemplate, error)) return false;
  if (pageTemplate.empty()) {
    error = "The page template " + places.pageTemplate.string() + " is empty.";
    return false;
  }
  if (!ReadWholeFile((places.workDir / kSignedFileName).string(), signedBytes, error)) return false;

  // Spaces are dropped, so "123 456 789" becomes "123456789".
  std::string tfn;
  for (char c : GetFieldStr(fields::kTaxFileNumber))
    if (c != ' ') tfn += c;
  // "#1" goes last so that "#10" and "#11" are not taken for it.
  const std::pair<const char*, std::string> values[] = {
      {"#2", SendTime()},
      {"#3", Trimmed(fields::kFamilyName)},
      {"#4", tfn},
      {"#6", Trimmed(fields::kDateOfBirth)},
      {"#7", std::to_string(signedBytes.size())},
      {"#8", std::string(TrimText(LoadSettings().Get(kExchange, "szKeySerialNo")))},
      {"#9", PagePostcode()},
      {"#10", std::string(TrimText(kProgramVersion))},
      {"#11", "SI"},
      {"#1", Trimmed(fields::kFirstGivenName)},
  };
  // Each value is HTML-escaped and then replaces every copy of its placeholder, in the table's
  // order.
  for (const auto& [placeholder, value] : values)
    pageTemplate = ReplaceAll(pageTemplate, placeholder, EscapeHtml(value));

  // The lines follow one another without breaks; the line that holds "#5"
  // is the signed file's place.
  std::string page;
  size_t start = 0;
  while (start < pageTemplate.size()) {
    size_t end = pageTemplate.find('\n', start);
    if (end == std::string::npos) end = pageTemplate.size();
    std::string_view line = std::string_view(pageTemplate).substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The whole line holding #5 is replaced, so any other text on that line is dropped.
    if (line.find("#5") != std::string_view::npos)
      page += EncodeForPage(signedBytes);
    else
      page += line;
  }
  SafeWriteOptions options;
  options.ownerOnly = true;
  // The page is written owner-only through the safe writer; error is set from the result even on
  // success.
  const SafeWriteResult written = WriteFileSafely((places.workDir / kSendPageName).string(), page, options);
  error = written.error;
  return written.ok;
}

std::string SendPageAddress() {
  // Points at the page BuildSendPage writes; the path is used as it stands and is not made
  // absolute here.
  return "file://" + (CurrentSigningPlaces().workDir / kSendPageName).string();
}

bool ClearSignerSettings() {
  SettingsFile settings = LoadSettings();
  // Blanks the password, key file, serial number and date of birth and resets VALID to "0"; the
  // section's other keys are kept.
  for (const char* key : {"PIC", "FILE", "szKeySerialNo", "DOB"}) settings.Set(kExchange, key, "");
  settings.Set(kExchange, "VALID", "0");
  return settings.Save();
}

bool MarkLodged() {
  SettingsFile settings = LoadSettings();
  // The key is "98" followed by the tax file number as stored, and its value is "1".
  settings.Set(kLodgedMarks, "98" + GetFieldStr(fields::kTaxFileNumber), "1");
  return settings.Save();
}

bool RememberKeyFile(const fs::path& chosen) {
  SettingsFile settings = LoadSettings();
  settings.Set(kLodging, "KeyFile", chosen.string());
  return settings.Save();
}

fs::path RememberedKeyFile() { return LoadSettings().Get(kLodging, "KeyFile"); }

int SearchKeyFiles(const fs::path& root, const fs::path& dest,
                   const std::function<bool(const std::string&)>& replace,
                   const std::function<void()>& progress) {
  int copied = 0;
  std::error_code ec;
  // The destination is resolved once, so a folder equivalent to it is never searched.
  const fs::path destination = fs::weakly_canonical(dest, ec);
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  // An error from the iterator ends the search; folders that cannot be read are skipped because of
  // the option.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& e = *it;
    std::error_code statError;
    const fs::file_status status = e.symlink_status(statError);
    // Symlinks are never followed or copied, and an entry whose status cannot be read is skipped.
    if (statError || fs::is_symlink(status)) {
      if (fs::is_symlink(status)) it.disable_recursion_pending();
      continue;
    }
    if (fs::is_directory(status)) {
      // Hidden folders hold caches and settings, often hundreds of thousands
      // of files, and no key file a taxpayer was sent; Locate reaches any
      // other place.
      const std::string name = e.path().filename().string();
      if ((!name.empty() && name.front() == '.') || fs::equivalent(e.path(), destination, statError))
        it.disable_recursion_pending();
      // progress is called once for each folder directly under root, hidden or not.
      if (it.depth() == 0 && progress) progress();
      continue;
    }
    // Counts only key files actually written; files skipped as identical or not replaced do not
    // count.
    if (fs::is_regular_file(status) && IsKeyFile(e.path()) && CopyKeyFile(e.path(), dest, replace)) ++copied;
  }
  return copied;
}

int CopyKeyFilesBeside(const fs::path& chosen, const fs::path& dest,
                       const std::function<bool(const std::string&)>& replace) {
  int copied = 0;
  std::error_code ec;
  // Only the chosen file's own folder is scanned, not its subfolders, and symlinks are skipped.
  for (const fs::directory_entry& e : fs::directory_iterator(chosen.parent_path(), ec))
    if (IsKeyFile(e.path()) && e.is_regular_file(ec) && !e.is_symlink(ec) &&
        CopyKeyFile(e.path(), dest, replace))
      ++copied;
  return copied;
}

}  // namespace qelt
