#!/usr/bin/env bash
# Runs a command, ./build.sh test by default, RUNS times while a busy loop keeps every core of
# the machine busy, to show that a loaded machine makes the tests slower and no less green. The
# loops stop however the runs end.
#   tests/loaded_run.sh [-n RUNS] [COMMAND...]
#   tests/loaded_run.sh -n 2 ctest --preset debug -j 6
set -euo pipefail
cd "$(dirname "$0")/.."
runs=1
if [ "${1:-}" = -n ]; then
    runs=$2
    shift 2
fi
[ $# -gt 0 ] || set -- ./build.sh test

loops=()
stop_loops() {
    [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2>/dev/null || true
}
trap stop_loops EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    loops+=($!)
done

passed=0
failed=0
for run in $(seq "$runs"); do
    echo "== loaded run $run of $runs: $*"
    if "$@"; then
        passed=$((passed + 1))
    else
        echo "== loaded run $run: FAILED" >&2
        failed=$((failed + 1))
    fi
done
echo "loaded runs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
