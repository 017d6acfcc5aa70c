#!/usr/bin/env python3
"""Whole-process figures of qelt and qelt-cli against their yardsticks.

Each pair of programs runs in turn, round after round (interleaved, so a
busy machine slows both alike); the medians of the CPU time (user + system,
as the kernel counts it for the process and its children), the wall time and
the peak memory are printed with their ratios and each figure's goal.

The desktop program keeps its splash and side picture between starts (in the
user's cache folder): its start is measured as a user's usual start, with
them kept (the runs share a cache folder of their own, which the first run
fills), and also as a first start, each run with an empty cache folder.

  bench/compare.py [--build DIR] [--runs N] [--returns N]

DIR defaults to build-release when it holds the programs, else build. The
desktop program runs on the offscreen platform; each of its runs has its own
folder and temporary folder (returns are looked for in the current folder,
the single-copy guard lives in the temporary one).

The peer figures are the ones measured when the goals were set (a tax solver
of another country with its own GUI); they are quoted, not measured here.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANSWERS = os.path.join(ROOT, "tests", "data", "scenarios", "salary-and-investments", "ANSWERS.json")
TFN = "123456782"  # the answers' own tax file number
PEER_PER_PROCESS_MS = 1.46
PEER_TRUE_MS = 0.66  # /bin/true on the machine and day the peer was measured
PEER_THOUSAND_S = 1.5
PEER_OPEN_MS = 537


def run(argv, cwd=None, env=None):
    """One run: (cpu seconds, wall seconds, stderr text).

    posix_spawn starts the program without copying this interpreter's memory
    first, which a fork would bill to the child's CPU time."""
    with tempfile.TemporaryFile() as err:
        actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0), (os.POSIX_SPAWN_DUP2, err.fileno(), 2)]
        here = os.getcwd()
        if cwd:
            os.chdir(cwd)
        try:
            start = time.perf_counter()
            pid = os.posix_spawn(argv[0], argv, os.environ if env is None else env, file_actions=actions)
            _, status, usage = os.wait4(pid, 0)
            wall = time.perf_counter() - start
        finally:
            os.chdir(here)
        err.seek(0)
        text = err.read().decode(errors="replace")
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("run failed: %s\n%s" % (" ".join(argv), text))
    return usage.ru_utime + usage.ru_stime, wall, text


def peak(argv, cwd=None, env=None):
    """Peak memory in MB, as /usr/bin/time reports it (a run's own figure
    from wait4 would start from this interpreter's size)."""
    with tempfile.NamedTemporaryFile() as out:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out.name] + argv, cwd=cwd, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return int(open(out.name).read().split()[-1]) / 1024.0


def interleaved(runs, commands):
    """Runs each named command once per round; lists of results by name."""
    results = {name: [] for name in commands}
    for _ in range(runs):
        for name, make in commands.items():
            results[name].append(make())
    return results


def med(values):
    return statistics.median(values)


def line(label, cpu, wall=None, mb=None, extra=""):
    text = "  %-34s CPU %9.2f ms" % (label, cpu * 1000)
    if wall is not None:
        text += "   wall %9.2f ms" % (wall * 1000)
    if mb is not None:
        text += "   peak %6.1f MB" % mb
    print(text + extra)


