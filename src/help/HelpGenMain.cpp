// qelt-helpgen SOURCE OUT [ANSWERS.json...]: the help as the program shows it.
// The pages written by hand in SOURCE are copied to OUT, and every message
// topic without one gets a page made from the catalogue and the rules, which
// are surveyed on an empty return, on a return with every box filled, on one
// with a record of every kind and on the answers files given.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "cli/CliInput.h"
#include "help/HelpPages.h"
#include "print/FieldTypes.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"

namespace fs = std::filesystem;
using namespace qelt;

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "qelt-helpgen: %s\n", why.c_str());
  return 1;
}

bool Put(const fs::path& path, const std::string& content) {
  return WriteFileSafely(path.string(), content).ok;
}

void FreshReturn() {
  InitEngine();
  StartNewReturn();
  DeclareFieldTypes();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) return Fail("usage: qelt-helpgen SOURCE OUT [ANSWERS.json...]");
  const fs::path source = argv[1], out = argv[2];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) return Fail("cannot make " + out.string());

  // Each page is flushed as it is written; the folder once, at the end.
  const SafeWriteBatch batch;
  std::set<int> written;
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    if (!in || !Put(out / entry.path().filename(), content.str()))
      return Fail("cannot copy " + entry.path().string());
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".html" && !stem.empty() &&
        stem.find_first_not_of("0123456789") == std::string::npos)
      written.insert(std::stoi(stem));
  }
  if (ec) return Fail("cannot read " + source.string());

  std::vector<RuleVisit> visits;
  FreshReturn();
  SurveyEveryRule(visits);
  for (int i = 3; i < argc; ++i) {
    InputProblem problem;
    if (!LoadReturnInput(argv[i], "", problem)) return Fail(problem.message);
    RecalculateTotals();
    SurveyChecks(visits);
  }

  // The hand-written message pages take their screens from the rules.
  for (int topic : written) {
    const fs::path page = source / (std::to_string(topic) + ".html");
    std::ifstream in(page, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string html = CompleteWrittenPage(topic, content.str(), visits);
    if (html != content.str() && !Put(out / page.filename(), html))
      return Fail("cannot write " + page.string());
  }
  for (const auto& [topic, html] : MessagePages(visits, written))
    if (!Put(out / (std::to_string(topic) + ".html"), html))
      return Fail("cannot write the page of " + std::to_string(topic));
  if (!Put(out / "messages.html", MessageIndexPage(visits))) return Fail("cannot write messages.html");
  return 0;
}
