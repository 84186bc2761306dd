#!/usr/bin/env bash
# The kill -9 experiment, run by hand: tolvex-run writes a 200 MB tape back at the end of a
# run and is killed at a random moment of the run, most often while it writes. Every time the
# tape must hold its old content or its new one, whole, and what a killed write left behind
# must be gone once the tape has been written again.
#   tests/kill/kill_write.sh [RUNNER] [RUNS] [MEGABYTES]
set -euo pipefail
runner=$(realpath "${1:-build/release/src/cli/tolvex-run}")
runs=${2:-30}
megabytes=${3:-200}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvex-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

program='NEW\n10 REM KILLED\nSAVE "P"\n'
save() { printf "$program" | "$runner" --type - --tape "$1" --tape-writable --until-idle; }
leftovers() { find . -maxdepth 1 -name '.tolvex-*' | wc -l; }

{ printf 'TZOLD\r'; head -c $((megabytes * 1000000)) /dev/zero; } >old.k7
cp old.k7 new.k7
start=$(date +%s%N)
save new.k7
full_ns=$(($(date +%s%N) - start))
old_sum=$(sha256sum <old.k7)
new_sum=$(sha256sum <new.k7)
[ "$old_sum" != "$new_sum" ] || { echo "the run did not change the tape"; exit 1; }

old=0 new=0 left=0
for ((i = 1; i <= runs; i++)); do
    cp old.k7 tape.k7
    printf "$program" | "$runner" --type - --tape tape.k7 --tape-writable --until-idle &
    # Somewhere in the last four fifths of a whole run, where the reading and writing are.
    sleep "$(awk -v f="$full_ns" -v r="$RANDOM" 'BEGIN { printf "%.3f", f * (0.2 + 0.8 * r / 32768) / 1e9 }')"
    kill -9 $! 2>/dev/null || true
    wait $! 2>/dev/null || true
    sum=$(sha256sum <tape.k7)
    if [ "$sum" = "$old_sum" ]; then
        old=$((old + 1))
    elif [ "$sum" = "$new_sum" ]; then
        new=$((new + 1))
    else
        echo "run $i: the tape is neither the old nor the new one"
        exit 1
    fi
    left=$((left + $(leftovers)))
done
left_before=$(leftovers)
save tape.k7
[ "$(sha256sum <tape.k7)" = "$new_sum" ] || { echo "the last write is not whole"; exit 1; }
after=$(leftovers)
echo "$runs runs on a ${megabytes} MB tape, killed: $old old, $new new, never a mixture;" \
    "$left temporary files seen after the kills, $left_before before the next write," \
    "$after after it"
[ "$after" -eq 0 ]
