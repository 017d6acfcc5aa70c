#!/usr/bin/env bash
# Start-up time of the whole program, from launch until the first interview
# screen has been painted, against a bare Qt Widgets program that opens one
# window. Each runs N times; the medians and their ratio are printed. qelt
# shows its splash for a fixed 2 s before the interview opens, so its figure
# is given with that time and without it.
#
#   bench/startup.sh [N]          (build first: cmake --build build)
# BUILD=dir picks another build directory; XVFB=1 also times both on an X
# server of their own (Xvfb), started once so its start is not counted.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
build=${BUILD:-build}
qelt=$build/src/app/qelt
bare=$build/bench/bare_qt_window
splash_s=2.0
for program in "$qelt" "$bare"; do
  [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 1; }
done
qelt=$(realpath "$qelt")
bare=$(realpath "$bare")

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Median of the numbers on stdin.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Seconds of wall time of each of N runs of a command, one a line. Each run
# has its own directory and temporary folder: returns are looked for in the
# current directory, and the single-copy guard lives in the temporary folder.
time_runs() {
  local i
  for ((i = 0; i < runs; i++)); do
    local dir=$work/run$i
    rm -rf "$dir" && mkdir -p "$dir/tmp"
    (cd "$dir" && TMPDIR=$dir/tmp /usr/bin/time -f %e -o "$dir/time" "$@" >/dev/null 2>&1) ||
      { echo "run failed: $*" >&2; exit 1; }
    cat "$dir/time"
  done
}

report() {
  local label=$1
  local q b
  q=$(time_runs "$qelt" --exit-after-first-screen | median)
  b=$(time_runs "$bare" | median)
  awk -v label="$label" -v q="$q" -v b="$b" -v s="$splash_s" -v n="$runs" 'BEGIN {
    printf "%s (median of %d runs)\n", label, n
    printf "  bare Qt window          %6.3f s\n", b
    printf "  qelt to first screen    %6.3f s   ratio %.2f\n", q, q / b
    printf "  qelt without the splash %6.3f s   ratio %.2f\n", q - s, (q - s) / b
  }'
}

QT_QPA_PLATFORM=offscreen report "offscreen"
if [[ ${XVFB:-0} == 1 ]] && command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for ((i = 0; i < 50 && ! -s $work/display; i++)); do sleep 0.1; done
  DISPLAY=:$(head -1 "$work/display") QT_QPA_PLATFORM=xcb report "xvfb"
fi
