/*
 * Loads the two calculation libraries by kind from one folder, keeps each loaded one in a map
 * until it is unloaded or the object goes, and calls their exported entry points, looked up by
 * name. Load must succeed first: for a kind not in the map, Resolve finds nothing, so the other
 * calls give -1, nullopt, false or an error. Run hands each library the host structure, whose
 * callback turns the library's finishing message into a posted request.
 */
#include "interview/QtExternalLibraries.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <string>

#include "interview/LibraryFile.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"

namespace qelt {

namespace {

// A length byte and at most 255 characters.
std::string Prefixed(const std::string& text) {
  // The length fits one byte, so longer text is cut: a 300-character name goes as length 255
  // followed by its first 255 characters.
  const std::string kept = text.substr(0, 255);
  return std::string(1, static_cast<char>(kept.size())) + kept;
}

}  // namespace

QtExternalLibraries::QtExternalLibraries(QString directory) : directory_(std::move(directory)) {}

QtExternalLibraries::~QtExternalLibraries() {
  // Each library still held is unloaded before the map frees it.
  for (auto& [kind, library] : loaded_) library->unload();
}

QString QtExternalLibraries::BaseName(LibraryKind kind) {
  return kind == LibraryKind::CapitalGains ? QStringLiteral("capgain") : QStringLiteral("famben");
}

bool QtExternalLibraries::Load(LibraryKind kind) {
  if (kind == LibraryKind::None) return false;
  // A kind already in the map is not loaded again.
  if (loaded_.count(kind)) return true;
#ifdef __linux__
  // The very file that was looked over is the one loaded, by its full name.
  const QString file =
      QDir(directory_).filePath(QStringLiteral("lib") + BaseName(kind) + QStringLiteral(".so"));
  // An empty fault means the file passed the check.
  const std::string fault = LibraryFileFault(QFile::encodeName(file).toStdString());
  if (!fault.empty()) {
    // Missing and damaged both show the missing-library screen; the reason
    // goes to the log for whoever looks after the installation.
    std::fprintf(stderr, "%s\n", fault.c_str());
    return false;
  }
  auto library = std::make_unique<QLibrary>(file);
#else
  // QLibrary is given the bare base name here and tries the platform's own prefix and suffix
  // itself.
  auto library = std::make_unique<QLibrary>(QDir(directory_).filePath(BaseName(kind)));
#endif
  if (!library->load()) return false;
  // Kept only after a successful load, so a failed kind stays absent and a later Load tries again.
  loaded_[kind] = std::move(library);
  return true;
}

QFunctionPointer QtExternalLibraries::Resolve(LibraryKind kind, const char* name) {
  auto it = loaded_.find(kind);
  return it == loaded_.end() ? nullptr : it->second->resolve(name);
}

int QtExternalLibraries::CheckVersion(LibraryKind kind) {
  auto check = reinterpret_cast<CheckVersionProc>(Resolve(kind, "CheckVersion"));
  // A library that cannot say its version is not one this program can use.
  return check ? check(1) : -1;
}

bool QtExternalLibraries::Run(LibraryKind kind, const LibraryRun& run, std::string& error) {
  const char* name = kind == LibraryKind::CapitalGains ? "RunCGTModule" : "RunFTBModule";
  auto start = reinterpret_cast<RunModuleProc>(Resolve(kind, name));
  if (!start) {
    auto it = loaded_.find(kind);
    // The message separates a library never loaded from one lacking this entry point.
    error = it == loaded_.end() ? std::string("The library is not loaded.")
                                : "The entry point " + std::string(name) + " was not found in " +
                                      ToLatin1(QDir::toNativeSeparators(it->second->fileName())) + ".";
    return false;
  }
  const std::string file = Prefixed(run.fileName);
  const std::string tfn = Prefixed(run.tfn);
  const WindowPlacement& p = run.placement;
  start(nullptr, &host_, reinterpret_cast<const unsigned char*>(file.data()),
        reinterpret_cast<const unsigned char*>(tfn.data()), run.screen, p.left, p.top, p.width, p.height,
        p.maximised ? 1 : 0, p.minimised ? 1 : 0);
  return true;
}

std::optional<int> QtExternalLibraries::FailedScreenIndex(LibraryKind kind) {
  auto index = reinterpret_cast<GetFailedScreenIndexProc>(Resolve(kind, "GetFailedScreenIndex"));
  if (!index) return std::nullopt;
  return index();
}

std::optional<LibraryWindowState> QtExternalLibraries::WindowState(LibraryKind kind) {
  auto state = reinterpret_cast<GetWindowStateProc>(Resolve(kind, "GetWindowState"));
  if (!state) return std::nullopt;  // optional in a library
  std::int32_t left = 0, second = 0, width = 0, height = 0;
  // Only the low byte of the second value is kept in the state.
  state(&left, &second, &width, &height, 0, 0);
  return LibraryWindowState{left, second & 0xFF, width, height};
}

bool QtExternalLibraries::FreeResources(LibraryKind kind) {
  auto free = reinterpret_cast<FreeDLLResourcesProc>(Resolve(kind, "FreeDLLResources"));
  // True only when the entry point exists and returns nonzero.
  return free && free() != 0;
}

void QtExternalLibraries::Unload(LibraryKind kind) {
  auto it = loaded_.find(kind);
  if (it == loaded_.end()) return;
  it->second->unload();
  loaded_.erase(it);
}

void QtExternalLibraries::Post(void*, std::int32_t message) {
  // Any message other than the exit one counts as a plain finish.
  PostRequest(message == kLibraryDoneExitMessage ? PostedRequest::LibraryDoneExit
                                                 : PostedRequest::LibraryDone);
}

}  // namespace qelt
