/*
 * Readies the engine for one input. A name ending in .TAX is opened as a return file with the
 * entered tax file number; any other input is read as an answers file into a new return. Every
 * call resets the store, the interview position and the validation messages first.
 */
#include "cli/CliInput.h"

#include "calc/DerivedTotals.h"
#include "check/FormatChecks.h"
#include "check/Validation.h"
#include "cli/AnswersFile.h"
#include "print/FieldTypes.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/Text.h"

namespace qelt {

namespace {

bool EndsWithTax(const std::string& path) {
  return path.size() >= 4 && UpperAscii(path.substr(path.size() - 4)) == ".TAX";
}

}  // namespace

bool LoadReturnInput(const std::string& input, const std::string& tfn, InputProblem& problem) {
  // A fresh store, position and message list: a return read before this one
  // in the same process leaves nothing behind.
  InitEngine();
  Interview() = InterviewPosition{};
  ClearValidationMessages();
  // The suffix is compared case-insensitively, and every other name is treated as an answers file.
  if (EndsWithTax(input)) {
    DeclareFieldTypes();
    if (TfnDigits(tfn).empty()) {
      // The flag is true for problems with the command-line options and false for problems with
      // the file itself.
      problem = {"a .TAX file needs --tfn DIGITS", true};
      return false;
    }
    SetEnteredTfn(tfn);
    const ReturnFileResult opened = OpenReturnFile(input);
    if (!opened.ok) {
      problem = {opened.message.empty() ? "Unable to open file - " + input : opened.message, false};
      return false;
    }
    NormaliseResumePoint(Interview().currentSection, Interview().currentScreen);
    return true;
  }
  if (!tfn.empty()) {
    problem = {"--tfn is for .TAX files only", true};
    return false;
  }
  StartNewReturn();
  DeclareFieldTypes();
  std::string error;
  // The store was already reset above, so a rejected answers file leaves the fresh, empty return.
  if (!LoadAnswers(input, error)) {
    problem = {error, false};
    return false;
  }
  return true;
}

}  // namespace qelt
