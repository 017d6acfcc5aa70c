#pragma once
// Where the user is in the interview: the current section and screen, the
// screen on display and the history that Prev walks back. Plain state, one
// per return like the field store; navigation moves it, the return file
// saves and restores it.

#include <cstddef>
#include <vector>

namespace qelt {

struct InterviewPosition {
  int currentSection = 0;          // CurrentSection, 0..82
  int currentScreen = 0;           // CurrentScreen within the section
  int shownSection = -1;           // ShownSection: the screen on display, -1 before the first
  int shownScreen = -1;            // ShownScreen
  std::vector<int> screenHistory;  // ScreenHistory: section * 100 + screen, oldest first
  // The worksheet each history entry was left on, so that Prev goes back
  // worksheet by worksheet rather than to whichever was open last. A note
  // counts only while the history still holds its screen at its place.
  // Not saved: a reopened return goes back to the kind's first worksheet.
  struct SheetNote {
    std::size_t place = 0;
    int screen = 0;
    int kind = 0;
    int number = 0;
  };
  std::vector<SheetNote> historySheets{};
  // Detours that come back: the item screen that sent the user to the
  // Simplified Tax System questions, and the screen that opened the
  // occupation summary. -1: none. Not saved; a new or opened return has none.
  int stsReturnPoint = -1;
  int occupationReturnPoint = -1;
  // The shared depreciation, project pool and low-value pool screens: the
  // worksheet kind they edit (DepreciationContext) and the screen number
  // each returns to (SubflowReturn, PoolReturn); 0 is none, and a return
  // point of none goes on to the next section.
  int depreciationContext = 0;
  int subflowReturn = 0;
  int poolReturn = 0;
  // Set when a rental property's depreciation worksheets were edited, for
  // the property's screen to take up.
  bool depreciationEdited = false;

  // The business activity worksheet whose loss the questions after it are
  // about (0: none, the last one is meant). Not saved either.
  int lossActivity = 0;

  void ClearReturnPoints() {
    stsReturnPoint = occupationReturnPoint = -1;
    depreciationContext = subflowReturn = poolReturn = 0;
    depreciationEdited = false;
    lossActivity = 0;
  }

  int ScreenNumber() const { return currentSection * 100 + currentScreen; }
};

// The current return's position.
InterviewPosition& Interview();

// The resume point read from a return file, moved to a screen the interview
// can start from (the first screen of a group the user was part way through).
void NormaliseResumePoint(int& section, int& screen);

}  // namespace qelt
