#!/usr/bin/env bash
# Many returns in one call of qelt-cli: COUNT answers files (the scenarios of
# tests/data/scenarios, copied round) estimated and checked with --jobs 1 and
# --jobs 2, each RUNS times; the best wall time of each is printed, with the
# ratio of two jobs to one, and the outputs of the two are compared.
#
#   bench/batch.sh [COUNT] [RUNS]      (build first: cmake --build build --target qelt-cli)
# BUILD=dir picks another build directory. The ratio means something only on
# otherwise idle cores: the load average is printed with it.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
runs=${2:-5}
build=${BUILD:-build}
cli=$build/src/cli/qelt-cli
[[ -x $cli ]] || { echo "missing $cli: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
scenarios=(tests/data/scenarios/*/ANSWERS.json)
for ((i = 0; i < count; ++i)); do
  cp "${scenarios[i % ${#scenarios[@]}]}" "$(printf '%s/in/r%05d.json' "$work" "$i")"
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for command in estimate check; do
  declare -A best=()
  for jobs in 1 2; do
    for ((r = 0; r < runs; ++r)); do
      start=$(date +%s.%N)
      extra=()
      [[ $command == check ]] && extra=(--today 01/07/2002)
      "$cli" "$command" "$work/in" "${extra[@]}" --jobs "$jobs" >"$work/out-$jobs" 2>"$work/err-$jobs" || true
      end=$(date +%s.%N)
      wall=$(echo "$end - $start" | bc)
      if [[ -z ${best[$jobs]:-} ]] || (($(echo "$wall < ${best[$jobs]}" | bc))); then best[$jobs]=$wall; fi
    done
  done
  same=same
  cmp -s "$work/out-1" "$work/out-2" && cmp -s "$work/err-1" "$work/err-2" || same=DIFFERENT
  printf '%-8s %d returns: jobs 1 %.3f s, jobs 2 %.3f s, ratio %.2f (outputs %s)\n' "$command" "$count" \
    "${best[1]}" "${best[2]}" "$(echo "${best[2]} / ${best[1]}" | bc -l)" "$same"
  unset best
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
