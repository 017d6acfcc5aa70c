// The settings file: whatever the file holds, loading it never crashes; what
// it loads saves, and the saved file loads and saves again to the same bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "lodge/SettingsFile.h"
#include "store/SafeFile.h"

using namespace qelt;

namespace {

// One folder per process, removed at exit; in memory where there is such a
// file system, since every save is flushed to the disk.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "qelt-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fuzz::Broken("no temporary folder");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

std::string SavedBytes(SettingsFile& settings) {
  if (!settings.Save()) fuzz::Broken("settings do not save", settings.Error());
  std::string content, error;
  if (!ReadWholeFile(settings.Path().string(), content, error))
    fuzz::Broken("saved settings do not read", error);
  return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path input = Folder() / "input.ini";
  std::ofstream(input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  SettingsFile settings(input);
  if (!settings.Load()) fuzz::Broken("a readable settings file does not load", settings.Error());

  const std::string once = SavedBytes(settings);  // over the input: the file now holds what was loaded

  SettingsFile again(input);
  if (!again.Load()) fuzz::Broken("saved settings do not load", again.Error());
  if (SavedBytes(again) != once) fuzz::Broken("saved settings load differently");
  return 0;
}
