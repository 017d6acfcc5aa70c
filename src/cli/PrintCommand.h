#pragma once
// qelt-cli print: lays out print scripts with a return's values and paints
// them into a PDF file and/or page images.

namespace qelt {

extern const char* const kPrintUsage;
int PrintCommand(int argc, char* argv[]);

}  // namespace qelt
