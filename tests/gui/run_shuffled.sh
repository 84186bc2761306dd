#!/usr/bin/env bash
# Runs the test functions of a Qt Test program in random orders, to show that no test needs
# another to have run before it, nor is broken by what one left behind.
#   tests/gui/run_shuffled.sh PROGRAM [ORDERS [SEED]]
# ORDERS orders (3 by default), from SEED (a random one by default, printed so that a failing
# order can be run again).
set -euo pipefail
program=$1
orders=${2:-3}
seed=${3:-$(( $(date +%s%N) % 32768 ))}
echo "$(basename "$program"): $orders orders from seed $seed"
RANDOM=$seed
mapfile -t functions < <("$program" -functions | sed -n 's/()$//p')
[ ${#functions[@]} -gt 0 ] || { echo "$program lists no test function" >&2; exit 1; }
for ((order = 1; order <= orders; order++)); do
    shuffled=("${functions[@]}")
    for ((i = ${#shuffled[@]} - 1; i > 0; i--)); do
        j=$((RANDOM % (i + 1)))
        swap=${shuffled[i]}
        shuffled[i]=${shuffled[j]}
        shuffled[j]=$swap
    done
    echo "order $order: ${shuffled[*]}"
    if ! output=$("$program" "${shuffled[@]}" 2>&1); then
        grep -v -e "^PASS" -e "^QWARN" <<<"$output" >&2
        echo "$(basename "$program"): order $order failed; again: $0 $program $orders $seed" >&2
        exit 1
    fi
done
echo "$(basename "$program"): $orders orders passed"
