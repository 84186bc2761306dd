#!/usr/bin/env bash
# Compares the benchmarks of two revisions run in turns on the same machine: the time of a
# shared machine drifts, so each revision's runs alternate with the other's and only medians
# and their ratio are reported.
#   OLD_REV defaults to HEAD~1; NEW_REV to the working tree, uncommitted changes included.
#   A commit is built in a worktree of its own, removed at the end, into build/paired/<commit>,
#   which later comparisons reuse.
set -euo pipefail
shopt -s inherit_errexit

usage="usage: $0 [-n RUNS] [--benchmark_filter=REGEX] [--benchmark_...] [OLD_REV [NEW_REV]]"
runs=5
bench_options=()
revisions=()
while [ $# -gt 0 ]; do
    case $1 in
    -n) [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }; runs=$2; shift ;;
    --benchmark_format* | --benchmark_out*) echo "$0: $1: the script reads the JSON itself" >&2; exit 2 ;;
    --benchmark_*) bench_options+=("$1") ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) revisions+=("$1") ;;
    esac
    shift
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "$0: -n takes a count of runs" >&2; exit 2; }
[ ${#revisions[@]} -le 2 ] || { echo "$usage" >&2; exit 2; }

cd "$(dirname "$0")/.."
repo=$(pwd)
jobs=8 # the machine is shared
work=$(mktemp -d)
trap 'rm -rf "$work"; git -C "$repo" worktree prune' EXIT

# Runs a build step, its output kept out of sight unless it fails.
quietly() {
    "$@" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; exit 1; }
}

# Prints the path of the benchmark program of revision $1, building it first if needed.
bench_of_commit() {
    local commit build source
    commit=$(git rev-parse --verify --quiet "$1^{commit}") ||
        { echo "$0: no such revision: $1" >&2; exit 2; }
    build=$repo/build/paired/$commit
    if [ ! -x "$build/bench/tolvex_bench" ]; then
        source=$work/$commit
        echo "Building $1 ($commit) in $build" >&2
        rm -rf "$build" # a build that stopped half way, made from another worktree
        quietly git worktree add --detach "$source" "$commit"
        quietly cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVEX_TESTS=OFF
        quietly cmake --build "$build" -j "$jobs" --target tolvex_bench
        quietly git worktree remove --force "$source"
    fi
    echo "$build/bench/tolvex_bench"
}

bench_of_working_tree() {
    echo "Building the working tree in build/release" >&2
    quietly cmake --preset release
    quietly cmake --build --preset release -j "$jobs" --target tolvex_bench
    echo "$repo/build/release/bench/tolvex_bench"
}

old_name=${revisions[0]:-HEAD~1}
new_name=${revisions[1]:-working tree}
old=$(bench_of_commit "$old_name")
if [ ${#revisions[@]} -eq 2 ]; then new=$(bench_of_commit "$new_name"); else new=$(bench_of_working_tree); fi

mkdir "$work/old" "$work/new"
for ((run = 1; run <= runs; run++)); do
    for side in old new; do
        echo "Run $run of $runs: $side" >&2
        program=$old
        [ $side = new ] && program=$new
        "$program" --benchmark_format=json "${bench_options[@]}" >"$work/$side/$run.json"
    done
done

echo "old: $old_name, new: $new_name, $runs runs each"
python3 - "$work" <<'EOF'
import json, statistics, sys
from pathlib import Path

# Keys of a benchmark's JSON record that are not its counters.
NOT_COUNTERS = {"family_index", "per_family_instance_index", "repetitions", "repetition_index",
                "threads", "iterations", "real_time", "cpu_time"}
NS_PER = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}

def measures(folder):
    """{benchmark: {measure: [value of each run]}}, and the benchmarks that failed."""
    found, failed = {}, set()
    for path in sorted(Path(folder).glob("*.json")):
        for b in json.loads(path.read_text())["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            if b.get("error_occurred"):
                failed.add(b["name"])
                continue
            values = found.setdefault(b["name"], {})
            for time in ("real_time", "cpu_time"):
                values.setdefault(time + "_ns", []).append(b[time] * NS_PER[b["time_unit"]])
            for key, value in b.items():
                if key not in NOT_COUNTERS and isinstance(value, (int, float)) \
                        and not isinstance(value, bool):
                    values.setdefault(key, []).append(value)
    return found, failed

old, old_failed = measures(Path(sys.argv[1]) / "old")
new, new_failed = measures(Path(sys.argv[1]) / "new")
notes = [f"{name}: failed in {side}" for side, failed in (("old", old_failed), ("new", new_failed))
         for name in sorted(failed)]
print(f"{'benchmark':44} {'measure':16} {'old median':>14} {'new median':>14} {'new/old':>8}")
for name in [n for n in new if n in old]:
    for measure in [m for m in new[name] if m in old[name]]:
        a, b = statistics.median(old[name][measure]), statistics.median(new[name][measure])
        ratio = f"{b / a:8.3f}" if a else "       -"
        print(f"{name:44} {measure:16} {a:14.6g} {b:14.6g} {ratio}")
    notes += [f"{name} {m}: only in old" for m in old[name] if m not in new[name]]
    notes += [f"{name} {m}: only in new" for m in new[name] if m not in old[name]]
notes += [f"{n}: only in old" for n in old if n not in new and n not in new_failed]
notes += [f"{n}: only in new" for n in new if n not in old and n not in old_failed]
if notes:
    print("\nSkipped:")
    for note in notes:
        print("  " + note)
EOF
