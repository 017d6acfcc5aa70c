/*
 * Tracks, per thread, which field tags are read between one rule and the next, so each rule
 * reached can be given the boxes it read. While a ReasonRecording or RuleSurvey lives, a
 * field-read observer collects tags into a pending list. RuleReached hands that list to the
 * recorded message at its index, to the survey's visits or to both, then empties it. Reads of
 * scratch copies are credited to the source tag registered through CopiedFor.
 */
#include "check/MessageReasons.h"

#include <algorithm>
#include <map>

#include "store/FieldReads.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

struct Watch {
  bool record = false;  // keep the reasons of listed messages
  bool survey = false;  // keep every rule reached
  // Tags read since the last rule, each source tag once, in the order of first read.
  std::vector<ReasonInput> pending;
  // Maps a scratch tag to the source tag it copies.
  std::map<int, int> scratchSources;
  std::vector<MessageReason> reasons;  // by message index
  std::vector<RuleVisit> visits;
};

Watch& State() {
  // Per thread, as the return being checked is.
  thread_local Watch watch;
  return watch;
}

int SourceOf(int tag) {
  const auto& sources = State().scratchSources;
  const auto it = sources.find(tag);
  return it == sources.end() ? tag : it->second;
}

void Observe(int tag) {
  Watch& w = State();
  tag = SourceOf(tag);
  const bool seen =
      std::any_of(w.pending.begin(), w.pending.end(), [tag](const ReasonInput& in) { return in.tag == tag; });
  if (seen) return;
  // Read through the store itself, which tells no one.
  const FieldStore* store = CurrentFieldStore();
  // The text is kept only while recording and while a store exists, so a survey alone keeps tags
  // only. A repeated read keeps the first text.
  w.pending.push_back({tag, w.record && store ? store->FieldText(tag) : std::string()});
}

void Restart() {
  Watch& w = State();
  w.pending.clear();
  w.scratchSources.clear();
  // The observer stays installed while either watch is on, so ending one leaves the other working.
  SetFieldReadObserver(w.record || w.survey ? &Observe : nullptr);
}

}  // namespace

ReasonRecording::ReasonRecording() {
  State().record = true;
  State().reasons.clear();
  Restart();
}

ReasonRecording::~ReasonRecording() {
  State().record = false;
  Restart();
}

MessageReason ValidationMessageReason(int index) {
  const auto& reasons = State().reasons;
  // An index outside the list gives a default reason with recorded false.
  if (index < 0 || static_cast<size_t>(index) >= reasons.size()) return {};
  return reasons[static_cast<size_t>(index)];
}

RuleSurvey::RuleSurvey() {
  State().survey = true;
  State().visits.clear();
  Restart();
}

RuleSurvey::~RuleSurvey() {
  State().survey = false;
  Restart();
}

const std::vector<RuleVisit>& RuleSurvey::Visits() const { return State().visits; }

namespace reasons {

bool Watching() { return State().record || State().survey; }

void RuleReached(int number, int override, int help, int screen, int index) {
  Watch& w = State();
  if (w.survey) {
    RuleVisit visit{number, override, help, screen, {}};
    for (const ReasonInput& in : w.pending) visit.tags.push_back(in.tag);
    w.visits.push_back(std::move(visit));
  }
  if (w.record && index >= 0) {
    // Growing the list leaves any skipped indices as unrecorded reasons.
    if (w.reasons.size() <= static_cast<size_t>(index)) w.reasons.resize(static_cast<size_t>(index) + 1);
    w.reasons[static_cast<size_t>(index)] = {true, w.pending};
  }
  w.pending.clear();
}

void StartAfresh() { State().pending.clear(); }

void Forget() {
  State().reasons.clear();
  State().pending.clear();
}

// A copy of a copy names the original. After CopiedFor(710, 300), CopiedFor(800, 710) maps 800 to
// 300.
void CopiedFor(int scratch, int source) {
  // A part left empty (an address without a country) is a copy of nothing.
  if (source == 0)
    State().scratchSources.erase(scratch);
  else
    State().scratchSources[scratch] = SourceOf(source);
}

}  // namespace reasons

}  // namespace qelt
