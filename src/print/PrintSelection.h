#pragma once
// What "Preview or Print" puts into one report: the parts the user ticks,
// each laid out from its scripts in a fixed order, with the pages that
// depend on worksheet rows frozen as soon as they are laid out (the next row
// is loaded into the same work fields and would change them otherwise).
// A part whose scripts are not built in yet simply adds no pages.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qelt {

class TXReport;

// The boxes of the selection screen, in the order the report is built.
enum class PrintBox {
  Alldetails,
  Taxreturnpages,
  SupplemPages,
  Business,
  Estimation,
  Attachments,
  FTB,
  Worksheets,
  CGT,
  Depn,
  Notes,
  BBonus,
};
constexpr int kPrintBoxCount = 12;

struct PrintBoxInfo {
  PrintBox box;
  const char* name;     // the component's name on the screen
  const char* caption;  // with its accelerator
  const char* cliName;  // the name qelt-cli print --select takes
};
const std::array<PrintBoxInfo, kPrintBoxCount>& PrintBoxes();

struct PrintSelection {
  std::array<bool, kPrintBoxCount> ticked{};

  bool operator[](PrintBox box) const { return ticked[static_cast<size_t>(box)]; }
  void Set(PrintBox box, bool on) { ticked[static_cast<size_t>(box)] = on; }
  // The return's pages only.
  static PrintSelection ReturnPages();
  // The return as it is lodged on paper: its pages, then the supplement
  // and the business and professional items schedule when it has them
  // (its own schedule questions 133 and 139 say so once the totals are
  // recalculated). What the selection screen ticks at first and what
  // qelt-cli print prints without --select.
  static PrintSelection ForReturn();
  // "All details": every part.
  static PrintSelection All();
};

// What the user last ticked for the return file `returnFile` (by its full
// path), kept in the user's settings so that it outlives the session; nothing
// when the user has not chosen for that file yet. A return not saved yet
// (empty name) keeps its choice for as long as the program runs. The choice
// is about paper, not about the return, so the return itself is not changed.
std::optional<PrintSelection> KeptPrintSelection(const std::string& returnFile);
// False when the settings could not be written (the choice then lasts the session).
bool KeepPrintSelection(const std::string& returnFile, const PrintSelection& selection);
// Forgets the choices of the session (tests).
void ForgetSessionPrintSelections();

// "return,notes" → the selection; nothing and the reason when a name is unknown.
std::optional<PrintSelection> ParsePrintSelection(std::string_view list, std::string& error);
// The selection → "return,notes", as ParsePrintSelection reads it; "none"
// when nothing is ticked.
std::string PrintSelectionNames(const PrintSelection& selection);

// The fields the page heads print: today's date (396), the name (397), the
// postal address on one line (398) and on two (583, 584).
void FillPrintHeadFields();

// Turns a laid-out page into fixed text: every field record becomes a text
// record holding what the field shows now. A "<" in the text becomes
// " less than " so that the user's words are never read as inline tags (the
// field itself is left as it is). `boxed` frames the texts as the fields
// were framed (boxed mode; pages positioned relatively always are).
void FreezePage(TXReport& report, int page, bool boxed);
// The same for the fields of the page whose boxes' tops `placedAt` accepts
// (in script units from the top of the page): a page that prints two
// worksheet rows freezes each half with its row loaded.
void FreezeFields(TXReport& report, int page, bool boxed, const std::function<bool(int top)>& placedAt);

// Where the second dependant of a dependant page begins, in script units.
inline constexpr int kSecondDependantTop = 1440;

// Builds the whole print-out for the selection into `report` (appending).
// Recalculates the totals first. Whatever the user has open in the worksheet
// work fields is put back afterwards, and printing alone does not mark the
// return as changed.
void BuildPrintOut(TXReport& report, const PrintSelection& selection);

// Bands first … last of one script on its own, as the non-lodgment advice
// prints. A script that is part of the print-out is laid out as the
// print-out lays it out: after the estimate is worked out, once for each
// row of its worksheets, with its lists filled and its pages frozen.
void BuildScriptPrintOut(TXReport& report, std::string_view script, int first = 1, int last = 9999);

}  // namespace qelt
