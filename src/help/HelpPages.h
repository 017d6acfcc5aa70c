#pragma once
// The help pages of the checks' messages, made from the message catalogue
// and from the rules themselves: which screens raise each message and which
// boxes they read there. Made at build time, beside the pages written by hand.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "check/MessageReasons.h"

namespace qelt {

// Runs validation and the audit over the return in the store, noting every
// rule reached into `visits`.
void SurveyChecks(std::vector<RuleVisit>& visits);

// How the survey fills a box whose type the return does not declare.
enum class SurveyFill { Leave, Number, Date, Tick, Table };

// A return with every declared box filled (a yes/no pair answers Yes), so
// that the rules behind an answer are reached too.
void FillEveryBox(SurveyFill undeclared = SurveyFill::Leave);

// One worksheet of every kind, each box of it filled.
void FillEveryWorksheet(SurveyFill undeclared);

// Surveys the rules on an empty return, on one with every box filled and
// on returns with every table and a record of every kind filled in each
// way (the store is left filled).
void SurveyEveryRule(std::vector<RuleVisit>& visits);

// Every help topic a message can carry, with the pages that go with it:
// topic -> the page's HTML. Topics in `written` have a page written by hand
// and are left out, except from the index.
std::map<int, std::string> MessagePages(const std::vector<RuleVisit>& visits, const std::set<int>& written);

// A page written by hand takes the screens and boxes of its topic where it
// holds this marker.
inline constexpr const char* kScreensMarker = "<!-- screens -->";
std::string CompleteWrittenPage(int topic, std::string html, const std::vector<RuleVisit>& visits);

// The index of every message page, by code.
std::string MessageIndexPage(const std::vector<RuleVisit>& visits);

// "&", "<", ">" and bytes past ASCII as character references.
std::string HtmlText(std::string_view text);

// The link that takes the interview to screen `number`.
std::string ScreenHref(int number);

}  // namespace qelt
