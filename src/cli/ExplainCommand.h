#pragma once
// qelt-cli explain: how one figure of a return was worked out, as a tree of
// the rules and inputs behind it.

#include <string>

namespace qelt {

struct ExplainRequest {
  std::string input, tag, tfn;
  int depth = 1;  // levels of inputs shown below the figure
  bool json = false;
};

// Prints the explanation on standard output; the exit status: 0 explained,
// 1 the field is not worked out (typed by the taxpayer), 2 a bad tag or input.
int ExplainCommand(const ExplainRequest& request);

}  // namespace qelt
