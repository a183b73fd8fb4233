#!/usr/bin/env bash
# The memory of the analyses of plans that run for centuries or ask for huge teams: the machine's
# peak memory above where it started (worker processes included), sampled every 0.1 s, and the
# wall time. The plan is the hammock example with its work task's estimates raised to 700,000,000
# minutes (it runs to the year 7616); its detailed risk analysis runs in one process and with 8
# workers asked for (their outputs must be the same). Then the detailed crash of the sample with
# a team increment of 100, which is refused at once.
# Build the release benchmarks first (README "Benchmarks"), then:
#   bench/analysis_memory_bench.sh [BUILD_DIR]     (build/bench unless told)
set -euo pipefail

source "$(dirname "$0")/timed_runs.sh" "${1:-build/bench}"
root="$(dirname "$0")/.."

# peak LABEL COMMAND...: runs the command with its output in $work/out.
peak() {
  local label=$1
  shift
  local base used top start end
  base=$(free -m | awk '/Mem:/ { print $3 }')
  top=$base
  start=$(date +%s%N)
  "$@" > "$work/out" 2> /dev/null &
  local pid=$!
  while kill -0 "$pid" 2> /dev/null; do
    used=$(free -m | awk '/Mem:/ { print $3 }')
    ((used > top)) && top=$used
    sleep 0.1
  done
  wait "$pid" || true
  end=$(date +%s%N)
  printf '%-44s %7d ms %6d MB\n' "$label" $(((end - start) / 1000000)) $((top - base))
}

sed -e 's/MostLikely,960/MostLikely,700000000/' -e 's/Pessimistic,1920/Pessimistic,700000000/' \
  "$root/tests/solver/data/hammock.pxa" > "$work/long.pxa"
peak "solve, a task to the year 7616" "$bin/pxtool" solve "$work/long.pxa"
peak "detailed risk, 16 iterations, 1 process" env PRAXEL_WORKERS=1 "$bin/pxtool" risk "$work/long.pxa" --iterations 16 --detailed
cp "$work/out" "$work/one"
peak "detailed risk, 16 iterations, 8 asked for" env PRAXEL_WORKERS=8 "$bin/pxtool" risk "$work/long.pxa" --iterations 16 --detailed
cmp -s "$work/one" "$work/out" || { echo "the outputs differ" >&2; exit 1; }
peak "detailed crash of the sample, increment 100" "$bin/pxtool" crash "$root/examples/sample.pxa" --detailed --increment 100
