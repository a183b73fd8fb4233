#!/usr/bin/env bash
# Large plans: wall time and peak memory of generating a plan of 100,000, 300,000 and 1,000,000
# tasks (or the sizes given), saving it as .pxa and as .pxb, and opening each file again, each
# in a process of its own; the packed file must unpack to the plain one. Time and memory should
# grow in line with the plan.
# Build the release benchmarks first (README "Benchmarks"), then:
#   bench/large_plan_bench.sh [BUILD_DIR [TASKS...]]     (build/bench unless told)
set -euo pipefail

source "$(dirname "$0")/timed_runs.sh" "${1:-build/bench}"
shift || true
sizes=(100000 300000 1000000)
if (($# > 0)); then sizes=("$@"); fi

for tasks in "${sizes[@]}"; do
  plain="$work/$tasks.pxa"
  packed="$work/$tasks.pxb"
  echo "$tasks tasks:"
  run "generate" 0 "$bin/praxel_bench_project" --generate "$tasks"
  run "generate and save .pxa" 0 "$bin/praxel_bench_project" "$plain" "$tasks"
  run "generate and save .pxb" 0 "$bin/praxel_bench_project" "$packed" "$tasks"
  echo "  .pxa $(stat -c %s "$plain") bytes, .pxb $(stat -c %s "$packed") bytes"
  run "open .pxa" "$(stat -c %s "$plain")" "$bin/praxel_bench_project" --open "$plain"
  run "open .pxb" "$(stat -c %s "$plain")" "$bin/praxel_bench_project" --open "$packed"
  "$bin/pxtool" unpack "$packed" "$work/unpacked"
  cmp -s "$plain" "$work/unpacked" || { echo "the .pxb of $tasks tasks does not unpack to its .pxa" >&2; exit 1; }
  rm -f "$plain" "$packed" "$work/unpacked"
done
