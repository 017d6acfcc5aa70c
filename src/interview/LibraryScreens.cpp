/*
 * Builds two screens of the library hand-over and registers them with the catalogue. TQFTBNoDLL
 * reads the library-state field and explains which module is missing or of the wrong version.
 * TLibraryWait stands in for a running library, and when none runs it offers Next into the
 * library's first screen and Prev back to its question. The FTB hand-over number is registered as
 * a TLibraryWait built under that name.
 */
#include "interview/LibraryScreens.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "interview/ExternalLibraries.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

constexpr TextColor kHelpBoxYellow = 0x90FFFF;
constexpr const char* kFtbHandOverScreen = "TQFTB_26";

// Codes 2 to 4 are capital gains; -1, 0 and 1 are family tax benefit.
bool CapitalGainsCode(int code) { return code >= 2 && code <= 4; }

class TQFTBNoDLL final : public TChildForm {
 public:
  TQFTBNoDLL() : TChildForm("TQFTBNoDLL") {
    Caption = "Family Tax Benefit";
    HelpContext = 0;
    IconKind = 3;
    ShowNextButton = ShowPrevButton = true;
    AddTextLabel("TextLbl1", {20, 20, 590, 40}, {});
    AddTextLabel("TextLbl2", {20, 70, 590, 220}, {});
  }

  void ChildFormShow() override {
    // The field holds a floating value, so it is rounded to the nearest code.
    const int code = static_cast<int>(std::lround(GetFieldVal(kLibraryStateTag)));
    const bool cgt = CapitalGainsCode(code);
    // Codes 0 and 3 mean not found; any other code gets the wrong-version text. For example, 4
    // gives capital gains with "capgain" and the version text.
    const bool missing = code == 0 || code == 3;
    const std::string part = cgt ? "capital gains" : "family tax benefit";
    const std::string file = cgt ? "capgain" : "famben";
    Find("TextLbl1")->SetLabelLines({"<S14;T1>" + NoLibraryTitle(code) + "<.>"});
    std::vector<std::string> body;
    if (missing)
      body.push_back("Qelt works out the " + part + " part of your return with a separate module, " + file +
                     ", and it could not be found in the folder that holds Qelt.");
    else
      body.push_back("Qelt works out the " + part + " part of your return with a separate module, " + file +
                     ", and the one installed was made for a different version of Qelt.");
    body.push_back("");
    body.push_back(
        "Copy the module that came with this version of Qelt into the folder that holds Qelt, then "
        "start Qelt again and return to this part of the interview. Your answers so far are kept.");
    body.push_back("");
    body.push_back("Press <T1>Next<.> to go on with the rest of your return.");
    Find("TextLbl2")->SetLabelLines(std::move(body));
    // The interview goes on from the start of the return's questions.
    SetNextHandler([](PressedControl) {
      Interview().currentSection = 1;
      Interview().currentScreen = 1;
    });
  }
};

// Shown behind the library's own window while it runs, and at the hand-over
// number when the library is no longer running (a run that did not start).
class TLibraryWait final : public TChildForm {
 public:
  explicit TLibraryWait(std::string className = kLibraryWaitScreen) : TChildForm(std::move(className)) {
    Caption = "Family Tax Benefit";
    IconKind = 3;
    ShowNextButton = ShowPrevButton = true;
    ScreenControl& text = AddTextLabel("TextLbl1", {20, 20, 590, 120}, {});
    text.Label()->color = kHelpBoxYellow;
  }
  void ChildFormShow() override {
    // Sections 22 and 23 are capital gains; any other section keeps the family tax benefit caption
    // set in the constructor.
    const bool cgt = Interview().currentSection == 22 || Interview().currentSection == 23;
    const LibraryKind kind = cgt ? LibraryKind::CapitalGains : LibraryKind::FamilyBenefit;
    if (cgt) Caption = "17 - Income - Capital gains and capital losses";
    const std::string module =
        std::string("<T1>The ") + (cgt ? "capital gains" : "family tax benefit") + " module";
    // While a library runs, no Next handler is set and the close button is not offered, so the
    // screen only waits.
    if (LibraryRunning()) {
      Find("TextLbl1")
          ->SetLabelLines({module + " is running.<.>", "",
                           "Finish in its window; the interview goes on from here when you close it."});
      return;
    }
    // Nothing runs: the screen leads on both ways, and the return may be saved.
    ShowCloseButton = true;
    Find("TextLbl1")
        ->SetLabelLines({module + " is not running.<.>", "",
                         "Press <T1>Next<.> to open it and go on in its window.",
                         std::string("Press <T1>Prev<.> to go back to the question ") +
                             (cgt ? "how to complete the capital gains item."
                                  : "whether you claim family tax benefit.")});
    // The history is cut back to end at the library's question, so Prev from here reaches it.
    EndHistoryAtLibraryQuestion(kind);
    // Shown again by Prev (a barred one): the history still needs this screen above the question.
    if (GoingBack()) Interview().screenHistory.push_back(ScreenNumber());
    SetNextHandler([kind](PressedControl) {
      // The first screen number splits into section and screen: 2203 would give section 22, screen
      // 3.
      Interview().currentSection = LibraryFirstScreen(kind) / 100;
      Interview().currentScreen = LibraryFirstScreen(kind) % 100;
    });
  }
};

}  // namespace

std::string NoLibraryTitle(int code) {
  // An unlisted code gives an empty title.
  switch (code) {
    case -1:
    case 1:
      return "Incorrect FTB module version";
    case 0:
      return "Missing FTB module";
    case 2:
    case 4:
      return "Incorrect CGT module version";
    case 3:
      return "Missing CGT module";
    default:
      return {};
  }
}

void RegisterLibraryScreens() {
  RegisterScreenClass<TQFTBNoDLL>("TQFTBNoDLL");
  RegisterScreenClass<TLibraryWait>(kLibraryWaitScreen);
  // The family tax benefit hand-over number has no screen of its own.
  RegisterScreen(kFtbHandOverScreen, [] { return std::make_unique<TLibraryWait>(kFtbHandOverScreen); });
}

}  // namespace qelt
