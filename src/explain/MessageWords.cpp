#include "explain/MessageWords.h"

#include "check/MessageReasons.h"
#include "explain/Explain.h"
#include "interview/ScreenCatalogue.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

// Past this many boxes (a rule over every income item) the lines stop
// helping; the rest are counted.
constexpr size_t kMostLines = 12;

int DeclaredOrHeldType(int tag) {
  const FieldStore* store = CurrentFieldStore();
  if (!store) return 0;
  const int held = store->FieldType(tag);
  return held != kTypeUnset ? held : store->DeclaredType(tag);
}

}  // namespace

std::string BoxName(int tag) {
  std::string label = FieldLabel(tag);
  if (label.starts_with("Field ") && IsWorkedOut(tag))
    return "a figure Qelt works out (field " + std::to_string(tag) + ")";
  return label;
}

std::string BoxValueWords(int tag, const std::string& text) {
  const int type = DeclaredOrHeldType(tag);
  if (type == kTypeCheck) return text.empty() ? "not ticked" : "ticked";
  // A list holds a table's cells one a line: its rows are the rule's detail.
  if (type == kTypeTextList) return text.empty() ? "empty" : "filled in";
  if (text.empty()) return "blank";
  return type == kTypeLongText || type == kTypeShortText ? "\"" + text + "\"" : text;
}

std::vector<ReasonLine> MessageReasonLines(int index) {
  const MessageReason reason = ValidationMessageReason(index);
  std::vector<ReasonLine> lines;
  if (!reason.recorded) return lines;
  for (const ReasonInput& in : reason.inputs) {
    if (lines.size() == kMostLines) {
      const size_t more = reason.inputs.size() - kMostLines;
      lines.push_back({0, 0, "and " + std::to_string(more) + (more == 1 ? " more box" : " more boxes")});
      break;
    }
    lines.push_back({in.tag, FieldScreen(in.tag), BoxName(in.tag) + ": " + BoxValueWords(in.tag, in.text)});
  }
  return lines;
}

std::string ScreenName(int number) {
  if (number <= 0 || !FindCatalogueEntry(number)) return {};
  std::string caption = CatalogueCaption(number);
  // A screen that sets its caption as it is shown is named by its part of the interview.
  if (caption.empty())
    for (const SectionCaption& s : SectionCaptions())
      if (s.section == number / 100) caption = s.caption;
  return caption.empty() ? "Screen " + std::to_string(number) : caption;
}

}  // namespace qelt
