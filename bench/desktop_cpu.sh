#!/bin/sh
# The desktop program's cost while it shows a still screen: the share of one processor core
# it takes over MEASURE_SECONDS (30 by default) and its resident memory at the end.
#
#   bench/desktop_cpu.sh PATH/TO/tolvex ready   BASIC waiting at READY, at 1,000 kHz
#   bench/desktop_cpu.sh PATH/TO/tolvex loop    10 GOTO 10 running at 9,999 kHz
#
# The program runs from a scratch folder of its own, where it keeps its settings. Without a
# DISPLAY the script starts Xvfb and openbox for the run; xdotool types the program. With
# SCREENSHOT=FILE it saves the screen as FILE before it measures.
set -eu

usage() {
    echo "usage: $0 PATH/TO/tolvex ready|loop" >&2
    exit 2
}
[ $# -eq 2 ] || usage
binary=$1
mode=$2
case $mode in
ready) speed='\003\350' ;; # 1000 kHz, high byte first
loop) speed='\047\017' ;;  # 9999 kHz
*) usage ;;
esac
seconds=${MEASURE_SECONDS:-30}

scratch=$(mktemp -d)
program=
server=
manager=
cleanup() {
    # Each ended and waited for in turn, the program first, so nothing writes into the folder
    # once it is gone.
    for pid in $program $manager $server; do
        if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
    number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 1280x900x24 >/dev/null 2>&1 &
    server=$!
    export DISPLAY=":$number"
    sleep 1
    openbox >/dev/null 2>&1 &
    manager=$!
    sleep 1
fi

# The settings record (src/app/settings_file.cpp): version 2, French, 32K, the tape
# write-protected, the speed, BASIC 14K, 100 % by 100 %, no break, dump at F000, the cursor
# shown; no remembered tape. Keys are typed by character, whatever the layout.
cp "$binary" "$scratch/tolvex"
# shellcheck disable=SC2059 # the speed's two bytes are escapes of the format too
printf "\002\000\001\001${speed}\001\000\144\000\144\000\000\360\000\001\000" \
    >"$scratch/tolvex.ini"
printf 'TOLVEX options 1\nkeyboard=characters\n' >"$scratch/tolvex-options.ini"

"$scratch/tolvex" >/dev/null 2>&1 &
program=$!
window=
tries=0
while [ -z "$window" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || { echo "$0: the window did not open" >&2; exit 1; }
    sleep 0.1
    window=$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -n 1 || true)
done
sleep 5 # the cold start, to READY

if [ "$mode" = loop ]; then
    # Key by key: xdotool's "type" loses keys here. BASIC takes the letters in upper case.
    xdotool windowactivate --sync "$window"
    xdotool key --delay 20 1 0 space g o t o space 1 0 Return r u n Return
    sleep 2
fi
if [ -n "${SCREENSHOT:-}" ]; then import -window root "$SCREENSHOT"; fi

ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program/status")
awk -v mode="$mode" -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    -v rss="$rss_kb" 'BEGIN {
        printf "%s: %.2f %% of a core over %d s, RSS %.1f MB\n", mode, 100 * t / hz / s, s,
            rss / 1024
    }'
