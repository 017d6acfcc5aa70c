#pragma once
// The field types of the whole return come from the printed form: every print
// field of the return's three scripts declares the type of its field. The
// build reads those declarations out of the scripts into a table, so typing
// the store costs no script loading. Every program applies it once the store
// exists and the new-return defaults are set, before any answer is applied.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "lodge/LodgmentDictionary.h"

namespace qelt {

// The scripts of the printed return, in page order: 8, 4 and 4 pages.
inline constexpr const char* kReturnFormScripts[] = {"MAINFORM", "SUPPLEMENT", "BUSINESS"};

// The store type a print field's format code gives its field: 0, 4, 5 short
// text; 1 dollars; 2 cents; 3 whole number; 6, 14, 15 check mark; -1 for the
// codes that leave the type alone.
int FieldTypeOfFormatCode(int code);

// Applies one declaration to the current store (a check field keeps the
// format code in its second payload byte).
void DeclareFieldType(int tag, int code);

// One declaration of the table made from the scripts at build time.
struct FieldTypeEntry {
  std::int16_t tag;
  std::uint8_t code;
};
// Each tag the three return scripts declare, once, in script order.
std::span<const FieldTypeEntry> ReturnFieldTypes();

// Applies the table to the current store with the declaration above.
void DeclareFieldTypes();

// One print field of the return as a script declares it.
struct FieldDeclaration {
  int tag = 0;
  int code = 0;
  int type = -1;  // FieldTypeOfFormatCode(code)
  std::string script;
  int page = 0;  // within its script
};
// Every field declaration of the three scripts as loading them through the
// report engine makes it, in load order (the report
// engine declares a tag once when it comes twice in a row).
std::vector<FieldDeclaration> ReturnFormDeclarations();

// What is wrong with a set of declarations: a tag declared with two format
// codes, or a declared type that contradicts the lodgment dictionary's type
// for the tag (a tick declared as text, a date as an amount, cents as
// dollars, ...). One line per problem; empty when they agree.
std::vector<std::string> DeclarationProblems(const std::vector<FieldDeclaration>& declarations);

// The lodgment type of each tag the dictionary names outside groups and
// worksheet blocks (inside them tags are columns and work fields).
std::map<int, char> LodgmentTypes();
// The records of the block of the worksheet kind whose list is `listTag`,
// the columns of its groups left out, and the lodgment type of each work
// field in it (a group counts as one field, type 'G').
std::vector<LodgmentRecord> WorksheetBlockRecords(int listTag);
std::map<int, char> WorksheetLodgmentTypes(int listTag);

// The store types that agree with a lodgment type letter; empty for letters
// that say nothing about a single field's type.
std::vector<int> StoreTypesOfLodgmentType(char lodgmentType);

}  // namespace qelt
