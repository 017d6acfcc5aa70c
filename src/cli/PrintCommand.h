#pragma once
// qelt-cli print: lays out print scripts with a return's values and paints
// them into a PDF file and/or page images. Painting needs Qt, so the command
// runs in its own program, qelt-print, which qelt-cli hands the command to:
// every other command starts without loading Qt at all.

namespace qelt {

inline constexpr const char* kPrintUsage =
    "  print INPUT [--tfn DIGITS] [--pdf OUT.pdf] [--png DIR [--dpi N]]\n"
    "        [--select LIST] [--script NAME[:FIRST-LAST]]...\n"
    "             lay out print scripts with the values of a return (an answers\n"
    "             file, or a RETURN.TAX with its --tfn) and write them as one PDF\n"
    "             (A4, a page per laid-out page) and/or as DIR/page-001.png ...\n"
    "             at N dots per inch (150 unless given); the derived totals\n"
    "             are recalculated first; --select takes the parts the program's\n"
    "             Preview or Print screen offers, comma-separated: return,\n"
    "             supplement, business, estimate, attachments, ftb, worksheets,\n"
    "             cgt, depreciation, notes, babybonus or all (then the --script\n"
    "             pages follow); with neither the return is printed as it is\n"
    "             lodged on paper: MAINFORM, then SUPPLEMENT and BUSINESS when the\n"
    "             return uses them\n";

// The command itself, in qelt-print: argv as qelt-cli got it ("print" first).
int PrintCommand(int argc, char* argv[]);

// In qelt-cli: replaces this process with qelt-print, found beside qelt-cli
// (or in ../libexec/qelt once installed). Returns only when that fails, with
// the exit status.
int HandOverToPrintProgram(char* argv[]);

}  // namespace qelt
