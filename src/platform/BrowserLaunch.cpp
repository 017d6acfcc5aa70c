/*
 * Hands an address to a browser by running launcher programs one after another. xdg-open is tried
 * first, then the program named by BROWSER, taking only the text before the first colon. Launch
 * starts each launcher in a session of its own, with input from /dev/null and output and errors
 * sent into one pipe. It waits up to waitMs and collects what the launcher prints. A launcher that
 * exits with status 0, or is still running at the deadline, counts as success. A still-running
 * launcher is reaped later by a detached thread. HandToBrowser stops at the first success. If none
 * succeeds, it joins one reason per launcher with "; ".
 */
#include "platform/BrowserLaunch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace qelt {

namespace {

// The launchers to try, in order.
std::vector<std::string> Launchers() {
  std::vector<std::string> programs = {"xdg-open"};
  if (const char* browser = std::getenv("BROWSER"); browser && *browser) {
    std::string first = browser;
    // For example, BROWSER "firefox:chromium" adds "firefox". A value that starts with a colon
    // adds nothing.
    first = first.substr(0, first.find(':'));
    if (!first.empty()) programs.push_back(first);
  }
  return programs;
}

struct Run {
  bool started = false;
  bool finished = false;
  int status = 0;
  std::string said;  // standard error and output, trimmed
};

Run Launch(const std::string& program, const std::string& address, int waitMs) {
  Run run;
  int out[2] = {-1, -1};
  // Both pipe ends are close-on-exec. The copies that dup2 places on descriptors 1 and 2 do not
  // carry the flag, so only those copies reach the launcher.
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: the browser it starts outlives this program.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return run;
  }
  run.started = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const pid_t done = ::waitpid(pid, &run.status, WNOHANG);
    if (done == pid) {
      run.finished = true;
      break;
    }
    // An interrupted waitpid is retried. Any other error ends the wait with finished left false.
    if (done < 0 && errno != EINTR) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{out[0], POLLIN, 0};
    // Each poll lasts at most 50 ms, so waitpid is checked again often. For example, with 120 ms
    // left, the poll waits 50 ms.
    if (::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 50))) > 0) {
      char buffer[256];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      // Output is read even after 2048 characters have been collected, so the pipe keeps draining,
      // but the extra text is dropped.
      if (n > 0 && run.said.size() < 2048) run.said.append(buffer, static_cast<size_t>(n));
    }
  }
  if (run.finished) {
    char buffer[256];
    ssize_t n = 0;
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 && run.said.size() < 2048)
      run.said.append(buffer, static_cast<size_t>(n));
  } else {
    // Still running: it is reaped whenever it ends.
    std::thread([pid] {
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
  ::close(out[0]);
  // Trailing newlines, carriage returns and spaces are removed.
  while (!run.said.empty() && (run.said.back() == '\n' || run.said.back() == '\r' || run.said.back() == ' '))
    run.said.pop_back();
  // The navigator lists its entries in this order, not by screen number: "Small business
  // concessions" (2218) comes before "Your capital gains" (2217). Several titles share screen
  // 2205.
  return run;
}

}  // namespace

BrowserLaunch HandToBrowser(const std::string& address, int waitMs) {
  BrowserLaunch result;
  std::vector<std::string> reasons;
  for (const std::string& program : Launchers()) {
    const Run run = Launch(program, address, waitMs);
    if (!run.started) {
      reasons.push_back(program + " was not found");
      continue;
    }
    // A launcher that has not finished by the deadline counts as handed, just like one that exited
    // with status 0.
    if (!run.finished || (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)) {
      result.handed = true;
      return result;
    }
    // A launcher lists every browser it tried; its last line is the verdict.
    const std::string last = run.said.substr(
        run.said.find_last_of('\n') == std::string::npos ? 0 : run.said.find_last_of('\n') + 1);
    reasons.push_back(!last.empty()
                          ? last
                          : program + " ended with status " +
                                std::to_string(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1));
  }
  // The reasons are joined in the order the launchers were tried, for example "xdg-open was not
  // found; foo ended with status 3".
  for (const std::string& reason : reasons) result.reason += (result.reason.empty() ? "" : "; ") + reason;
  return result;
}

}  // namespace qelt
