#pragma once
// How a command-line program of this project is given a key password
// without putting it where any other user can read it: the list of running
// programs shows every command line.

#include <optional>
#include <string>

namespace qelt {

struct PasswordSource {
  int fd = -1;                         // --password-fd N: the first line read from N
  std::string file;                    // --password-file F: the first line of F
  std::optional<std::string> literal;  // --password TEXT: kept for old scripts, with a warning
};

// Takes --password-fd N, --password-file F and --password TEXT out of the
// arguments `option` and `value`; false when `option` is none of them.
// Sets `error` when the value is unusable.
bool TakePasswordOption(const std::string& option, const std::string& value, PasswordSource& source,
                        std::string& error);

// Reads the password from where `source` says; with none given, asks on the
// terminal without showing what is typed, or, without a terminal, reads the
// first line of standard input. `program` names the program in the warning
// that --password gives on standard error. False with `error` when nothing
// could be read.
bool ReadPassword(const PasswordSource& source, const std::string& program, std::string& password,
                  std::string& error);

// The warning --password gives.
std::string PasswordOnCommandLineWarning(const std::string& program);

}  // namespace qelt
