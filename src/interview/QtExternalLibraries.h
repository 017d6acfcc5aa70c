#pragma once
// The external calculation libraries loaded at run time from one folder
// (by default the program's own): "famben" and "capgain" in the platform's
// shared-library naming.

#include <QLibrary>
#include <QString>
#include <map>
#include <memory>

#include "interview/ExternalLibraries.h"
#include "interview/LibraryEntryPoints.h"

namespace qelt {

class QtExternalLibraries final : public ExternalLibraries {
 public:
  explicit QtExternalLibraries(QString directory);
  ~QtExternalLibraries() override;
  QtExternalLibraries(const QtExternalLibraries&) = delete;
  QtExternalLibraries& operator=(const QtExternalLibraries&) = delete;

  static QString BaseName(LibraryKind kind);

  bool Load(LibraryKind kind) override;
  int CheckVersion(LibraryKind kind) override;
  bool Run(LibraryKind kind, const LibraryRun& run, std::string& error) override;
  std::optional<int> FailedScreenIndex(LibraryKind kind) override;
  std::optional<LibraryWindowState> WindowState(LibraryKind kind) override;
  bool FreeResources(LibraryKind kind) override;
  void Unload(LibraryKind kind) override;

 private:
  QFunctionPointer Resolve(LibraryKind kind, const char* name);
  static void Post(void* context, std::int32_t message);

  QString directory_;
  std::map<LibraryKind, std::unique_ptr<QLibrary>> loaded_;
  QeltLibraryHost host_{this, &QtExternalLibraries::Post};
};

}  // namespace qelt
