#pragma once
// Why a check's message fired on this return: the boxes its rule read and
// what they held when it read them. The rules report nothing themselves;
// the field store tells which fields were read between one rule and the
// next, so the reasons cannot tell a different story from the rules.
//
// The same watch, kept over every rule reached (raised or not), gives the
// help pages the screens and boxes each message belongs to.

#include <string>
#include <vector>

namespace qelt {

struct ReasonInput {
  int tag = 0;       // the box the taxpayer fills (a check's scratch copy is named by its source)
  std::string text;  // what it held, as the form shows it; empty when blank
};

struct MessageReason {
  bool recorded = false;  // false: the message was listed while no reasons were kept
  std::vector<ReasonInput> inputs;
};

// Keeps the reasons of the messages recorded while it lives. One at a time.
class ReasonRecording {
 public:
  ReasonRecording();
  ~ReasonRecording();
  ReasonRecording(const ReasonRecording&) = delete;
  ReasonRecording& operator=(const ReasonRecording&) = delete;
};

// The reason of the message at `index` of the validation message list; not
// recorded for an index outside the list or a message listed unwatched.
MessageReason ValidationMessageReason(int index);

// One rule reached while a survey ran: its message and the boxes it read.
struct RuleVisit {
  int number = 0;
  int override = 0;
  int help = 0;
  int screen = 0;
  std::vector<int> tags;
};

// Notes every rule reached while it lives, raised or not.
class RuleSurvey {
 public:
  RuleSurvey();
  ~RuleSurvey();
  RuleSurvey(const RuleSurvey&) = delete;
  RuleSurvey& operator=(const RuleSurvey&) = delete;
  const std::vector<RuleVisit>& Visits() const;
};

// --- for the validation machinery ----------------------------------------------

namespace reasons {

// True while a recording or a survey runs.
bool Watching();
// A rule was reached: what was read since the previous one is its input.
// `index` is the message's place in the list when it was raised and listed,
// else -1.
void RuleReached(int number, int override, int help, int screen, int index);
// The list was emptied.
void Forget();
// What was read since the last rule belongs to no rule: a rule group, or a
// record of a group, starts here, after whatever was worked out before it.
void StartAfresh();
// `scratch` holds a copy of `source` (0: of nothing) for the checks that follow.
void CopiedFor(int scratch, int source);

}  // namespace reasons

}  // namespace qelt
