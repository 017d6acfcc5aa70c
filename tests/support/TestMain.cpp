// The main of every test program: the same headless platform, locale and time
// zone whether a test runs under ctest or by hand, so results never depend on
// the host.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("LANG", "C.UTF-8", 1);
  setenv("TZ", "UTC", 1);
  tzset();
  // A home of the run's own: nothing a test does (settings, the lodgment
  // folder, the key-file search) reaches the user's own folders.
  std::string home = (std::filesystem::temp_directory_path() / "qelt-test-home-XXXXXX").string();
  const bool ownHome = mkdtemp(home.data()) != nullptr;
  if (ownHome) {
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (ownHome) {
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }
  return result;
}
