#pragma once
// The private folder one signing run of qelt-cli works in. It is removed
// when the run ends, also when the run is interrupted (Ctrl+C, a hang-up or
// a polite kill). A run that is killed outright cannot clean up after itself:
// its folder stays locked only while the process lives, so the next run finds
// it unlocked and removes it.

#include <filesystem>
#include <string>

namespace qelt {

class RunFolder {
 public:
  RunFolder() = default;
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // Removes the folders of earlier runs that ended without removing them,
  // then makes this run's own below `parent` (owner only). False with
  // `error` when it cannot.
  bool Make(const std::filesystem::path& parent, std::string& error);
  const std::filesystem::path& Path() const { return path_; }

  // How the run folders are named: "qelt-lodge-" and six random characters.
  static constexpr const char* kPrefix = "qelt-lodge-";

 private:
  std::filesystem::path path_;
  int lock_ = -1;
};

// Removes the unlocked run folders of this user below `parent`; answers how many.
int RemoveAbandonedRunFolders(const std::filesystem::path& parent);

}  // namespace qelt
