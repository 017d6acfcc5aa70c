#include "cli/ExplainCommand.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "cli/AnswersFile.h"
#include "cli/CliInput.h"
#include "explain/Explain.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// One line of the tree and the lines below it.
struct Node {
  int tag = 0;
  std::string value, text;
  std::vector<Node> inputs;
};

// The worksheet fields hold one worksheet after another: of them only the
// baby bonus lines of the estimate are explained.
bool Explained(int tag) {
  const std::span<const int> bonus = BabyBonusOutputTags();
  return !IsScratchTag(tag) || std::find(bonus.begin(), bonus.end(), tag) != bonus.end();
}

// Where the taxpayer gives a field the program does not work out.
std::string TypedWords(int tag) {
  if (IsScratchTag(tag)) return "From a worksheet (field " + std::to_string(tag) + ")";
  std::string words = FieldLabel(tag) + ", typed by the taxpayer";
  if (const int screen = FieldScreen(tag)) words += " on screen " + std::to_string(screen);
  return words;
}

class TreeMaker {
 public:
  explicit TreeMaker(std::map<int, Explanation> all) : all_(std::move(all)) {}

  Node Figure(const Explanation& e, int depth) {
    Node node{e.tag, e.isText ? GetFieldStr(e.tag) : FormatCents(e.value), e.text, {}};
    if (depth > 0)
      for (const ExplainTerm& t : e.terms) node.inputs.push_back(Input(t, depth - 1));
    return node;
  }

 private:
  Node Input(const ExplainTerm& t, int depth) {
    const std::string less = t.sign < 0 ? "less: " : "";
    const auto found = all_.find(t.tag);
    // A term with words is a row, a constant or a worksheet's figure: never a figure of its own.
    if (t.tag != 0 && t.words.empty() && found != all_.end() && Explained(t.tag)) {
      Node node = Figure(found->second, depth);
      node.value = FormatCents(t.value);
      node.text = less + node.text;
      return node;
    }
    std::string words;
    if (t.tag == 0 || (IsScratchTag(t.tag) && !t.words.empty()))
      words = t.words;  // a constant, or a worksheet's figure named with its worksheet
    else if (!t.words.empty())
      words = t.words + " of " + FieldLabel(t.tag);  // a row of a table
    else if (IsWorkedOut(t.tag) && t.value == 0.0L)
      words =
          FieldLabel(t.tag) + ": nil, nothing on this return goes into it";  // e.g. a table's total, no table
    else
      words = TypedWords(t.tag);
    return {t.tag, FormatCents(t.value), less + words, {}};
  }

  std::map<int, Explanation> all_;
};

void PrintTree(const Node& node, int indent, std::string& out) {
  out += std::string(static_cast<size_t>(indent) * 2, ' ') + std::to_string(node.tag) + ' ' + node.value +
         ' ' + node.text + '\n';
  for (const Node& input : node.inputs) PrintTree(input, indent + 1, out);
}

void PrintJson(const Node& node, std::string& out) {
  out += "{\"tag\": " + std::to_string(node.tag) + ", \"value\": " + JsonQuoted(node.value) +
         ", \"text\": " + JsonQuoted(node.text) + ", \"inputs\": [";
  for (size_t i = 0; i < node.inputs.size(); ++i) {
    if (i) out += ", ";
    PrintJson(node.inputs[i], out);
  }
  out += "]}";
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "qelt-cli: %s\n", message.c_str());
  return status;
}

}  // namespace

int ExplainCommand(const ExplainRequest& request) {
  const std::string& text = request.tag;
  const int tag = text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos
                      ? 0
                      : std::stoi(text);
  if (!ValidTag(tag)) return Fail("unknown tag " + text + ": a field tag is a number from 1 to 1999", 2);

  InputProblem problem;
  if (!LoadReturnInput(request.input, request.tfn, problem)) return Fail(problem.message, 2);
  // As estimate works the return out.
  RecalculateTotals();
  CalculateAssessment();
  std::map<int, Explanation> all = ExplainAllFields();
  const auto found = all.find(tag);
  if (found == all.end() || !Explained(tag)) {
    if (IsWorkedOut(tag))
      return Fail("field " + std::to_string(tag) + " (" + FieldLabel(tag) +
                      ") is worked out by the program, but not on this return",
                  1);
    return Fail("field " + std::to_string(tag) + " is not worked out: " + TypedWords(tag), 1);
  }
  const Explanation e = found->second;
  TreeMaker maker(std::move(all));
  const Node tree = maker.Figure(e, request.depth);
  std::string out;
  if (request.json) {
    PrintJson(tree, out);
    out += '\n';
  } else {
    PrintTree(tree, 0, out);
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return Fail("cannot write to standard output", 2);
  return 0;
}

}  // namespace qelt
