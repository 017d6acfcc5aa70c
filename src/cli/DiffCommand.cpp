/*
 * Loads two returns into separate TaxReturn objects, each read inside that return's With call,
 * compares them with CompareReturns and prints every difference as a tab-separated line or a
 * one-line JSON object. The tax file number reaches only .TAX inputs. Argument or load problems go
 * to standard error with status 2. Otherwise the status tells whether any difference was found.
 */
#include "cli/DiffCommand.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/AnswersFile.h"
#include "cli/CliInput.h"
#include "engine/ReturnDiff.h"
#include "engine/TaxReturn.h"
#include "store/Text.h"

namespace qelt {

namespace {

// Compares the last four characters without case, so a.tax and A.TAX both count; a name shorter
// than four characters never does.
bool TaxFile(const std::string& input) {
  return input.size() >= 4 && UpperAscii(input.substr(input.size() - 4)) == ".TAX";
}

// A value on a line of its own: its tabs and line breaks would split it.
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

const char* What(DifferenceKind kind) {
  switch (kind) {
    case DifferenceKind::Row:
      return "row";
    case DifferenceKind::Worksheet:
      return "worksheet";
    case DifferenceKind::WorksheetField:
      return "worksheet field";
    case DifferenceKind::Field:
      break;
  }
  return "field";
}

std::string PlainLine(const ReturnDifference& d) {
  return std::string(d.workedOut ? "figure" : "answer") + '\t' + std::to_string(d.tag) + '\t' +
         OneLine(d.words) + '\t' + OneLine(d.before) + '\t' + OneLine(d.after) + '\n';
}

std::string JsonLine(const ReturnDifference& d) {
  std::string out = std::string("{\"type\": \"") + (d.workedOut ? "figure" : "answer") + "\", \"what\": \"" +
                    What(d.kind) + "\", \"tag\": " + std::to_string(d.tag);
  // Only a row difference carries its row number, and only a non-zero sheetKind adds the worksheet
  // object.
  if (d.kind == DifferenceKind::Row) out += ", \"row\": " + std::to_string(d.row);
  if (d.sheetKind)
    out += ", \"worksheet\": {\"kind\": " + std::to_string(d.sheetKind) +
           ", \"number\": " + std::to_string(d.sheetNumber) + "}";
  return out + ", \"words\": " + JsonQuoted(d.words) + ", \"old\": " + JsonQuoted(d.before) +
         ", \"new\": " + JsonQuoted(d.after) + ", \"screen\": " + std::to_string(d.screen) + "}\n";
}

int Fail(const std::string& message) {
  std::string lines = message;
  // The engine's messages break their lines with CR.
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  std::fprintf(stderr, "qelt-cli: %s\n", lines.c_str());
  return 2;
}

// Reads `input` into `r`; the problem, naming the file, otherwise.
std::optional<std::string> Load(TaxReturn& r, const std::string& input, const std::string& tfn) {
  InputProblem problem;
  // The number goes only to a .TAX input; an answers file is read with an empty one.
  const bool loaded =
      r.With([&] { return LoadReturnInput(input, TaxFile(input) ? tfn : std::string(), problem); });
  if (loaded) return std::nullopt;
  // The file name is prefixed only when the message does not already contain it, so it never
  // appears twice.
  return problem.message.find(input) != std::string::npos ? problem.message : input + ": " + problem.message;
}

}  // namespace

int DiffCommand(const DiffRequest& request) {
  const std::vector<std::string>& tfns = request.tfns;
  if (tfns.size() > 2) return Fail("diff takes one --tfn for both returns, or one for each");
  // Refused only when neither input is a .TAX file; one .TAX file among the two is enough.
  if (!tfns.empty() && !TaxFile(request.before) && !TaxFile(request.after))
    return Fail("--tfn is for .TAX files only");
  TaxReturn before, after;
  const std::string none;
  // With one --tfn, front and back are the same element, so both returns get it; with two, A gets
  // the first and B the second.
  const std::string& first = tfns.empty() ? none : tfns.front();
  const std::string& second = tfns.empty() ? none : tfns.back();
  if (auto problem = Load(before, request.before, first)) return Fail(*problem);
  if (auto problem = Load(after, request.after, second)) return Fail(*problem);

  std::string out;
  const std::vector<ReturnDifference> differences = CompareReturns(before, after);
  for (const ReturnDifference& d : differences) out += request.json ? JsonLine(d) : PlainLine(d);
  // All lines are built first and written in one block, so a failed write is reported once, with
  // status 2.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return Fail("cannot write to standard output");
  return differences.empty() ? 0 : 1;
}

}  // namespace qelt
