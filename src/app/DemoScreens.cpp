#include "app/DemoScreens.h"

#include "app/ControlsDemo.h"

#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "platform/Platform.h"

namespace qelt {

namespace {

// Fields the demonstration screens write; nothing else reads them.
constexpr int kSurnameTag = 1990;
constexpr int kStateTag = 1991;
constexpr int kNameChangedTag = 1992;
constexpr int kSalaryTag = 1993;
// It shares kSalaryTag's number, so Label5 is bound to the same field as the salary edit and shows
// what was last stored there.
constexpr int kSalaryShownTag = 1993;

constexpr TextColor kHelpBoxYellow = 0x90FFFF;

// Every help box sits at x 10, y 400, 610 wide; calculateHeight asks for its height to be worked
// out rather than kept at the 60 given.
void AddHelpBox(TChildForm& form, std::vector<std::string> lines) {
  ScreenControl& help = form.AddTextLabel("TextLbl2", {10, 400, 610, 60}, std::move(lines));
  TaggedText& box = *help.Label();
  box.color = kHelpBoxYellow;
  box.bevelOuter = Bevel::Lowered;
  box.parentBottomMargin = 10;
  box.calculateHeight = true;
  box.bottomMargin = 6;
}

// Only moves the position: 1301 gives section 13, screen 1. Nothing here shows the screen.
void GoTo(int number) {
  Interview().currentSection = number / 100;
  Interview().currentScreen = number % 100;
}

// In place of "Starting a new tax return".
class DemoStart final : public TChildForm {
 public:
  DemoStart() : TChildForm("TWelcome0a") {
    Caption = "Starting a new tax return";
    HelpContext = 8;
    IconKind = TChildForm::kIconNone;
    ShowNextButton = ShowCloseButton = true;
    AddTextLabel("TextLbl1", {20, 12, 590, 200},
                 {"<S14;T1>Welcome to Qelt 2002<.>", "",
                  "This is a demonstration of the interview: the screens that name a new return",
                  "and read an existing one are still being built.", "",
                  "Press <T1>Next<.> to see the personal details, the payment summaries and one question."});
  }
  void ChildFormShow() override {
    // The handler ignores which control was pressed.
    SetNextHandler([](PressedControl) { GoTo(201); });
  }
};

class DemoPersonal final : public TChildForm {
 public:
  DemoPersonal() : TChildForm("TWelcome06b") {}
  void ChildFormShow() override {
    SetNextHandler([](PressedControl) { GoTo(1301); });
  }
};

// The payment summaries of item 1, to try the tax edits and the table grid.
class DemoPayments final : public TChildForm {
 public:
  DemoPayments() : TChildForm("TQ06_01") { BuildControlsDemoScreen(*this); }
  void ChildFormShow() override {
    SetNextHandler([](PressedControl) { GoTo(5501); });
  }
};

class DemoOffsets final : public TChildForm {
 public:
  DemoOffsets() : TChildForm("TQ36_00") {}
  void ChildFormShow() override {
    // Only Yes and No move the position; any other pressed control leaves it unchanged.
    SetNextHandler([](PressedControl pressed) {
      if (pressed == PressedControl::Yes || pressed == PressedControl::No) {
        GoTo(201);
        // Posted because GoTo alone only changes the position.
        PostRequest(PostedRequest::ShowScreen);
      }
    });
  }
};

std::unique_ptr<TChildForm> PersonalDetails() {
  auto form = std::make_unique<DemoPersonal>();
  form->Caption = "Personal Details";
  form->HelpContext = 8;
  form->IconKind = TChildForm::kIconForm;
  form->ShowNextButton = form->ShowPrevButton = form->ShowCloseButton = true;

  form->AddTextLabel("TextLbl1", {20, 12, 590, 70},
                     {"<S12;T1>Your personal details<.>",
                      "<y6>Give your name and address as they appear on your "
                      "last notice of assessment.",
                      "Amounts are for the year 1 July <V99998> to 30 June <V99999>."});
  ScreenControl* title = form->Find("TextLbl1");
  // Fills the title's <V99998> and <V99999> placeholders: id 99998 becomes 2001 and 99999 becomes
  // 2002; any other id leaves tag as it was.
  title->Label()->OnScreenTag = [](int id, std::string& tag) {
    if (id == 99998) tag = "2001";
    if (id == 99999) tag = "2002";
  };

  form->AddControl(ControlKind::Label, "Label1", 0, {20, 100, 150, 22}).SetText("Surname");
  ScreenControl& surname =
      form->AddControl(ControlKind::TaxEdit, "TaxEdit1", kSurnameTag, {180, 98, 220, 24});
  surname.maxLength = 30;
  // tabOrder 0 to 3 across the four inputs sets the order in which focus moves through them.
  surname.tabOrder = 0;

  form->AddControl(ControlKind::Label, "Label2", 0, {20, 136, 150, 22}).SetText("State");
  ScreenControl& state = form->AddControl(ControlKind::ComboBox, "ComboBox1", kStateTag, {180, 134, 90, 24});
  // Three characters hold the longest item, such as NSW.
  state.maxLength = 3;
  state.SetItems({"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"});
  state.tabOrder = 1;

  ScreenControl& changed =
      form->AddControl(ControlKind::CheckBox, "CheckBox1", kNameChangedTag, {20, 172, 420, 24});
  changed.SetText("My name has changed since my last tax return");
  changed.tabOrder = 2;

  form->AddControl(ControlKind::Label, "Label3", 0, {20, 214, 150, 22}).SetText("Salary or wages");
  ScreenControl& salary = form->AddControl(ControlKind::TaxEdit, "TaxEdit2", kSalaryTag, {180, 212, 120, 24});
  salary.numericType = TNumericType::ntCurrency;
  salary.maxLength = 10;
  salary.tabOrder = 3;
  form->AddControl(ControlKind::Label, "Label4", 0, {320, 214, 100, 22}).SetText("Last stored:");
  form->AddControl(ControlKind::Label, "Label5", kSalaryShownTag, {420, 214, 120, 22});

  AddHelpBox(*form, {"<T1>Why we ask<.>",
                     "The Orn matches your return to its records by your name and address. Read "
                     "<C12;J8>about messages<.> for more."});
  return form;
}

std::unique_ptr<TChildForm> OffsetsQuestion() {
  auto form = std::make_unique<DemoOffsets>();
  form->Caption = "T1 - Tax Offsets - Spouse, Child-housekeeper or Housekeeper";
  form->HelpContext = 8;
  form->IconKind = TChildForm::kIconQuestion;
  form->ShowYesButton = form->ShowNoButton = form->ShowPrevButton = true;
  form->AddTextLabel("TextLbl1", {20, 20, 590, 120},
                     {"<S12;T1>Did you maintain a dependent spouse, a child-housekeeper or a housekeeper?<.>",
                      "", "Answer <T1>Yes<.> or <T1>No<.> below."});
  AddHelpBox(*form, {"A spouse counts as dependent when their separate net income was below the limit."});
  return form;
}

}  // namespace

// Each name is the one the form passes to TChildForm; classes that build themselves register with
// RegisterScreenClass, and the two assembled by functions register that function.
void RegisterDemoScreens() {
  RegisterScreenClass<DemoStart>("TWelcome0a");
  RegisterScreen("TWelcome06b", PersonalDetails);
  RegisterScreenClass<DemoPayments>("TQ06_01");
  RegisterScreen("TQ36_00", OffsetsQuestion);
}

}  // namespace qelt
