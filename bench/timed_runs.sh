# Sourced by the timed scripts with the build folder: `source timed_runs.sh BUILD_DIR`. Sets $bin
# to the folder of its programs (which must be built), makes the scratch folder $work (removed at
# the end) and defines run.
bin="$1/bin"
for tool in pxtool praxel_bench_project; do
  [[ -x "$bin/$tool" ]] || { echo "no $bin/$tool: build the benchmarks first" >&2; exit 64; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run LABEL BYTES COMMAND...: runs the command once with its output thrown away and prints its
# wall time and peak memory (GNU time's maximum resident set size); BYTES (0 for none) gives a
# throughput in MB/s.
run() {
  local label=$1 bytes=$2
  shift 2
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/peak" "$@" > /dev/null
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  local line
  line=$(printf '%-34s %7d ms %6d MB' "$label" "$ms" $(($(tail -n 1 "$work/peak") / 1024)))
  if ((bytes > 0 && ms > 0)); then line+=$(awk -v b="$bytes" -v ms="$ms" 'BEGIN { printf " %8.1f MB/s", b / 1048576 / (ms / 1000) }'); fi
  echo "$line"
}
