#!/usr/bin/env bash
# Host instructions per emulated instruction on cpu_mix, counted by callgrind: two runs of
# different lengths, so that what does not grow with the run cancels out.
set -euo pipefail

usage="usage: $0 [-x EXECUTABLE] [TICKS_SHORT TICKS_LONG]   (default: build/release, 20 100)"
executable=""
while getopts "x:h" option; do
    case $option in
    x) executable=$OPTARG ;;
    *) echo "$usage" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 0 ] || [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
short=${1:-20}
long=${2:-100}
[ "$short" -lt "$long" ] || { echo "$0: TICKS_SHORT must be below TICKS_LONG" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "$0: valgrind is missing: ./build.sh bench installs it" >&2; exit 1; }

cd "$(dirname "$0")/.."
if [ -z "$executable" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j 8 --target tolvex_cpu_mix_run >/dev/null
    executable=build/release/bench/tolvex_cpu_mix_run
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Sets ir and instructions for a run of $1 ticks; only run_ticks is counted, not the start nor
# the counting pass after it.
measure() {
    instructions=$(valgrind --tool=callgrind --toggle-collect='*run_ticks*' \
        --callgrind-out-file="$out/$1" "$executable" "$1" 2>"$out/$1.log") ||
        { cat "$out/$1.log" >&2; exit 1; }
    ir=$(awk '/^summary:/ { print $2 }' "$out/$1")
}

measure "$short"
ir_short=$ir instructions_short=$instructions
measure "$long"
ir_long=$ir instructions_long=$instructions
[ "$ir_long" -gt "$ir_short" ] || { echo "$0: callgrind counted nothing in run_ticks" >&2; exit 1; }
awk -v ir1="$ir_short" -v ir2="$ir_long" -v n1="$instructions_short" -v n2="$instructions_long" \
    -v t1="$short" -v t2="$long" 'BEGIN {
    printf "%d ticks: %d Ir, %d emulated instructions\n", t1, ir1, n1
    printf "%d ticks: %d Ir, %d emulated instructions\n", t2, ir2, n2
    printf "host instructions per emulated instruction: %.2f\n", (ir2 - ir1) / (n2 - n1)
}'
