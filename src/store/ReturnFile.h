#pragma once
// The return on disk: one enciphered ".TAX" file holding the whole field
// store, the worksheets and the point in the interview where the user was.
//
// Plain form (little-endian), enciphered under the key of tag 1's digits:
//   55-byte banner, resume section (i32), resume screen (i32), history count
//   N (i32), N screen numbers (i32), then field entries in ascending tag
//   order: tag (i32), type (u8), payload by type.
//
// Saving and opening report what went wrong as values; the desktop decides
// which box to show. Plain content is only ever held in memory.

#include <functional>
#include <string>
#include <string_view>

#include "store/FieldStore.h"
#include "store/InterviewPosition.h"

namespace qelt {

// Written at the start of every return and compared in full on reading; it
// never changes, or older returns would no longer open.
inline constexpr std::string_view kReturnBanner = "Qelt 2002 - Tax Return 2002 - Copyright Qelt Software. ";
static_assert(kReturnBanner.size() == 55);

inline constexpr const char* kBadExtensionMessage = "File extension must be .TAX";
inline constexpr const char* kInvalidFileNameMessage = "Invalid filename";
inline constexpr const char* kUnableToOpenPrefix = "Unable to open file - ";

// A file that deciphers to no return was most likely opened under another
// tax file number than it was saved under: "Unable to open file - NAME",
// then a line that says so.
std::string UnableToOpenMessage(const std::string& fileName);

// ---------------------------------------------------------------------------
// State kept between saves and opens

// Full path of the open return (empty for an unnamed return).
const std::string& ReturnFileName();
void SetReturnFileName(std::string path);
// Called whenever the name changes: set, opened, cleared or given to a new return.
void SetReturnFileNameListener(std::function<void()> changed);
// The tax file number typed at the open prompt, as its digits only.
const std::string& EnteredTfn();
void SetEnteredTfn(std::string_view typed);
// True once a file's fields were read or a new return's file was written.
bool ReturnLoaded();
void SetReturnLoaded(bool loaded);

// The main window's caption: "Qelt 2002", and " - NAME.TAX" once the return
// has a file.
std::string ReturnCaption();

// ---------------------------------------------------------------------------
// The plain form

// The plain form of `store` and `position`, by the "written only when" rules:
// type 1 always; 2 and 3 unless exactly 0; 4 holding text; 5 always; 6 when
// checked; 7 and 8 when their list has something in it.
std::string BuildPlainForm(const FieldStore& store, const InterviewPosition& position);

enum class PlainFormStatus {
  Read,       // everything was read and applied
  BadBanner,  // not a return, or a wrong key
  BadTag,     // a field entry with a tag outside 1..1999
  Damaged,    // runs past its end, or holds what no writer writes
};

struct PlainFormRead {
  PlainFormStatus status = PlainFormStatus::Damaged;
  int badTag = 0;      // BadTag: the tag that was met
  int lastTag = 0;     // BadTag: the last good tag (0 when none)
  int damagedTag = 0;  // Damaged: the field where it showed (0 before the fields)
  bool anyField = false;
};

// Reads a plain form. Only a form read to its end is applied: the store is
// cleared (fields keep their declared types, as ClearAllFields leaves them),
// the fields of the file are put in, and the position takes the resume point
// and the history. Anything else leaves the store and the position untouched.
//
// The format has no checksum, so damage is found by what every writer does:
// fields in ascending tag order, only the type codes and payloads a field can
// have (a field the forms declare as a number holds a number), texts of the
// lengths their type stands for and without control characters (C1
// included), lists ending their lines in CR LF, amounts a field can hold in
// the canonical x87 form with at most eight decimals (none keeps more),
// worksheets numbered from 1 without gaps with their items in tag order, and
// a resume point and history of real screen numbers.
PlainFormRead ReadPlainForm(std::string_view plain, FieldStore& store, InterviewPosition& position);

// ---------------------------------------------------------------------------
// Saving and opening

struct ReturnFileResult {
  bool ok = false;
  std::string message;    // when !ok: the text to show (may be empty: nothing to show)
  std::string warning;    // when ok: a backup step that failed
  bool damaged = false;   // when !ok: the file opened with the right key but is damaged
  bool readOnly = false;  // when !ok: a save left a read-only file as it was
};

inline constexpr const char* kDamagedFileText = "the file is damaged";

// NAME.TAX -> NAME.BAK: the companion made by replacing the extension.
std::string ReturnCompanionName(const std::string& fileName, std::string_view extension);

// Writes the open return to `fileName` under the key of tag 1, keeping the
// previous file as NAME.BAK. On failure the old file and NAME.BAK are as they
// were. Callers lower ReturnChanged after a successful save. A read-only
// file is left as it is (readOnly in the result) unless `replaceReadOnly`:
// only the user, asked, may say it goes.
ReturnFileResult SaveReturnFile(const std::string& fileName, bool replaceReadOnly = false);

// Reads `fileName` into the store, keyed by EnteredTfn or, when a return is
// loaded and nothing was typed, by tag 1 of the current return. On failure
// the store is untouched, ReturnFileName is cleared, ReturnLoaded is false and
// the position is section 0, screen 0; the message is the one to show.
ReturnFileResult OpenReturnFile(const std::string& fileName);

// Whether `fileName` reads back under the key of the tax file number `tfn`
// (its digits count), without touching the store. A file that cannot be read
// or deciphered at all is no question of the number: true, and the open says
// what is wrong with it.
bool ReturnFileTakesTfn(const std::string& fileName, std::string_view tfn);

// A new, empty return: the store cleared and given its defaults, the history
// emptied, no file name, the form overlay cleared, nothing changed.
void StartNewReturn();

// ---------------------------------------------------------------------------
// File names

enum class FileNameStatus { Ok, BadExtension, Invalid };

struct CompletedFileName {
  FileNameStatus status = FileNameStatus::Invalid;
  std::string path;     // Ok: the full path, the name part upper-cased
  std::string message;  // otherwise: the text to show
};

// Checks a name typed by the user and completes it: ".tax" added when it has
// no extension, expanded against `directory`. The directory keeps its case;
// the name is upper-cased.
CompletedFileName CompleteReturnFileName(std::string_view typed, const std::string& directory);
// The same against the process's current directory.
CompletedFileName CompleteReturnFileName(std::string_view typed);

// The first screens of a new return: the file name and the tax file number
// as typed, checked in order. Empty when both are acceptable; otherwise the
// message, and `tfnAtFault` tells which entry to focus.
std::string CheckNewReturnEntries(std::string_view fileName, std::string_view tfn, bool& tfnAtFault);

// Names a new return: tag 1 and tag 930 as typed, the file written to `path`
// and read straight back.
ReturnFileResult CreateNewReturnFile(const std::string& path, std::string_view typedFileName,
                                     std::string_view typedTfn);

}  // namespace qelt
