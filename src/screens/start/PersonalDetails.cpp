// Section 2, screens 201 to 204: the taxpayer's tax file number, title,
// names, date of birth, residency and sex, a change of name, the postal and
// the home address.

#include <array>
#include <memory>

#include "calc/DerivedTotals.h"
#include "check/FormatChecks.h"
#include "platform/Dialogs.h"
#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Collects the taxpayer's identity and addresses over four screens: personal details, a previous
// family name, the postal address and the home address. The personal details screen keeps derived
// fields current as the user types: the title code, the joined given names and the date of birth.
// It refuses to be left until the required answers are valid. The home address screen can mirror
// the postal fields, and UseStateCodeKeys lets a state box complete codes from single letters.
constexpr int kHelpPersonal = 105;
constexpr int kHelpChangeOfName = 106;
constexpr int kHelpPostal = 107;
constexpr int kHelpHome = 108;

constexpr Date kEarliestBirth{1880, 1, 1};

// Returns a trimmed copy of a control's text, used where the screen checks what is typed rather
// than what is stored.
std::string Trimmed(const ScreenControl& c) { return std::string(TrimText(c.Text())); }

class TWelcome06b final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06b";
  TWelcome06b() : TEntryScreen(kName, kHelpPersonal) {
    ScreenLayout layout(*this);
    layout.SetFieldLeft(334);  // room for the residency question
    layout.Heading("Personal Details");
    tfn_ = &layout.Edit("Tax file number", kTaxFileNumber, TNumericType::ntTFN, 11, 110);
    std::vector<std::string> titles;
    FillTitleList(titles, true);
    // The list shows the titles; the field keeps the code, so the screen
    // stores it itself.
    title_ = &layout.DropDown("Title", 0, std::move(titles), 0, 220);
    ScreenControl* title = title_;
    // The chosen index is mapped through TitleTable to a code; no selection (-1), or an index past
    // the table, clears kTitleCode.
    title_->OnChange = [title] {
      const int i = title->ItemIndex();
      const auto table = TitleTable();
      if (i >= 0 && i < static_cast<int>(table.size()))
        SetFieldStr(kTitleCode, table[static_cast<size_t>(i)].code);
      else
        ClearField(kTitleCode);
    };
    familyName_ = &layout.TextEdit("Family name", kFamilyName, 30);
    first_ = &layout.TextEdit("First given name", kFirstGivenName, 30);
    others_ = &layout.TextEdit("Other given names", kOtherGivenNames, 30);
    ScreenControl* first = first_;
    ScreenControl* others = others_;
    // Run on every change of either name, so kGivenNames follows both trimmed edits.
    const auto joinNames = [first, others] {
      SetFieldStr(kGivenNames, JoinNames(Trimmed(*first), Trimmed(*others)));
    };
    first_->OnChange = joinNames;
    others_->OnChange = joinNames;
    birth_ = &layout.Date("Date of birth", kDateOfBirth);
    ScreenControl* birth = birth_;
    // A text that does not parse is not stored on exit, and MayLeave reports it later. A parsed
    // date is stored, and an age under 18 at kYearEnd only warns: e.g. 17 whole years shows the
    // message, but the screen can still be left.
    birth_->OnExit = [birth] {
      const auto date = ParseDate(birth->Text());
      if (!date) return;
      SetFieldStr(kDateOfBirth, birth->Text());
      if (WholeYearsBetween(kYearEnd, *date) < 18)
        ShowInformation("Check if Date of Birth is OK. The age is less than 18");
    };
    // CheckPair gives both boxes; the first is kept as the place to put the focus when the
    // question is unanswered.
    resident_ = layout
                    .CheckPair("Are you an Australian resident for tax purposes?", kResident, "Yes",
                               kNonResident, "No")
                    .first;
    male_ = layout.CheckPair("Sex", kMale, "Male", kFemale, "Female").first;
    layout.HelpBox(
        {"Enter your names exactly as they appear on your last notice of assessment. Your tax file "
         "number is on that notice and on your payment summaries. Answer the residency question "
         "<T1>Yes<.> if you lived in Australia for tax purposes during the year."});
  }

 protected:
  // The dropdown is reset from the stored code on each showing, since no field is bound to it.
  void Shown() override { title_->SetItemIndex(TitleIndex(GetFieldStr(kTitleCode))); }

  bool MayLeave() override {
    const std::string tfn = Trimmed(*tfn_);
    // A number of just 0 counts as not entered.
    if (tfn.empty() || tfn == "0") return Fail("Tax File Number must be entered before continuing", tfn_);
    // The checks run in this order and stop at the first failure, so only one message shows, with
    // the focus on the control concerned.
    if (!FieldChecked(kMale) && !FieldChecked(kFemale))
      return Fail("Please Select either Male or Female", male_);
    if (title_->ItemIndex() < 0) return Fail("Title must be entered", title_);
    if (Trimmed(*familyName_).empty()) return Fail("Family name must be entered", familyName_);
    if (DateTextBlank(birth_->Text())) return Fail("Date of Birth must be entered", birth_);
    const auto date = ParseDate(birth_->Text());
    // A parseable future date is caught before the general invalid check, so it gets its own
    // message.
    if (date && *date > kYearEnd) return Fail("Date of Birth cannot be later than end of year", birth_);
    // A text that is no date at all is as invalid as one before 1880.
    if (!date || *date < kEarliestBirth)
      return Fail("Check Date of Birth. Date of Birth entered is invalid.", birth_);
    if (!FieldChecked(kResident) && !FieldChecked(kNonResident))
      return Fail("Residency question must be answered", resident_);
    return true;
  }

  void OnNext() override {
    // An adult keeps no minor's details from an earlier answer.
    const auto date = ParseDate(GetFieldStr(kDateOfBirth));
    // The stored date is used, not the edit. At 18 or more whole years the under-18 code is
    // emptied and its amount zeroed; at 17, or with an unparseable date, both are kept.
    if (date && WholeYearsBetween(kYearEnd, *date) > 17) {
      SetFieldStr(kUnder18Code, "");
      SetFieldVal(kUnder18Amount, 0);
    }
    GoForward();
  }

 private:
  // Shows the message with the focus on the given control and returns false, so each check in
  // MayLeave fits on one line.
  static bool Fail(const std::string& message, ScreenControl* focus) {
    Refuse(message, focus);
    return false;
  }

  ScreenControl* tfn_ = nullptr;
  ScreenControl* title_ = nullptr;
  ScreenControl* familyName_ = nullptr;
  ScreenControl* first_ = nullptr;
  ScreenControl* others_ = nullptr;
  ScreenControl* birth_ = nullptr;
  ScreenControl* resident_ = nullptr;
  ScreenControl* male_ = nullptr;
};

