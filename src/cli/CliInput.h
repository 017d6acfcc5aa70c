#pragma once
// The INPUT of the qelt-cli commands that read a return: a .TAX file opened
// with its tax file number, or an answers file applied to a new return.

#include <string>

namespace qelt {

struct InputProblem {
  std::string message;
  bool usage = false;  // the arguments were wrong, rather than the file
};

// Reads INPUT into a fresh store. False with the problem otherwise.
bool LoadReturnInput(const std::string& input, const std::string& tfn, InputProblem& problem);

}  // namespace qelt