def verdict(ok):
    return "  -> goal met" if ok else "  -> goal NOT met"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=None)
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--returns", type=int, default=1000)
    args = parser.parse_args()
    build = args.build
    if build is None:
        build = os.path.join(ROOT, "build-release")
        if not os.path.exists(os.path.join(build, "src", "app", "qelt")):
            build = os.path.join(ROOT, "build")
    build = os.path.abspath(build)
    cli = os.path.join(build, "src", "cli", "qelt-cli")
    qelt = os.path.join(build, "src", "app", "qelt")
    bare = os.path.join(build, "bench", "bare_qt_window")
    true = shutil.which("true") or "/bin/true"
    for program in (cli, qelt, bare):
        if not os.access(program, os.X_OK):
            sys.exit("missing %s: build it first" % program)

    work = tempfile.mkdtemp(prefix="qelt-compare-")
    try:
        print("build %s, %d interleaved runs, medians" % (build, args.runs))

        # 1. One estimate per process, against a process that does nothing.
        one = [cli, "estimate", ANSWERS]
        r = interleaved(args.runs, {"cli": lambda: run(one), "true": lambda: run([true])})
        cli_cpu, true_cpu = med([x[0] for x in r["cli"]]), med([x[0] for x in r["true"]])
        print("\none qelt-cli estimate per process (goal: at most the peer's %.2f ms CPU)" % PEER_PER_PROCESS_MS)
        line("/bin/true", true_cpu, med([x[1] for x in r["true"]]), peak([true]))
        line("qelt-cli estimate", cli_cpu, med([x[1] for x in r["cli"]]), peak(one),
             "   %.2f x true, %.2f x peer" % (cli_cpu / true_cpu, cli_cpu * 1000 / PEER_PER_PROCESS_MS))
        # A loaded machine slows every process alike: the peer's figure is
        # also given in units of /bin/true, measured with it.
        print("  the peer took %.2f x /bin/true; qelt-cli takes %.2f x"
              % (PEER_PER_PROCESS_MS / PEER_TRUE_MS, cli_cpu / true_cpu))
        print(verdict(cli_cpu * 1000 <= PEER_PER_PROCESS_MS))

        # 2. Many returns: one call for all of them against one call each.
        folder = os.path.join(work, "returns")
        os.makedirs(folder)
        files = [os.path.join(folder, "R%05d.json" % i) for i in range(args.returns)]
        for f in files:
            shutil.copyfile(ANSWERS, f)
        all_in_one, two_jobs = [cli, "estimate", folder], [cli, "estimate", folder, "--jobs", "2"]
        r = interleaved(max(3, args.runs // 4), {"one": lambda: run(all_in_one), "jobs": lambda: run(two_jobs)})
        loop = []
        for _ in range(3):
            runs = [run([cli, "estimate", f]) for f in files]
            loop.append((sum(x[0] for x in runs), sum(x[1] for x in runs)))
        one_cpu, loop_cpu = med([x[0] for x in r["one"]]), med([x[0] for x in loop])
        goal = PEER_THOUSAND_S / 10 * args.returns / 1000
        print("\n%d estimates (goal: at most %.0f ms CPU, a tenth of what the peer takes for as many)"
              % (args.returns, goal * 1000))
        line("%d calls, one return each" % args.returns, loop_cpu, med([x[1] for x in loop]))
        line("one call, --jobs 2", med([x[0] for x in r["jobs"]]), med([x[1] for x in r["jobs"]]), peak(two_jobs))
        line("one call", one_cpu, med([x[1] for x in r["one"]]), peak(all_in_one),
             "   %.1f x faster than the calls, %.1f x faster than the peer"
             % (loop_cpu / one_cpu, PEER_THOUSAND_S * args.returns / 1000 / one_cpu))
        print(verdict(one_cpu <= goal))

        # 3. The desktop program to its first screen against a bare window,
        # and opening a filled return to its resume screen.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        counter = [0]

        def desktop(argv, measure=run, first_start=False):
            counter[0] += 1
            where = os.path.join(work, "run%d" % counter[0])
            os.makedirs(os.path.join(where, "tmp"))
            own = dict(env, TMPDIR=os.path.join(where, "tmp"),
                       XDG_CACHE_HOME=os.path.join(where if first_start else work, "cache"))
            try:
                return measure(argv, cwd=where, env=own)
            finally:
                shutil.rmtree(where)

        def splash_out(result):
            cpu, wall, err = result
            waited = re.search(r"qelt: splash wait (\d+) ms", err)
            return cpu, wall - (int(waited.group(1)) / 1000 if waited else 0)

        rich = os.path.join(work, "RICH.TAX")
        run([cli, "import", ANSWERS, "-o", rich])
        start, opened = [qelt, "--exit-after-first-screen"], [qelt, "--exit-after-first-screen", "--tfn", TFN, rich]
        r = interleaved(args.runs, {
            "qelt": lambda: splash_out(desktop(start)),
            "first": lambda: splash_out(desktop(start, first_start=True)),
            "bare": lambda: desktop([bare])[:2],
            "open": lambda: splash_out(desktop(opened)),
        })
        q_cpu, b_cpu = med([x[0] for x in r["qelt"]]), med([x[0] for x in r["bare"]])
        b_wall = med([x[1] for x in r["bare"]])
        print("\nqelt to its first screen, offscreen, splash time taken out (goal: at most 1.5 x the bare window)")
        line("bare Qt window", b_cpu, b_wall, desktop([bare], peak))
        line("qelt", q_cpu, med([x[1] for x in r["qelt"]]), desktop(start, peak),
             "   %.2f x bare (CPU)" % (q_cpu / b_cpu))
        print(verdict(q_cpu / b_cpu <= 1.5))
        f_cpu = med([x[0] for x in r["first"]])
        line("qelt, first start", f_cpu, med([x[1] for x in r["first"]]), None,
             "   %.2f x bare (CPU), nothing kept yet" % (f_cpu / b_cpu))

        o_wall = med([x[1] for x in r["open"]])
        print("\nqelt opening a filled return to its resume screen, offscreen, splash time taken out"
              " (goal: under 150 ms; the peer took %d ms to its first paint)" % PEER_OPEN_MS)
        line("qelt --tfn ... RICH.TAX", med([x[0] for x in r["open"]]), o_wall, desktop(opened, peak),
             "   %.2f x bare (wall)" % (o_wall / b_wall))
        print(verdict(o_wall < 0.150))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
