/*
 * Types the store's fields from the print fields of the return's scripts and checks those types
 * against the lodgment dictionary. At run time, DeclareFieldTypes applies the build-time table
 * through DeclareFieldType. ReturnFormDeclarations instead loads each script band by band through
 * the report engine and collects what it declares, and DeclarationProblems compares that list with
 * LodgmentTypes. The dictionary walks treat a 'W' or 'w' record as the start of a worksheet block.
 */
#include "print/FieldTypes.h"

#include <algorithm>
#include <map>

#include "lodge/LodgmentDictionary.h"
#include "print/Report.h"
#include "store/FieldStore.h"

namespace qelt {

int FieldTypeOfFormatCode(int code) {
  switch (code) {
    case 0:
    case 4:
    case 5:
      return kTypeShortText;
    case 1:
      return kTypeDollars;
    case 2:
      return kTypeCents;
    case 3:
      return kTypeWhole;
    case 6:
    case 14:
    case 15:
      return kTypeCheck;
    default:
      return -1;
  }
}

void DeclareFieldType(int tag, int code) {
  // Declarations with no type, no current store or no record for the tag change nothing.
  const int type = FieldTypeOfFormatCode(code);
  if (type < 0) return;
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  FieldRecord* r = store->Record(tag);
  if (!r) return;
  // A text the defaults already put there stays: short and long text are one
  // kind of field, and re-typing a long text would drop it.
  if (type == kTypeShortText && (r->type == kTypeLongText || r->type == kTypeShortText)) return;
  store->SetFieldType(tag, type);
  store->NoteDeclaredType(tag, type);
  // The tick's display code (X, Y/N or FINAL) rides along in the payload.
  if (type == kTypeCheck) r->payload[1] = static_cast<std::uint8_t>(code);
}

// Written at build time by qelt-scriptc field-types.
extern const FieldTypeEntry kReturnFieldTypes[];
extern const std::size_t kReturnFieldTypeCount;

std::span<const FieldTypeEntry> ReturnFieldTypes() { return {kReturnFieldTypes, kReturnFieldTypeCount}; }

void DeclareFieldTypes() {
  for (const FieldTypeEntry& e : ReturnFieldTypes()) DeclareFieldType(e.tag, e.code);
}

std::vector<FieldDeclaration> ReturnFormDeclarations() {
  std::vector<FieldDeclaration> out;
  for (const char* name : kReturnFormScripts) {
    TXReport report(nullptr);
    int page = 0;
    // The callback reads `page` by reference, so each declaration gets the band being loaded when
    // it fires.
    report.OnSetFieldType = [&](int tag, int code) {
      out.push_back({tag, code, FieldTypeOfFormatCode(code), name, page});
    };
    // Every band of these scripts opens its own page, so loading band by band
    // numbers the pages.
    for (int band = 1; band <= 255; ++band) {
      page = band;
      const int before = report.PageCount();
      // Loading stops at the first band that fails to load or adds no page, or after band 255.
      if (report.LoadScript(name, band, band) != LoadResult::Loaded || report.PageCount() == before) break;
    }
  }
  return out;
}

std::vector<int> StoreTypesOfLodgmentType(char lodgmentType) {
  switch (lodgmentType) {
    case 'T':
    case 'U':
      return {kTypeShortText, kTypeLongText};
    case 'D':  // dates are kept as their "dd/mm/yyyy" text
      return {kTypeShortText};
    case 'I':  // digits: identifiers as text, counts as whole numbers
      return {kTypeShortText, kTypeWhole};
    case '$':
    case 'L':
      return {kTypeDollars};
    case 'C':
      return {kTypeCents};
    case 'y':
      return {kTypeWhole, kTypeDollars, kTypeCents};
    case 'Q':
    case 'q':
    case 'X':
    case 'x':
    case 'Y':
    case 'E':
      return {kTypeCheck};
    default:
      return {};
  }
}

std::map<int, char> LodgmentTypes() {
  std::map<int, char> types;
  bool inBlock = false;
  for (const LodgmentRecord& r : LodgmentDictionary()) {
    // A 'W' or 'w' record opens a block and the next record flagged 'E' closes it; neither record
    // is collected.
    if (r.type == 'W' || r.type == 'w') {
      inBlock = true;
      continue;
    }
    if (inBlock && r.flag == 'E') {
      inBlock = false;
      continue;
    }
    if (inBlock || r.flag == 'M' || r.tag < 1 || r.tag > 1999) continue;
    // emplace keeps the first type when a tag comes twice.
    types.emplace(r.tag, r.type);
  }
  return types;
}

std::vector<LodgmentRecord> WorksheetBlockRecords(int listTag) {
  std::vector<LodgmentRecord> records;
  bool inside = false;
  for (const LodgmentRecord& r : LodgmentDictionary()) {
    if (r.type == 'W' || r.type == 'w') {
      // The next block header ends the wanted block; a header for any other tag leaves `inside`
      // false.
      if (inside) break;
      inside = r.tag == listTag;
      continue;
    }
    if (!inside || r.flag == 'M') continue;
    // An 'E' record with tag 0 ends the block, but 'E' records with other tags are kept.
    if (r.flag == 'E' && r.tag == 0) break;
    records.push_back(r);
  }
  return records;
}

std::map<int, char> WorksheetLodgmentTypes(int listTag) {
  std::map<int, char> types;
  for (const LodgmentRecord& r : WorksheetBlockRecords(listTag)) types.emplace(r.tag, r.type);
  return types;
}

std::vector<std::string> DeclarationProblems(const std::vector<FieldDeclaration>& declarations) {
  std::vector<std::string> problems;
  const std::map<int, char> lodged = LodgmentTypes();
  std::map<int, const FieldDeclaration*> first;
  auto where = [](const FieldDeclaration& d) { return d.script + " page " + std::to_string(d.page); };
  for (const FieldDeclaration& d : declarations) {
    // Only the first declaration of each tag is remembered, and later ones are compared with it.
    auto [it, fresh] = first.try_emplace(d.tag, &d);
    if (!fresh && it->second->code != d.code) {
      problems.push_back("field " + std::to_string(d.tag) + " has format code " + std::to_string(d.code) +
                         " on " + where(d) + " but " + std::to_string(it->second->code) + " on " +
                         where(*it->second));
      continue;
    }
    // Repeats of a tag, and codes that give no type, skip the dictionary check.
    if (!fresh || d.type < 0) continue;
    const auto l = lodged.find(d.tag);
    if (l == lodged.end()) continue;
    const std::vector<int> agree = StoreTypesOfLodgmentType(l->second);
    // A letter with no agreeing types passes; otherwise the type must be one of them. So a tag
    // lodged as 'C' but declared with code 1 (dollars) is reported.
    if (!agree.empty() && std::find(agree.begin(), agree.end(), d.type) == agree.end())
      problems.push_back("field " + std::to_string(d.tag) + " is lodged as '" + std::string(1, l->second) +
                         "' but " + where(d) + " declares type " + std::to_string(d.type) + " (format code " +
                         std::to_string(d.code) + ")");
  }
  return problems;
}

}  // namespace qelt
