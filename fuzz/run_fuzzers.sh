#!/usr/bin/env bash
# Runs the fuzz targets of the fuzz preset on copies of their seed corpora.
#   fuzz/run_fuzzers.sh --time 20 [TARGET...]          each target for 20 seconds (CI)
#   fuzz/run_fuzzers.sh --runs 10000000 --jobs 4 cpu   10 million inputs over 4 processes
# Without targets, all of them, one after the other. Stops at the first target that crashes,
# leaks or trips a sanitizer, and names the input that did it. Prints the executions and
# the time of each target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/fuzz/fuzz"
artifacts="$root/build/fuzz/artifacts"

limit=(-max_total_time=20)
jobs=1
while [ $# -gt 0 ]; do
    case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) break ;;
    esac
done
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_load tape load_binary keyboard_sim clipboard cpu disassembler options state_load)

mkdir -p "$artifacts"
passed=0
for t in "${targets[@]}"; do
    work="$(mktemp -d)"
    cp -r "$root/fuzz/corpus/$t" "$work/corpus"
    options=("${limit[@]}" -artifact_prefix="$artifacts/$t-" -print_final_stats=1)
    start=$(date +%s)
    if [ "$jobs" -gt 1 ]; then
        # Each job takes its share of the runs, rounded up; the jobs share the growing corpus.
        [[ "${limit[0]}" == -runs=* ]] &&
            options[0]="-runs=$(( (${limit[0]#-runs=} + jobs - 1) / jobs ))"
        (cd "$work" && "$bin/${t}_fuzz" "${options[@]}" -jobs="$jobs" -workers="$jobs" \
            corpus >/dev/null 2>&1) || true
        cat "$work"/fuzz-*.log >"$work/log"
    else
        (cd "$work" && "$bin/${t}_fuzz" "${options[@]}" corpus >"$work/log" 2>&1) || true
    fi
    seconds=$(( $(date +%s) - start ))
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" |
        awk '{ n += $2 } END { print n + 0 }')
    done_count=$(grep -c '^Done [0-9]* runs' "$work/log" || true)
    if [ "$done_count" -ne "$jobs" ] || grep -qE 'ERROR: |SUMMARY: |property broken' "$work/log"; then
        grep -E -A 30 'ERROR: |property broken' "$work/log" | head -60 >&2 || tail -30 "$work/log" >&2
        echo "fuzz $t: FAILED after $runs runs in $seconds s; inputs in $artifacts" >&2
        echo "fuzz: $passed passed, 1 failed"
        exit 1
    fi
    echo "fuzz $t: $runs runs in $seconds s, no crash, leak or sanitizer report"
    rm -rf "$work"
    passed=$((passed + 1))
done
echo "fuzz: $passed passed, 0 failed"
