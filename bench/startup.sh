#!/usr/bin/env bash
# Start-up time of the whole program, from launch until the first interview
# screen has been painted, against a bare Qt Widgets program that opens one
# window. Each runs N times; the medians and their ratio are printed. qelt
# shows its splash for 2 s before the interview opens, so its figure is given
# with that time and without it (each run reports how long its splash was
# up; a coarse timer may end it a little early or late).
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
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs a command N times, one line per run: the seconds of wall time, the
# seconds its splash was up (0 when it reports none) and the peak memory in
# MB. /usr/bin/time counts only to 10 ms, so the wall time is the shell's
# microsecond clock around it. Each run has its own directory and temporary
# folder: returns are looked for in the current directory, and the single-copy
# guard lives in the temporary folder.
time_runs() {
  local i
  for ((i = 0; i < runs; i++)); do
    local dir=$work/run$i
    rm -rf "$dir" && mkdir -p "$dir/tmp"
    local t0=$EPOCHREALTIME
    (cd "$dir" && TMPDIR=$dir/tmp /usr/bin/time -f %M -o "$dir/rss" "$@" >/dev/null 2>"$dir/err") ||
      { echo "run failed: $*" >&2; cat "$dir/err" >&2; exit 1; }
    local t1=$EPOCHREALTIME
    local waited
    waited=$(sed -n 's/^qelt: splash wait \([0-9]*\) ms$/\1/p' "$dir/err")
    awk -v t0="$t0" -v t1="$t1" -v w="${waited:-0}" -v kb="$(cat "$dir/rss")" \
      'BEGIN { printf "%.4f %.4f %.1f\n", t1 - t0, w / 1000, kb / 1024 }'
  done
}

report() {
  local label=$1
  local q b
  q=$(time_runs "$qelt" --exit-after-first-screen)
  b=$(time_runs "$bare")
  awk -v label="$label" -v n="$runs" \
    -v q="$(cut -d' ' -f1 <<<"$q" | median)" -v w="$(cut -d' ' -f2 <<<"$q" | median)" \
    -v qs="$(awk '{ printf "%.4f\n", $1 - $2 }' <<<"$q" | median)" -v qm="$(cut -d' ' -f3 <<<"$q" | median)" \
    -v b="$(cut -d' ' -f1 <<<"$b" | median)" -v bm="$(cut -d' ' -f3 <<<"$b" | median)" 'BEGIN {
    printf "%s (median of %d runs)\n", label, n
    printf "  bare Qt window             %7.3f s                           peak %5.1f MB\n", b, bm
    printf "  qelt to first screen       %7.3f s  ratio %5.1f  (splash %.3f s)  peak %5.1f MB\n", q, q / b, w, qm
    printf "  qelt less its splash time  %7.3f s  ratio %5.1f\n", qs, qs / b
  }'
}

QT_QPA_PLATFORM=offscreen report "offscreen"
if [[ ${XVFB:-0} == 1 ]] && command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for ((i = 0; i < 50; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  DISPLAY=:$(head -1 "$work/display") QT_QPA_PLATFORM=xcb report "xvfb"
fi
