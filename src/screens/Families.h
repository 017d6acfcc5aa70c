/*
 * Keeps the one list of screen families as an X-macro: QELT_SCREEN_FAMILIES takes a macro and
 * applies it to each family name in turn, so the same list can expand into different code at each
 * use. Here it yields one function declaration per family, and the registry expands it again to
 * call each of those functions and gather their classes. The order of the lines is the order in
 * which the families' classes are gathered. Adding a family takes one FAMILY line here and a
 * matching <Family>Screens() definition; a line without a definition fails at link time.
 */
#pragma once
// Every family of screens, named once. A family's file defines
// `std::vector<ScreenClass> <Family>Screens()`, listing its classes with
// ScreenClasses<...>(); a new family is one more line here.

#include <vector>

#include "screens/ScreenKit.h"

// clang-format off
#define QELT_SCREEN_FAMILIES(FAMILY)  \
  FAMILY(Welcome)                     \
  FAMILY(PersonalDetails)             \
  FAMILY(Lodging)                     \
  FAMILY(Sts)                         \
  FAMILY(Spouse)                      \
  FAMILY(Refund)                      \
  FAMILY(FtbDebtConsent)              \
  FAMILY(Section)                     \
  FAMILY(IncomeItem01)                \
  FAMILY(IncomeItem02)                \
  FAMILY(IncomeItem04)                \
  FAMILY(IncomeItem05)                \
  FAMILY(IncomeItem06)                \
  FAMILY(IncomeItem07)                \
  FAMILY(IncomeItem08)                \
  FAMILY(IncomeItem09)                \
  FAMILY(IncomeItem10)                \
  FAMILY(IncomeItem11)                \
  FAMILY(IncomeVeteran)               \
  FAMILY(IncomeItem12)                \
  FAMILY(IncomeItem17)                \
  FAMILY(IncomeItem20)                \
  FAMILY(IncomeItem21)                \
  FAMILY(DeductionsOccupationSummary) \
  FAMILY(DeductionsD01)               \
  FAMILY(DeductionsD02)               \
  FAMILY(DeductionsD03)               \
  FAMILY(DeductionsD04)               \
  FAMILY(DeductionsD05)               \
  FAMILY(DeductionsPool)              \
  FAMILY(DeductionsD08)               \
  FAMILY(DeductionsD09)               \
  FAMILY(DeductionsD10)               \
  FAMILY(DeductionsD11)               \
  FAMILY(DeductionsD13)               \
  FAMILY(DeductionsD14)               \
  FAMILY(DeductionsD15)               \
  FAMILY(DeductionsL1)                \
  FAMILY(Summary)                     \
  FAMILY(OffsetDependant)             \
  FAMILY(OffsetRelative)              \
  FAMILY(OffsetSuperannuation)        \
  FAMILY(OffsetPrivateHealth)         \
  FAMILY(OffsetOther)                 \
  FAMILY(OffsetZone)                  \
  FAMILY(MedicareExemption)           \
  FAMILY(MedicareSurcharge)           \
  FAMILY(OtherItemUnder18)            \
  FAMILY(OtherItemTaxes)              \
  FAMILY(SpouseDetails)               \
  FAMILY(StudyDebt)                   \
  FAMILY(Estimate)                    \
  FAMILY(CheckResult)                 \
  FAMILY(SignAndSend)                 \
  FAMILY(PrintSelect)                 \
  FAMILY(BusinessDepreciation)        \
  FAMILY(BusinessLowValuePool)        \
  FAMILY(BusinessItem14)              \
  FAMILY(BusinessSts)                 \
  FAMILY(BusinessProjectPool)         \
  FAMILY(IncomeItem13)                \
  FAMILY(IncomeItem15)                \
  FAMILY(IncomeItem16)                \
  FAMILY(IncomeItem18)                \
  FAMILY(IncomeItem19)                \
  FAMILY(IncomeItem22)                \
  FAMILY(OffsetSenior)                \
  FAMILY(OtherItemC1)                 \
  FAMILY(BabyBonus)                   \
  FAMILY(FamilyBenefitClaim)
// clang-format on

namespace qelt {

// Pastes the family name onto Screens, so FAMILY(Welcome) becomes the declaration
// std::vector<ScreenClass> WelcomeScreens(); the semicolon sits in the macro because the list
// entries carry none.
#define QELT_DECLARE_SCREEN_FAMILY(name) std::vector<ScreenClass> name##Screens();
// Expands to one declaration per listed family; the helper macro is undefined right after, so its
// name is free for other expansions.
QELT_SCREEN_FAMILIES(QELT_DECLARE_SCREEN_FAMILY)
#undef QELT_DECLARE_SCREEN_FAMILY

}  // namespace qelt
