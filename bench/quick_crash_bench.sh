#!/usr/bin/env bash
# The quick crash analysis of the first project of generated plans (500 tasks a project) with
# 500 to 20,000 tasks loaded (or the sizes given): wall time and peak memory of each pxtool run.
# The analysed project is the same size in each plan and is crashed in about as many steps; the
# time should follow it rather than everything loaded.
# Build the release benchmarks first (README "Benchmarks"), then:
#   bench/quick_crash_bench.sh [BUILD_DIR [TASKS...]]     (build/bench unless told)
set -euo pipefail

source "$(dirname "$0")/timed_runs.sh" "${1:-build/bench}"
shift || true
sizes=(500 2000 10000 20000)
if (($# > 0)); then sizes=("$@"); fi

for tasks in "${sizes[@]}"; do
  "$bin/praxel_bench_project" "$work/plan.pxa" "$tasks" $((tasks / 50))
  run "crash --quick, $tasks tasks loaded" 0 "$bin/pxtool" crash "$work/plan.pxa" --quick
done
