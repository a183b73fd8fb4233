#!/usr/bin/env bash
# Kills a group member's save of a 50 MB shared plan (pxtool resave, run as the member) with
# SIGKILL at random moments while it writes the plan over, and opens the plan after each kill as
# its owner would (pxtool resave): every open must read the old plan or the new one whole, never
# a mix, and say so when it reads the text of the save that was cut short.
#
# Usage (as root, with util-linux's setpriv): bench/kill_during_save.sh BUILD_DIR [RUNS]
# BUILD_DIR holds bin/pxtool and bin/praxel_bench_project; an optimised build is quickest.
set -euo pipefail
bin=$(realpath "$1")/bin
runs=${2:-100}
member=65534
group=100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/killer" "$(dirname "$0")/killer/kill_when_journalled.c"
chown "root:$group" "$work"
chmod 2775 "$work"
export PRAXEL_HOME=$work/home
mkdir -p "$PRAXEL_HOME" "$work/member"
chown "$member" "$work/member"
cd "$work"

# The old plan and the new, each as pxtool writes it.
"$bin/praxel_bench_project" generated-old.pxa 48000 >/dev/null
"$bin/praxel_bench_project" generated-new.pxa 50000 >/dev/null
"$bin/pxtool" resave generated-old.pxa old.pxa
"$bin/pxtool" resave generated-new.pxa new.pxa
chmod 644 old.pxa new.pxa
echo "old plan $(stat -c %s old.pxa) bytes, new plan $(stat -c %s new.pxa) bytes"

shared_plan() {
  cp old.pxa plan.pxa
  chown "1:$group" plan.pxa
  chmod 660 plan.pxa
  rm -f plan.pxa.saving*
}
member_save() {
  "$work/killer" plan.pxa.saving- "$1" setpriv --reuid=$member --regid=$member --groups=$group \
    env PRAXEL_HOME="$work/member" "$bin/pxtool" resave new.pxa plan.pxa
}
which_plan() {
  if cmp -s "$1" old.pxa; then echo old; elif cmp -s "$1" new.pxa; then echo new; else echo mix; fi
}

# How long the journal stands in a save that is not killed: the span the kills aim into.
shared_plan
stood=$(member_save -1 | awk '{print $2}')
[ "$(which_plan plan.pxa)" = new ] || { echo "the save without a kill did not write the new plan"; exit 1; }
echo "an uninterrupted writing over takes $stood us"

declare -A tally=()
for ((run = 1; run <= runs; run++)); do
  shared_plan
  # The copy over the plan takes the first part of that span, the sync the rest; a kill during
  # the sync leaves the new text whole in the system's cache, as a power cut would not.
  delay=$(( (RANDOM * 32768 + RANDOM) % (stood / 2 + 1) ))
  outcome=$(member_save "$delay")
  tally["save ${outcome%% *}"]=$(( ${tally["save ${outcome%% *}"]:-0} + 1 ))
  tally["plan on the disk: $(which_plan plan.pxa)"]=$(( ${tally["plan on the disk: $(which_plan plan.pxa)"]:-0} + 1 ))
  rm -f out.pxa
  if ! "$bin/pxtool" resave plan.pxa out.pxa 2>open.err; then
    echo "run $run: the open failed: $(cat open.err)"
    tally["open failed"]=$(( ${tally["open failed"]:-0} + 1 ))
    continue
  fi
  read=$(which_plan out.pxa)
  tally["open read: $read"]=$(( ${tally["open read: $read"]:-0} + 1 ))
  if grep -q "was cut short" open.err; then
    tally["open offered the saved copy"]=$(( ${tally["open offered the saved copy"]:-0} + 1 ))
  fi
  [ "$read" != mix ] || echo "run $run: the open read a mix (killed $outcome)"
done
for key in "${!tally[@]}"; do echo "$key: ${tally[$key]}"; done | sort
[ -z "${tally["open read: mix"]:-}" ] && [ -z "${tally["open failed"]:-}" ]
