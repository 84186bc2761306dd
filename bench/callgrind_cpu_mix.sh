#!/usr/bin/env bash
# Host instructions on cpu_mix, counted by callgrind: per emulated instruction of the run loop,
# or with -s per single step, a call of cpu_execute (-s execute) or of run_cycles with a budget
# of one cycle (-s one_cycle). Two runs of different lengths, so that what does not grow with
# the run cancels out.
set -euo pipefail

usage="usage: $0 [-x EXECUTABLE] [-s execute|one_cycle] [SHORT LONG]   (default: build/release;
  20 100 ticks, or 200000 1000000 steps)"
executable=""
run=ticks
while getopts "x:s:h" option; do
    case $option in
    x) executable=$OPTARG ;;
    s) run=$OPTARG ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
case $run in
ticks) short=20 long=100 unit=tick what="emulated instruction" ;;
execute) short=200000 long=1000000 unit=step what="cpu_execute call" ;;
one_cycle) short=200000 long=1000000 unit=step what="one-cycle run_cycles call" ;;
*) echo "$usage" >&2; exit 2 ;;
esac
[ $# -eq 0 ] || [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
short=${1:-$short}
long=${2:-$long}
[ "$short" -lt "$long" ] || { echo "$0: SHORT must be below LONG" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "$0: valgrind is missing: ./build.sh bench installs it" >&2; exit 1; }

cd "$(dirname "$0")/.."
if [ -z "$executable" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j 8 --target tolvex_cpu_mix_run >/dev/null
    executable=build/release/bench/tolvex_cpu_mix_run
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Sets ir and instructions for a run of $1 ticks or steps; only measured_run is counted, not
# the start nor the counting pass after it.
measure() {
    instructions=$(valgrind --tool=callgrind --toggle-collect='*measured_run*' \
        --callgrind-out-file="$out/$1" "$executable" "$run" "$1" 2>"$out/$1.log") ||
        { cat "$out/$1.log" >&2; exit 1; }
    ir=$(awk '/^summary:/ { print $2 }' "$out/$1")
}

measure "$short"
ir_short=$ir instructions_short=$instructions
measure "$long"
ir_long=$ir instructions_long=$instructions
[ "$ir_long" -gt "$ir_short" ] || { echo "$0: callgrind counted nothing in measured_run" >&2; exit 1; }
# A step runs one instruction, so per step and per instruction are the same figure.
awk -v ir1="$ir_short" -v ir2="$ir_long" -v n1="$instructions_short" -v n2="$instructions_long" \
    -v t1="$short" -v t2="$long" -v unit="$unit" -v what="$what" 'BEGIN {
    printf "%d %ss: %d Ir, %d emulated instructions\n", t1, unit, ir1, n1
    printf "%d %ss: %d Ir, %d emulated instructions\n", t2, unit, ir2, n2
    printf "host instructions per %s: %.2f\n", what, (ir2 - ir1) / (n2 - n1)
}'
