/*
 * Gets a key password from a literal option, a descriptor, a file or the terminal, reading at most
 * one line from any source. TakePasswordOption fills a PasswordSource from the parsed arguments.
 * ReadPassword then tries them in that order and falls back to a hidden terminal prompt or plain
 * standard input. Every read goes through ReadLine, which stops at the first newline or end of
 * input.
 */
#include "lodge/PasswordInput.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qelt {

namespace {

// A line longer than this many bytes is refused rather than cut short.
constexpr size_t kLongestLine = 1024;

// One line from `fd`, without its line break; a byte at a time so that
// nothing after the line is taken from a shared pipe.
bool ReadLine(int fd, std::string& line, std::string& error) {
  line.clear();
  char c = 0;
  for (;;) {
    const ssize_t got = ::read(fd, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::string("the password could not be read: ") + std::strerror(errno);
      return false;
    }
    // End of input ends the line as a newline does, so an empty source gives an empty password and
    // true.
    if (got == 0 || c == '\n') break;
    if (line.size() >= kLongestLine) {
      error = "the password is longer than any password can be";
      return false;
    }
    line += c;
  }
  // One CR is dropped, so a CR LF line gives the same password as an LF line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool AskOnTerminal(std::string& password, std::string& error) {
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  // With no controlling terminal there is no prompt, and standard input is read as it is.
  if (tty < 0) return ReadLine(STDIN_FILENO, password, error);
  termios saved{};
  const bool quiet = ::tcgetattr(tty, &saved) == 0;
  if (quiet) {
    termios hidden = saved;
    // Echo is turned off, but ECHONL still echoes the newline, so the cursor leaves the prompt
    // line when Enter is pressed.
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    hidden.c_lflag |= ECHONL;
    ::tcsetattr(tty, TCSAFLUSH, &hidden);
  }
  static const char kPrompt[] = "Password: ";
  [[maybe_unused]] const ssize_t shown = ::write(tty, kPrompt, sizeof kPrompt - 1);
  const bool ok = ReadLine(tty, password, error);
  // The saved settings are put back whether or not the read succeeded; if tcgetattr failed,
  // nothing was changed and nothing is restored.
  if (quiet) ::tcsetattr(tty, TCSAFLUSH, &saved);
  ::close(tty);
  return ok;
}

}  // namespace

std::string PasswordOnCommandLineWarning(const std::string& program) {
  return program +
         ": warning: --password shows the password to every user of this computer (in the list of running "
         "programs); use --password-fd N or --password-file FILE, or type it when asked\n";
}

bool TakePasswordOption(const std::string& option, const std::string& value, PasswordSource& source,
                        std::string& error) {
  if (option == "--password") {
    source.literal = value;
    return true;
  }
  if (option == "--password-file") {
    source.file = value;
    // The option still returns true, because it was recognised; the caller learns of the bad value
    // only through error.
    if (value.empty()) error = "--password-file needs a file";
    return true;
  }
  if (option == "--password-fd") {
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(value.c_str(), &end, 10);
    // Refuses empty text, trailing characters, overflow, negatives and anything above 1 << 20
    // (1048576). "3" sets fd 3, while "3x" sets error and leaves source.fd at -1.
    if (value.empty() || *end != '\0' || errno != 0 || fd < 0 || fd > 1 << 20)
      error = "--password-fd needs the number of an open file descriptor";
    else
      source.fd = static_cast<int>(fd);
    return true;
  }
  return false;
}

bool ReadPassword(const PasswordSource& source, const std::string& program, std::string& password,
                  std::string& error) {
  // A literal wins over a descriptor, a descriptor over a file, and a file over the terminal.
  if (source.literal) {
    std::fputs(PasswordOnCommandLineWarning(program).c_str(), stderr);
    password = *source.literal;
    return true;
  }
  if (source.fd >= 0) {
    // F_GETFD only confirms that the number names an open descriptor before reading from it.
    if (::fcntl(source.fd, F_GETFD) < 0) {
      error = "--password-fd " + std::to_string(source.fd) + " is not an open file descriptor";
      return false;
    }
    return ReadLine(source.fd, password, error);
  }
  if (!source.file.empty()) {
    const int fd = ::open(source.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = "the password file " + source.file + " could not be read: " + std::strerror(errno);
      return false;
    }
    const bool ok = ReadLine(fd, password, error);
    ::close(fd);
    return ok;
  }
  if (::isatty(STDIN_FILENO)) return AskOnTerminal(password, error);
  return ReadLine(STDIN_FILENO, password, error);
}

}  // namespace qelt
