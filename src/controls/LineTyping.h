#pragma once
// What the tax edit and a table cell's editor share when a key or a paste
// has been read: the text changed so that Ctrl+Z can take it back, and the
// note on what was left out shown at once beside the box.

#include <string>

#include "controls/TaxEditCore.h"

class QLineEdit;
class QWidget;

namespace qelt {

// Puts the outcome of a key typed at [selStart, selStart + selLength) of
// `before` into the edit as one step of its own undo history.
void ApplyTyped(QLineEdit& edit, const std::string& before, int selStart, int selLength,
                const KeyOutcome& out);

// Shows `note` just below `box`, where the taxpayer is looking, for a few
// seconds; nothing to dismiss, and the keys go on into the box. The note
// window belongs to `owner` (the box when none): a table's cell editors
// come and go, the table stays.
void ShowTypingNote(QWidget& box, const std::string& note, QWidget* owner = nullptr);
inline constexpr const char* kTypingNoteName = "TypingNote";
inline constexpr int kTypingNoteMs = 5000;

}  // namespace qelt