class TWelcome06c final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06c";
  TWelcome06c() : TEntryScreen(kName, kHelpChangeOfName) {
    ScreenLayout layout(*this);
    layout.Heading("Change of Name");
    layout.Text(
        {"If your family name has changed since you last lodged a tax return, enter your "
         "previous family name. Otherwise leave it empty."});
    previousName_ = &layout.TextEdit("Previous family name", kPreviousFamilyName, 30);
    layout.HelpBox({"A change of name usually follows a marriage or a divorce."});
  }

 protected:
  void OnNext() override {
    const std::string name(TrimText(GetFieldStr(kPreviousFamilyName)));
    // The edit is stored again as the screen goes: it shows the trimmed name too.
    previousName_->SetText(name);
    SetFieldStr(kPreviousFamilyName, name);
    NameChangedAnswer();
    GoForward();
  }

 private:
  ScreenControl* previousName_ = nullptr;
};

// The postal and home field tags are in the same order, so index i of one matches index i of the
// other when the home screen copies the postal address.
constexpr std::array<int, 6> kPostal = {11, 12, 13, 14, 15, 16};
constexpr std::array<int, 6> kHome = {21, 22, 23, 24, 25, 26};

class TWelcome06d final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06d";
  TWelcome06d() : TEntryScreen(kName, kHelpPostal) {
    ScreenLayout layout(*this);
    layout.Heading("Current Postal Address");
    layout.TextEdit("Address line 1", kPostal[0], 38);
    layout.TextEdit("Address line 2", kPostal[1], 38);
    layout.TextEdit("Suburb or town", kPostal[2], 27);
    layout.DropDown("State", kPostal[3], {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"}, 3, 80);
    layout.Edit("Postcode", kPostal[4], TNumericType::ntPCode, 4, 60);
    layout.TextEdit("Country if not Australia", kPostal[5], 20);
    layout.Edit("Daytime phone: area code", 28, TNumericType::ntPhone, 4, 60);
    layout.Edit("Daytime phone: number", 29, TNumericType::ntPhone, 15, 140);
    changed_ = &layout.Check("My postal address has changed since my last tax return", kPostalAddressChanged);
    ScreenControl* changed = changed_;
    // A click stores the answer at once: ticked sets kPostalAddressChanged, unticked sets
    // kPostalAddressUnchanged.
    changed_->OnClick = [changed] {
      SetFieldChecked(changed->Checked() ? kPostalAddressChanged : kPostalAddressUnchanged);
    };
    layout.HelpBox(
        {"This is the address the tax office sends your notice of assessment to. Type the first "
         "letter of your state to choose it from the list."});
  }

 protected:
  void OnNext() override {
    // Storing the box unticked only clears 18; the answer is the other field.
    SetFieldChecked(changed_->Checked() ? kPostalAddressChanged : kPostalAddressUnchanged);
    GoForward();
  }

 private:
  ScreenControl* changed_ = nullptr;
};

class TWelcome06f final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06f";
  TWelcome06f() : TEntryScreen(kName, kHelpHome) {
    ScreenLayout layout(*this);
    layout.Heading("Home Address");
    usePostal_ = &layout.Check("Use Current Postal Address?", kUsePostalAddress);
    edits_[0] = &layout.TextEdit("Address line 1", kHome[0], 38);
    edits_[1] = &layout.TextEdit("Address line 2", kHome[1], 38);
    edits_[2] = &layout.TextEdit("Suburb or town", kHome[2], 27);
    // The home state is a three-letter edit rather than a list, completed by UseStateCodeKeys.
    edits_[3] = &layout.TextEdit("State", kHome[3], 3, 60);
    UseStateCodeKeys(*edits_[3]);
    edits_[4] = &layout.Edit("Postcode", kHome[4], TNumericType::ntPCode, 4, 60);
    edits_[5] = &layout.TextEdit("Country if not Australia", kHome[5], 20);
    // Each click copies or releases the edits to match the new tick.
    usePostal_->OnClick = [this] { FollowPostal(); };
    layout.HelpBox(
        {"Your home address is where you live. If it is the same as your postal address, tick "
         "the box at the top. Type the first letter of your state: N then S gives NSW."});
  }

 protected:
  void Shown() override {
    // Applied again on every showing, so changes made on the postal screen since the last visit
    // appear here.
    if (usePostal_->Checked()) FollowPostal();
  }

  void OnNext() override {
    // The engine's answer, at once: a save from the next screen holds it.
    HomeSameAsPostal();
    GoForward();
  }

 private:
  // Ticked: the home address is the postal one and cannot be edited.
  void FollowPostal() {
    // Ticked copies each postal field into the matching edit and disables it; unticked enables the
    // edits again but leaves the copied text in them.
    const bool use = usePostal_->Checked();
    for (size_t i = 0; i < edits_.size(); ++i) {
      if (use) edits_[i]->SetText(GetFieldStr(kPostal[i]));
      edits_[i]->SetEnabled(!use);
    }
  }

  ScreenControl* usePostal_ = nullptr;
  std::array<ScreenControl*, 6> edits_{};
};

}  // namespace

void UseStateCodeKeys(ScreenControl& edit) {
  // After N the N stays selected, so that S or T next completes NSW or NT.
  auto nSelected = std::make_shared<bool>(false);
  ScreenControl* c = &edit;
  edit.OnKey = [c, nSelected](char key) {
    // Normally the key is applied at the end of the text; with N selected it is applied from
    // position 0 with a selection of length 1.
    const int start = *nSelected ? 0 : static_cast<int>(c->Text().size());
    const StateKeyResult result = StateCodeKey(key, c->Text(), start, *nSelected ? 1 : 0);
    *nSelected = result.setSelection && result.selectionStart == 0 && result.selectionLength == 1;
    c->SetText(result.text);
    // OnChange is called by hand after the new text is set, when one is attached, so any handler
    // on the edit sees the keyed text.
    if (c->OnChange) c->OnChange();
    return true;
  };
}

std::vector<ScreenClass> PersonalDetailsScreens() {
  return ScreenClasses<TWelcome06b, TWelcome06c, TWelcome06d, TWelcome06f>();
}

}  // namespace qelt
