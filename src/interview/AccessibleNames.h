#pragma once
// The words assistive technology reads for a screen's controls, taken from
// what the screen shows: a box is named by the caption beside it, a tick or
// a button by its own text (after the question it answers, if any), a table
// by the caption over it. The screen's help box describes its controls.

#include <string>

#include "interview/TChildForm.h"

namespace qelt {

// The caption shown for a control: the one it was declared with, else the
// caption on its row to its left (for a table, a list or lines of text: the
// one just above). Null when the screen shows none.
const ScreenControl* CaptionOf(const ScreenControl& control);

// The words a caption or label shows (a tagged text laid out, mnemonic
// markers dropped).
std::string CaptionWords(const ScreenControl& control);

// The screen's help box: the tagged text anchored to its foot, or null.
const ScreenControl* HelpBoxIn(const TChildForm& form);

// The control's name: its caption and its own text; for a table, list or
// lines of text without a caption, the screen's caption. Empty for a
// caption, which is read by its own words.
std::string AccessibleName(const ScreenControl& control);

// What the screen's help box says, for the controls it describes (the
// controls the taxpayer works with); empty otherwise.
std::string AccessibleDescription(const ScreenControl& control);

// What a screen says in its texts, in their order: read when the screen
// shows, before (or in place of) its first control.
std::string ScreenWords(const TChildForm& form);

}  // namespace qelt
