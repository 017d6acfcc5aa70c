#pragma once
// Many returns in one call of qelt-cli: one after another, on threads of the
// process (each return in a state of its own), or in worker processes where
// a return that crashes must end only its worker. Whichever way, what each
// return printed comes out whole and in the order of the inputs.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qelt {

// What one return gave: its exit status (0 done, 1 messages, 2 failed) and
// the text for standard output and standard error.
struct BatchResult {
  int status = 0;
  std::string out, err;
};

// What a return that failed outside its own work gives (its worker died, or
// the work threw): input i and why, for the same output as any other return.
using BatchFailure = std::function<BatchResult(size_t, const std::string& why)>;

// Runs `work` for inputs 0 .. count-1 and writes every result's texts in
// input order. With jobs above 1 the work runs on `jobs` threads (work must
// bind a return of its own), or with `isolate` in `jobs` worker processes
// (input i goes to worker i % jobs; a worker that dies fails its unfinished
// returns through `failure`). Returns the highest status of all.
int RunBatch(size_t count, int jobs, const std::function<BatchResult(size_t)>& work,
             const BatchFailure& failure, bool isolate = false);

// The inputs named on the command line, a folder standing for its .json and
// .TAX files (any case) in name order. False with a message when a folder
// cannot be read or holds none.
bool ExpandInputs(const std::vector<std::string>& args, std::vector<std::string>& inputs, std::string& error);

}  // namespace qelt
