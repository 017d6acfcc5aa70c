// Handing the send page to a browser: only a launcher that took the page
// counts, and one that found no browser says why.

#include "platform/BrowserLaunch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace qelt {
namespace {

namespace fs = std::filesystem;

class BrowserLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    savedBrowser_ = std::getenv("BROWSER") ? std::getenv("BROWSER") : "";
    fs::create_directories(Bin());
    // Only the launchers of the test: the desktop's own must not be found.
    setenv("PATH", Bin().c_str(), 1);
    unsetenv("BROWSER");
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    if (savedBrowser_.empty())
      unsetenv("BROWSER");
    else
      setenv("BROWSER", savedBrowser_.c_str(), 1);
  }
  std::string Bin() const { return dir.File("bin"); }
  void Program(const std::string& name, const std::string& body) {
    const std::string path = Bin() + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  test::TempDir dir;

 private:
  std::string savedPath_, savedBrowser_;
};

TEST_F(BrowserLaunchTest, OnlyALauncherThatTookThePageCounts) {
  struct Case {
    const char* xdgOpen;  // nullptr: none on PATH
    const char* browser;  // $BROWSER's program, nullptr: unset
    bool handed;
    const char* reason;
  };
  const Case cases[] = {
      {"echo 'xdg-open: 882: firefox: not found' >&2; echo \"xdg-open: no method available for opening "
       "'$1'\" >&2; "
       "exit 3",
       nullptr, false, "xdg-open: no method available for opening 'file:///x/SENDTO.HTM'"},
      {"exit 0", nullptr, true, ""},
      {"exec /bin/sleep 5", nullptr, true, ""},  // a browser that keeps its launcher waiting has the page
      {"exit 4", nullptr, false, "xdg-open ended with status 4"},
      {nullptr, nullptr, false, "xdg-open was not found"},
      {nullptr, "fake-browser", true, ""},
      {"exit 3", "fake-browser", true, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(Bin());
    fs::create_directories(Bin());
    if (c.xdgOpen) Program("xdg-open", c.xdgOpen);
    if (c.browser) {
      Program(c.browser, "test \"$1\" = file:///x/SENDTO.HTM");
      setenv("BROWSER", (std::string(c.browser) + ":other").c_str(), 1);
    } else {
      unsetenv("BROWSER");
    }
    const BrowserLaunch launch = HandToBrowser("file:///x/SENDTO.HTM", 500);
    EXPECT_EQ(launch.handed, c.handed) << (c.xdgOpen ? c.xdgOpen : "-");
    EXPECT_EQ(launch.reason, c.reason) << (c.xdgOpen ? c.xdgOpen : "-");
  }
}

}  // namespace
}  // namespace qelt
