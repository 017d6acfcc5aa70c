#pragma once
// qelt-cli diff: what differs between two returns, one line per field, table
// row or worksheet, the answers before the figures worked out from them.

#include <string>
#include <vector>

namespace qelt {

struct DiffRequest {
  std::string before, after;
  // One tax file number for every .TAX input, or one for each input in turn.
  std::vector<std::string> tfns;
  bool json = false;
};

// Prints the differences on standard output; the exit status: 0 the same,
// 1 they differ, 2 bad arguments or input (the message names the file).
int DiffCommand(const DiffRequest& request);

}  // namespace qelt
