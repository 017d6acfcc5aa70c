#pragma once
// Handing a web page to the user's browser, and knowing whether it was.
// The desktop's usual way to open a page starts the desktop's launcher and
// reports success as soon as the launcher starts, even when the launcher
// then finds no browser; a page that sends a tax return needs the truth.

#include <string>

namespace qelt {

struct BrowserLaunch {
  bool handed = false;  // a browser has the page (or is still opening it)
  std::string reason;   // when !handed: why not, in the launcher's words where it gave any
};

// Runs the desktop's launcher ("xdg-open", found on PATH) with `address`,
// else the first program named in $BROWSER. A launcher that ends with
// status 0 handed the page over; one that ends otherwise did not; one still
// running after `waitMs` has started a browser that keeps it waiting (it is
// left to run).
BrowserLaunch HandToBrowser(const std::string& address, int waitMs = 5000);

}  // namespace qelt
