#!/usr/bin/env bash
# Subprojects nested deep: wall time and peak memory of solving projects nested 5,000 to 40,000
# deep (or the depths given) with pxtool, each in a process of its own. Each project has a start,
# a task standing for the next one and a finish, in that order or with the standing task first.
# The time should grow in line with the depth.
# Build the release benchmarks first (README "Benchmarks"), then:
#   bench/nesting_bench.sh [BUILD_DIR [DEPTH...]]     (build/bench unless told)
set -euo pipefail

source "$(dirname "$0")/timed_runs.sh" "${1:-build/bench}"
shift || true
depths=(5000 10000 20000 40000)
if (($# > 0)); then depths=("$@"); fi

for shape in nested nested-standing-first; do
  for depth in "${depths[@]}"; do
    "$bin/praxel_bench_project" "--$shape" "$depth" "$work/nested.pxa"
    [[ "$("$bin/pxtool" solve "$work/nested.pxa" | head -n 1)" == "Solve complete" ]] ||
      { echo "the plan $shape $depth deep does not solve" >&2; exit 1; }
    run "solve $shape $depth deep" 0 "$bin/pxtool" solve "$work/nested.pxa"
  done
done
