#pragma once
// The settings file shared with the signer ("qelt.ini"): sections of
// "key=value" lines, as QSettings writes its INI format. Written through the
// safe writer, readable by the owner alone (it names the key file and the
// date of birth while a signing runs; the password is never written here).

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qelt {

class SettingsFile {
 public:
  explicit SettingsFile(std::filesystem::path path);

  // False when the file exists but cannot be read; a missing file is empty.
  bool Load();
  // False (with Error()) when the file could not be written.
  bool Save();

  std::string Get(const std::string& section, const std::string& key, const std::string& fallback = {}) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);

  const std::filesystem::path& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  using Section = std::vector<std::pair<std::string, std::string>>;
  std::filesystem::path path_;
  std::vector<std::pair<std::string, Section>> sections_;
  std::string error_;
};

// "qelt.ini" in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::filesystem::path DefaultSettingsPath();

}  // namespace qelt
