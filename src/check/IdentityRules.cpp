// Who lodges: agent number, tax file number, residency, title and sex, names,
// addresses, date of birth, phone, spouse, date of death, refund account; and
// the free-text additional-information lists.

#include <algorithm>

#include "check/FormatChecks.h"
#include "check/MessageReasons.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "store/Amounts.h"
#include "store/Clock.h"
#include "store/Dates.h"

namespace qelt {

using namespace notation;

namespace {

// Detail texts that name the field, passed to the agent number rules on field 997 and the TFN
// rules on field 1.
constexpr std::string_view kAgent = "AAE - Tax Agent No";
constexpr std::string_view kTfn = "AAD - Tax File Number";

// Checks ASCII letter ranges directly, so the result does not depend on the locale as isalpha
// would.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Field 870 works as a switch for test returns. With it unchecked, a test agent number or test TFN
// raises 6063 or 6056. With it checked, a TFN that is not a test one raises the same 6056, told
// apart only by its detail text.
void AgentAndTfnRules() {
  Rule(FieldTooLong(997, 8), 5107, 101, kAgent);
  Rule(empty(997), 5115, 101, kAgent);
  Rule(BadTaxAgentNo(str(997)), 5119, 101, kAgent);
  Rule(filled(997) && !IsAllDigits(text(997)), 5141, 101, kAgent);
  Rule(oneOf(str(997), {"11110010", "11110052", "11110706"}), 5199, 101, kAgent);
  Rule(unchk(870) && IsTestTaxAgentNo(str(997)), 6063, 101, kAgent);
  // Fields 1216 and 1217 go together: one filled and the other blank raises 5123.
  Rule(anyFilled({1216, 1217}) && anyEmpty({1216, 1217}), 5123, 201);
  Rule(str(1216) == "01/07/2001" && str(1217) == "30/06/2002", 6370, 201);
  Rule(FieldTooLong(1, 9, true), 5107, 201, kTfn);
  Rule(!CheckTFN(str(1)), 5118, 201, kTfn);
  Rule(filled(1) && !IsAllDigits(text(1)), 5141, 201, kTfn);
  Rule(filled(1) && unchk(870) && IsTestTFN(str(1)), 6056, 201, kTfn);
  Rule(filled(1) && chk(870) && !IsTestTFN(str(1)), 6056, 201,
       "Test returns should have test tax file numbers");
}

void ResidencyTitleSexRules() {
  Rule(neither(2, 3), {5115, 15401}, 201, "Resident");
  Rule(BadNameChars(str(6)), {5114, 15382}, 201, "Title");
  Rule(neither(4, 5), 5115, 201, "Sex");
  Rule(neither(4, 5), {5133, 15293}, 201, "Taxpayer Sex Code");
  // Upper-cased once so that "Mrs", "mrs" and "MRS" all compare equal to "MRS" in the rules below.
  const std::string title = UpperAscii(str(6));
  Rule(title == "MR" && unchk(4), 5137, 201, "Title/Sex");
  Rule(oneOf(title, {"MRS", "MISS", "MS"}) && unchk(5), 5138, 201, "Title/Sex");
  // Once field 31 holds a valid date, the title must be one of the three codes EF, RF or TF from
  // the title table.
  Rule(!DateTextInvalid(str(31)) && !oneOf(title, {"EF", "RF", "TF"}), 5274, 201, "Death/Title");
}

void NameRules() {
  // The family name gets the template's checks, limited to 30 characters; being blank is reported
  // separately by the next rule.
  CheckNameTemplate({7, 201, 30, 15383, "Family name"});
  Rule(empty(7), {5115, 15104}, 201);
  CheckNameTemplate({576, 201, 15, 15384, "First name"});
  Rule(filled(577) && empty(576), 5440, 201);
  CheckNameTemplate({577, 201, 30, 15385, "Other names"});
  // Fields 9 and 10 decide on field 384: with 10 checked it must be filled and is then run through
  // the template, while with 9 checked it must be blank.
  Rule(neither(9, 10), 5115, 202);
  Rule(chk(10) && empty(384), 5661, 202);
  Rule(chk(9) && filled(384), 5662, 202);
  if (chk(10)) CheckNameTemplate({384, 202, 30, 15386, "Previous family name"});
}

void AddressRules() {
  // Both addresses use the same template, each with its own six field tags, address kind, screen
  // and message texts.
  CheckAddressTemplate({11, 12, 13, 14, 15, 16},
                       {AddressKind::Postal, 203, "Postal address", " - Postal address",
                        "Postal Address State", "Postal Address Postcode", "Current postal address", 15387});
  CheckAddressTemplate({21, 22, 23, 24, 25, 26},
                       {AddressKind::Home, 204, "Home address", " - Home address", "Home Address State",
                        "Home Address Postcode", "Home address", 15388});
}

void BirthAndPhoneRules() {
  // Validity is worked out once. The future-date check runs only on a valid date, so the value_or
  // fallback is not what gets compared in that case.
  const bool dobInvalid = DateTextInvalid(str(27));
  Rule(dobInvalid, {5115, 15232}, 201);
  if (!dobInvalid) {
    const Date dob = ParseDate(str(27)).value_or(Date{});
    const Date today = Today();
    // The detail shows both dates, so the user sees which date counted as today.
    Rule(dob > today, 5360, 201, "DOB = " + FormatDate(dob) + "  Date: " + FormatDate(today));
  }
  // The area code in 28 allows up to 4 digits and needs at least 2; the number in 29 allows up to
  // 15. Each of the two requires the other.
  Rule(FieldTooLong(28, 4), 5107, 203, "Daytime contact area code");
  Rule(FieldTooLong(29, 15), 5107, 203, "Daytime contact phone number");
  Rule(filled(28) && !IsAllDigits(text(28)), 5141, 203, "Daytime contact area code");
  Rule(filled(29) && !IsAllDigits(text(29)), 5141, 203, "Daytime contact phone number");
  Rule(filled(28) && empty(29), 5309, 203);
  Rule(filled(29) && empty(28), 5310, 203);
  Rule(filled(28) && text(28).size() < 2, 6421, 203);
}

void SpouseRules() {
  const NameField familyName{262, 7701, 30, 15389, "Spouse family name"};
  CheckNameLength(familyName);
  CheckNameChars(familyName);
  // Message 5124 fires when the spouse family name is blank but field 99 holds the one listed
  // value with 100 blank, or 270 or 272 is filled.
  Rule(empty(262) && ((Int(raw(99)) == 1437.0L && empty(100)) || filled(270) || filled(272)), 5124, 7701);
  Rule(anyFilled({580, 581}) && anyEmpty({262, 580}), 5251, 7701);
  Rule(filled(262) && GetFieldInt(113) > 0 && empty(270), 5255, 7701);
  CheckNamePatterns(familyName);
  Rule(unchk(266) && allEmpty({268, 269}) && anyFilled({265, 270, 809, 810, 808, 271, 272, 273, 262}), 5286,
       7701);
  Rule(empty(262) && !(unchk(266) && DateTextInvalid(str(268)) && DateTextInvalid(str(269))), 5422, 7701);
  Rule(pos(219) && anyEmpty({262, 270}), 5423, 7701);
  // The threshold applies to field 126 alone and also to the sum of 96, 126, 107 and 191, together
  // with the spouse conditions before them.
  Rule((filled(262) || chk(266)) && chk(119) && raw(126) >= 1943.0L &&
           raw(96) + raw(126) + raw(107) + raw(191) >= 14539.0L &&
           (empty(117) || allEmpty({270, 809, 810, 808})),
       5580, 7701);
  CheckNameTemplate({580, 7701, 15, 15389, "Spouse first name"});
  CheckNameTemplate({581, 7701, 30, 15389, "Spouse other names"});
  // The first character of the spouse's first name must be an ASCII letter.
  Rule(filled(580) && !IsLetter(c1(580)), 6069, 7701);
}

void DeathRules() {
  const auto death = ParseDate(str(31));
  // A date that does not parse leaves the optional empty, so this rule cannot fire; only a parsed
  // date after kYearEnd does.
  Rule(filled(31) && death && *death > kYearEnd, 5009, 201);
}

void BankAccountRules() {
  // Account numbers shorter than 9 characters are padded on the left with zeros before any check,
  // so "12345" is stored and checked as "000012345". Longer ones are left as they are for the
  // length rule to report.
  if (filled(36)) {
    const std::string account = str(36);
    if (account.size() < 9) SetFieldStr(36, std::string(9 - account.size(), '0') + account);
  }
  // Padding the number is no reason of the first rule below.
  reasons::StartAfresh();
  Rule(FieldTooLong(35, 6), 5107, 224, "EFT details - BSB");
  Rule(FieldTooLong(36, 9), 5107, 224, "EFT details - Account no.BSB");
  Rule(FieldTooLong(37, 32), 5107, 224, "EFT details - Account name");
  Rule(BadTextChars(str(37)), {5109, 15391}, 224);
  Rule(BadNameChars(str(36)), {5114, 15390}, 224);
  Rule(neither(33, 34), 5115, 224, "EFT details");
  Rule(filled(35) && !IsAllDigits(text(35)), 5141, 224, "EFT details - BSB");
  // The BSB is compared as text. For six digits that matches numeric order, so "012000" and
  // "011999" fail while "012001" passes; shorter values fail on their length.
  Rule(filled(35) && (text(35) <= "012000" || text(35).size() < 6), 5312, 224);
  Rule(chk(33) && anyFilled({35, 36, 37}), 5313, 224);
  // With 34 checked, the three EFT fields go together: all or none.
  Rule(chk(34) && anyFilled({35, 36, 37}) && anyEmpty({35, 36, 37}), 5314, 224);
  Rule(HasAccountNameSymbol(str(37)), {5337, 15254}, 224);
  Rule(str(36).find_first_of("' ") != std::string::npos, 5340, 224);
}

// A list that holds nothing but line breaks and other control characters
// carries no information; anything else was typed by the user and is kept.
bool OnlyControlCharacters(const TextList& lines) {
  // An empty list, or one made only of empty lines, also counts, because all_of is true over
  // nothing.
  return std::all_of(lines.begin(), lines.end(), [](const std::string& line) {
    // The cast makes bytes from 0x80 upward count as typed text; as plain char they could be
    // negative and fall below ' '.
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
  });
}

// A missing list is skipped. Otherwise each line is checked on its own, so every offending line
// raises its own message.
void AdditionalInfoList(int tag, int screen, bool clearWhenBlank) {
  const TextList* lines = GetFieldLst(tag);
  if (!lines) return;
  if (clearWhenBlank && OnlyControlCharacters(*lines)) {
    ClearField(tag);
    return;
  }
  for (const std::string& line : *lines) Rule(BadTextChars(line), {5109, 15350}, screen);
}

}  // namespace

// The order of calls sets the order of the messages. The bank account rules come last, and they
// may rewrite field 36 before their own checks.
void ValidateIdentity() {
  AgentAndTfnRules();
  ResidencyTitleSexRules();
  NameRules();
  AddressRules();
  BirthAndPhoneRules();
  SpouseRules();
  DeathRules();
  BankAccountRules();
}

// Only the last three lists are cleared when they carry no text; the first five are only checked
// for characters.
void ValidateAdditionalInfo() {
  AdditionalInfoList(410, 2001, false);
  AdditionalInfoList(840, 3001, false);
  AdditionalInfoList(841, 3001, false);
  AdditionalInfoList(540, 1801, false);
  AdditionalInfoList(974, 7501, false);
  AdditionalInfoList(541, 4601, true);
  AdditionalInfoList(553, 5501, true);
  AdditionalInfoList(926, 201, true);
}

}  // namespace qelt
