/*
 * Lists one screen number for each class of interview screen on standard output, then shows each
 * number it reads from standard input. StartScreenTour creates the screen of every number in the
 * catalogue, keeps the first number seen for each class name and prints them on one line. A
 * notifier on standard input then reads the numbers and hands each to ShowStraight, which prints
 * "shown N CLASS" once that screen is up. The end of input quits the application.
 */
#include "app/ScreenTour.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "app/TMainForm.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TFrameWnd.h"
#include "screens/ScreenKit.h"

namespace qelt {

bool ScreenTourAsked() { return !qEnvironmentVariableIsEmpty("QELT_SCREEN_TOUR"); }

namespace {

void ShowStraight(TMainForm& window, int number) {
  // Straight there: the screen on display is not asked whether it may be left.
  window.Frame().DiscardScreen();
  // The number carries section and screen together: 1203 becomes section 12, screen 3.
  Navigation() = NavigationState{};
  Interview().currentSection = number / 100;
  Interview().currentScreen = number % 100;
  window.NavigationOf().ShowCurrentScreen();
  // Pending events run first, so the screen read back below is the one now on display.
  QCoreApplication::processEvents();
  const TChildForm* screen = window.Frame().Screen();
  std::printf("shown %d %s\n", number, screen ? screen->ClassName().c_str() : "-");
  std::fflush(stdout);
}

}  // namespace

void StartScreenTour(TMainForm& window) {
  // One number for each class: a class shown at several numbers is built the same way at each.
  std::set<std::string> classes;
  std::string list = "screens";
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    // Catalogue numbers below 1 are skipped.
    for (int number = std::max(e.first, 1); number <= e.last; ++number) {
      const CreatedScreen probe = CreateScreen(number);
      // Screens that are not interview screens are left out of the list.
      if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
      if (classes.insert(probe.screen->ClassName()).second) list += " " + std::to_string(number);
    }
  }
  std::printf("%s\n", list.c_str());
  std::fflush(stdout);
  auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
  QObject::connect(input, &QSocketNotifier::activated, &window, [&window, input] {
    char buffer[64];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
    // End of input or a failed read ends the tour and the program.
    if (got <= 0) {
      input->setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    buffer[got] = '\0';
    // Off while screens are shown, so the processEvents call in ShowStraight cannot run this
    // handler again in the middle of a read.
    input->setEnabled(false);
    for (const char* at = buffer; *at;) {
      char* end = nullptr;
      const long number = std::strtol(at, &end, 10);
      // Stops at the first text that is not a number.
      if (end == at) break;
      ShowStraight(window, static_cast<int>(number));
      at = end;
    }
    input->setEnabled(true);
  });
}

}  // namespace qelt
