#pragma once
// The walk through the interview: which screen follows on Next, Prev, Yes,
// No and the navigator, the history Prev walks back, the hooks through which
// the screen on display steers its successor and refuses to be left, and the
// one procedure that changes the screen on display. No window here: the
// frame is reached through InterviewFrame, the position is Interview().

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "interview/ExternalLibraries.h"
#include "interview/FrameController.h"
#include "store/InterviewPosition.h"

namespace qelt {

constexpr int kSectionCount = 83;
constexpr int kLastSection = 82;
// An upper bound of the screen numbers of each section; not every number has a screen.
inline constexpr std::array<std::uint8_t, kSectionCount> kSectionScreenCounts = {
    7, 1, 27, 0,  1, 4, 2, 3,  2,  2, 1, 3, 7, 2, 1, 2, 2, 12, 3,  1,  11, 1, 98, 24, 2, 16, 44, 16,
    3, 1, 7,  20, 2, 9, 1, 2,  12, 2, 4, 8, 8, 5, 3, 1, 3, 2,  4,  2,  2,  3, 5,  2,  2, 1,  1,  31,
    5, 1, 11, 8,  4, 1, 6, 38, 2,  4, 3, 1, 1, 2, 3, 5, 2, 4,  17, 10, 1,  2, 60, 40, 1, 3,  7};

int SectionScreenCount(int section);
// Sections the interview passes over.
bool SkippedSection(int section);

// The control that was pressed when a NextHandler is called; None for the navigator.
enum class PressedControl { None, Next, Yes, No };
using NextHandler = std::function<void(PressedControl)>;
// Called with a result byte it may set; refuses by calling RefuseLeave().
using LeaveCheck = std::function<void(std::uint8_t& result)>;

// The navigation's own state beside the position.
struct NavigationState {
  NextHandler nextHandler;
  LeaveCheck leaveCheck;
  bool mayLeave = true;             // MayLeave
  bool goingBack = false;           // GoingBack: set by Prev until the history step
  bool recordHistory = true;        // RecordHistory
  bool skipLeaveCheckOnce = false;  // SkipLeaveCheckOnce
  int screenNumber = 0;             // ScreenNumber: the number of the screen on display
  // Interview-wide flags refreshed on every screen change.
  bool neither1078Nor1079 = true;  // neither field 1078 nor 1079 checked
  bool checked1083 = false;        // field 1083 checked
};

NavigationState& Navigation();

// What screens call.
void SetNextHandler(NextHandler handler);
void SetLeaveCheck(LeaveCheck check);
void RefuseLeave();  // MayLeave := false, from inside a leave check
bool GoingBack();
int ScreenNumber();
// The number in field 1281 (-1 when empty): Prev is barred there.
int PrevBarredScreen();

// A frame button of the screen on display, for a show handler that
// disables one (Yes until an answer makes sense). Every screen is shown with
// Yes and No enabled again. Does nothing without a frame.
void SetFrameButtonEnabled(FrameButton button, bool enabled);
// The main window's "Additional Information" button, for the screens that
// offer it outside the sections that always do (the navigation hides it
// again as the next screen shows).
void ShowAdditionalInfoButton();

// The screens at which Prev asks the leave check.
bool PrevChecksLeave(int screenNumber);

// Work the lodgment section needs from other parts of the program; unset
// hooks do nothing.
// Replaces the recalculation of the derived totals (tests count it); empty
// restores the real one.
void SetTotalsRecalculation(std::function<void()> recalculate);
// Replaces the family tax benefit data check likewise.
void SetFtbDataCheck(std::function<void()> check);
void RecalculateAllTotals();
// Inside a calculation library: called in place of showing a number outside
// the library's own part, from where the library hands the return back.
// Empty: no library is hosted.
void SetPartLeftHandler(std::function<void(int number)> handler);
// Whether a library is being handed the return or runs with it, for the
// screen shown meanwhile.
bool LibraryRunning();
// Makes the history end at the library's question, without the screens
// shown on the way in after it, so that Prev goes back to the question
// whatever history the return holds.
void EndHistoryAtLibraryQuestion(LibraryKind kind);

struct ReturnFileResult;
// A damaged return: offers the previous version the last save kept beside
// it. True when it opened; `opened` then describes that open, and otherwise
// carries what is left to show (nothing once the question said it). The
// return opened from the backup is named NAME.BAK until the caller names it.
bool OpenBackupInstead(const std::string& path, ReturnFileResult& opened);

class InterviewNavigation final : public FrameController {
 public:
  // Neither is owned. Handles the posted show and library-done requests while it lives.
  explicit InterviewNavigation(InterviewFrame& frame, MainWindowHooks* hooks = nullptr);
  ~InterviewNavigation() override;
  InterviewNavigation(const InterviewNavigation&) = delete;
  InterviewNavigation& operator=(const InterviewNavigation&) = delete;

  // The one procedure that changes the screen on display.
  void ShowCurrentScreen();
  // The leave check's answer; a refusing check stays installed.
  bool CanLeaveScreen();

  // FrameController
  void NextClicked() override;
  void PrevClicked() override;
  void YesNoClicked(bool yes) override;
  void NavigatorClicked(int screenNumber) override;
  bool ShownScreenMayBeLeft() override { return CanLeaveScreen(); }
  void SkipLeaveCheckOnce() override { Navigation().skipLeaveCheckOnce = true; }

  // The library that was handed the return is done (LibraryDone, or
  // LibraryDoneExit with `exit`).
  void LibraryFinished(bool exit);
  LibraryKind RunningLibrary() const { return running_; }
  bool LibraryActive() const { return running_ != LibraryKind::None || handingOver_ != LibraryKind::None; }

 private:
  void RestoreShownPosition();
  void Normalise();
  void EnterLodgmentSection();
  void HandOver(LibraryKind kind);
  void Reload(LibraryKind kind, bool exit, std::optional<int> index);

  InterviewFrame& frame_;
  MainWindowHooks* hooks_;
  LibraryKind running_ = LibraryKind::None;
  LibraryKind handingOver_ = LibraryKind::None;  // the screen on display hands over to it
  int depth_ = 0;                                // a re-show after an unknown number
};

}  // namespace qelt
