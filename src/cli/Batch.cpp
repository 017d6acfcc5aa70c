/*
 * Runs `work` for each input of a batch and writes each return's output and error text whole and
 * in input order. The work runs in one of three ways: one after another, on threads that share an
 * atomic counter, or in forked worker processes. Every way wraps the work in Guarded, so a throw
 * becomes that return's failure result, and passes each result through Emit. Worker processes send
 * framed records on a pipe, which the parent rebuilds and keeps in a map until every earlier input
 * has been written. Inputs that a dead worker never sent are failed at the end.
 */
#include "cli/Batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include "store/SafeFile.h"
#include "store/Text.h"

namespace qelt {

namespace {

// A signal can interrupt write before anything is sent, so EINTR retries. Each short write
// advances the pointer until every byte is out, and a zero or failed write gives false.
bool WriteAllTo(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Standard output may be a pipe that a reader closed: a failed write is the
// return's failure, said on standard error.
int Emit(const BatchResult& r) {
  // Standard error is still written after a failed standard-output write, and the raised status 2
  // reaches RunBatch's maximum.
  int status = r.status;
  if (!r.out.empty() &&
      (std::fwrite(r.out.data(), 1, r.out.size(), stdout) != r.out.size() || std::fflush(stdout) != 0)) {
    std::fputs("qelt-cli: cannot write to standard output\n", stderr);
    status = 2;
  }
  if (!r.err.empty()) std::fwrite(r.err.data(), 1, r.err.size(), stderr);
  return status;
}

// One return's work; whatever it throws fails that return alone.
BatchResult Guarded(const std::function<BatchResult(size_t)>& work, const BatchFailure& failure, size_t i) {
  try {
    return work(i);
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so it must be caught first to get its own message.
    return failure(i, "not enough memory for this input");
  } catch (const std::exception& ex) {
    return failure(i, std::string("stopped: ") + ex.what());
  } catch (...) {
    return failure(i, "stopped by an unexpected error");
  }
}

// A result on the pipe from a worker: index, status, the two lengths, the texts.
void PutU32(std::string& s, std::uint32_t v) {
  // Least significant byte first: 0x01020304 appends bytes 04 03 02 01, and GetU32 reassembles
  // them in the same order.
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
std::uint32_t GetU32(const std::string& s, size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}
// Record head: input index at byte 0, status at 4, output length at 8, error length at 12, each a
// 4-byte number from PutU32.
constexpr size_t kHead = 16;

[[noreturn]] void Worker(int fd, size_t first, size_t count, int jobs,
                         const std::function<BatchResult(size_t)>& work, const BatchFailure& failure) {
  // Worker `first` takes every jobs-th input up to `count`: with 7 inputs and 3 jobs, worker 1
  // does inputs 1 and 4.
  for (size_t i = first; i < count; i += static_cast<size_t>(jobs)) {
    const BatchResult r = Guarded(work, failure, i);
    std::string record;
    PutU32(record, static_cast<std::uint32_t>(i));
    PutU32(record, static_cast<std::uint32_t>(r.status));
    PutU32(record, static_cast<std::uint32_t>(r.out.size()));
    PutU32(record, static_cast<std::uint32_t>(r.err.size()));
    record += r.out;
    record += r.err;
    // When the pipe cannot take the record, the worker stops with status 3 instead of doing work
    // it cannot deliver.
    if (!WriteAllTo(fd, record.data(), record.size())) ::_exit(3);
  }
  // _exit runs no destructors: what this worker's files left to do is done here.
  EndSafeWriteBatch();
  ::_exit(0);
}

// Input i in worker process i % jobs, each result sent back on a pipe.
int RunInWorkers(size_t count, int jobs, const std::function<BatchResult(size_t)>& work,
                 const BatchFailure& failure) {
  int worst = 0;

  struct Channel {
    int fd = -1;
    pid_t pid = -1;
    std::string pending;
  };
  std::vector<Channel> workers(static_cast<size_t>(jobs));
  // Each forked child inherits the stdio buffers, so unflushed text would otherwise come out once
  // per process.
  std::fflush(nullptr);  // nothing buffered may be written twice
  for (int w = 0; w < jobs; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) {
      std::fprintf(stderr, "qelt-cli: cannot start worker processes: %s\n", std::strerror(errno));
      return 2;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // A child inherits the read ends of earlier workers' pipes, and it closes them here.
      for (int other = 0; other < w; ++other) ::close(workers[static_cast<size_t>(other)].fd);
      Worker(fds[1], static_cast<size_t>(w), count, jobs, work, failure);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      std::fprintf(stderr, "qelt-cli: cannot start worker processes: %s\n", std::strerror(errno));
      return 2;
    }
    workers[static_cast<size_t>(w)] = {fds[0], pid, {}};
  }

  // Results wait here until every earlier input has been written.
  std::map<size_t, BatchResult> waiting;
  size_t next = 0;
  // Writes consecutive results from `next` onward. With next 2 and results 3 and 4 held, nothing
  // goes out until 2 arrives, then 2, 3 and 4 are written and next becomes 5.
  auto flush = [&] {
    for (auto it = waiting.find(next); it != waiting.end(); it = waiting.find(next)) {
      worst = std::max(worst, Emit(it->second));
      waiting.erase(it);
      ++next;
    }
  };
  // Counts pipes not yet at end-of-file; the loop ends once every worker has exited or died.
  size_t open = workers.size();
  std::vector<pollfd> polls;
  while (open > 0) {
    polls.clear();
    for (const Channel& c : workers)
      if (c.fd >= 0) polls.push_back({c.fd, POLLIN, 0});
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (Channel& c : workers) {
      if (c.fd < 0) continue;
      // `polls` holds only the open channels, so its positions differ from `workers`; the entry is
      // found by descriptor.
      const auto p = std::find_if(polls.begin(), polls.end(), [&](const pollfd& q) { return q.fd == c.fd; });
      if (p == polls.end() || p->revents == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(c.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      // End-of-file or a read error closes the channel, and an incomplete record left in `pending`
      // is discarded.
      if (n <= 0) {
        ::close(c.fd);
        c.fd = -1;
        --open;
        continue;
      }
      c.pending.append(buf, static_cast<size_t>(n));
      // Takes every whole record that is buffered. A head giving an output length of 10 and an
      // error length of 0 needs 26 bytes, so fewer bytes wait for the next read.
      while (c.pending.size() >= kHead) {
        const size_t outSize = GetU32(c.pending, 8), errSize = GetU32(c.pending, 12);
        if (c.pending.size() < kHead + outSize + errSize) break;
        BatchResult r;
        r.status = static_cast<int>(GetU32(c.pending, 4));
        r.out = c.pending.substr(kHead, outSize);
        r.err = c.pending.substr(kHead + outSize, errSize);
        // The index comes from the record itself, because one channel delivers inputs w, w+jobs,
        // and so on.
        waiting.emplace(GetU32(c.pending, 0), std::move(r));
        c.pending.erase(0, kHead + outSize + errSize);
      }
      flush();
    }
  }
  for (Channel& c : workers) {
    int raw = 0;
    // Reaps each worker so none is left as a zombie; its exit status is not examined.
    while (::waitpid(c.pid, &raw, 0) < 0 && errno == EINTR) {
    }
  }
  // A return whose worker died before answering failed.
  for (size_t i = next; i < count; ++i)
    if (!waiting.count(i))
      waiting.emplace(i, failure(i, "a worker process stopped before this return was done"));
  flush();
  return worst;
}

// The inputs taken in turn by `jobs` threads, each return in a state of its
// own (the work binds it); results are written as soon as every earlier
// one has been.
int RunOnThreads(size_t count, int jobs, const std::function<BatchResult(size_t)>& work,
                 const BatchFailure& failure) {
  // There is one slot per input. The thread that did the input fills the slot under the lock, and
  // the writing loop moves the result out and resets the slot.
  std::vector<std::optional<BatchResult>> results(count);
  std::mutex lock;
  std::condition_variable done;
  std::atomic<size_t> next{0};
  const auto take = [&] {
    // Each atomic `next++` gives an index to exactly one thread, and a thread stops once its index
    // reaches `count`.
    for (size_t i = next++; i < count; i = next++) {
      BatchResult r = Guarded(work, failure, i);
      {
        const std::lock_guard<std::mutex> hold(lock);
        results[i] = std::move(r);
      }
      // Every waiter checks only its own slot, so a wakeup for another index just sends it back to
      // waiting.
      done.notify_all();
    }
  };
  std::vector<std::thread> threads;
  try {
    for (int t = 0; t < jobs; ++t) threads.emplace_back(take);
  } catch (const std::system_error&) {
    // Fewer threads than asked for: those that started share the work; with
    // none, this thread takes it after the writing below has nothing to wait for.
  }
  int worst = 0;
  for (size_t i = 0; i < count; ++i) {
    std::unique_lock<std::mutex> hold(lock);
    // When no thread started, the calling thread runs every remaining input through take() the
    // first time round, and every later wait finds its slot already filled.
    if (threads.empty() && !results[i]) {
      hold.unlock();
      take();
      hold.lock();
    }
    done.wait(hold, [&] { return results[i].has_value(); });
    const BatchResult r = std::move(*results[i]);
    results[i].reset();
    hold.unlock();
    worst = std::max(worst, Emit(r));
  }
  for (std::thread& t : threads) t.join();
  return worst;
}

}  // namespace

int RunBatch(size_t count, int jobs, const std::function<BatchResult(size_t)>& work,
             const BatchFailure& failure, bool isolate) {
  // Clamps jobs to between 1 and max(count, 1): 8 jobs for 3 inputs gives 3, and 0 gives 1. With
  // no inputs, the sequential loop writes nothing and returns 0.
  jobs =
      static_cast<int>(std::min<size_t>(static_cast<size_t>(std::max(jobs, 1)), std::max<size_t>(count, 1)));
  if (jobs == 1) {
    int worst = 0;
    for (size_t i = 0; i < count; ++i) worst = std::max(worst, Emit(Guarded(work, failure, i)));
    return worst;
  }
  return isolate ? RunInWorkers(count, jobs, work, failure) : RunOnThreads(count, jobs, work, failure);
}

bool ExpandInputs(const std::vector<std::string>& args, std::vector<std::string>& inputs,
                  std::string& error) {
  for (const std::string& arg : args) {
    std::error_code ec;
    // A path that is not a folder, including one that does not exist, is passed through unchanged
    // for its later opening to report.
    if (!std::filesystem::is_directory(arg, ec)) {
      inputs.push_back(arg);
      continue;
    }
    std::vector<std::string> found;
    for (std::filesystem::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
      // The extension is upper-cased, so .json, .Json and .tax all match.
      const std::string ext = UpperAscii(it->path().extension().string());
      // An error from is_regular_file sets `ec`, which ends the loop and is reported as a folder
      // read error.
      if ((ext == ".JSON" || ext == ".TAX") && it->is_regular_file(ec)) found.push_back(it->path().string());
    }
    if (ec) {
      error = "cannot read the folder " + arg + ": " + ec.message();
      return false;
    }
    if (found.empty()) {
      error = "the folder " + arg + " holds no .json or .TAX files";
      return false;
    }
    // Files of one folder come out sorted by full path string, after the inputs of earlier
    // arguments; `inputs` is appended to and never cleared.
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
  }
  return true;
}

}  // namespace qelt
