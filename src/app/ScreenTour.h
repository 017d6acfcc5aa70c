#pragma once
// A tour of the interview's screens for tests that look at the running
// program from outside (the accessibility tree): the program lists the
// screens it can show, then shows each screen number it reads from its
// standard input, straight, and says which it shows.

namespace qelt {

class TMainForm;

// Whether the tour was asked for (QELT_SCREEN_TOUR set).
bool ScreenTourAsked();
// Lists the screens ("screens N N ..."), then answers each number read
// with "shown N CLASS" once the screen is on display.
void StartScreenTour(TMainForm& window);

}  // namespace qelt
