#!/usr/bin/env bash
# Attacks on the files the desktop program names by itself, tried on the real program: in a
# fresh working folder (which a copy that may write its own folder keeps its files in), links
# planted at tolvex.ini, tolvex-options.ini and tolvex-printer.txt towards victim files, and a
# pipe at the options file. Each run opens a listing that prints, which makes the program save
# its recent files at once: the refusal it tells on its standard error says that it is up. It
# is then ended as a session's end would, with SIGTERM, and must end by itself. The settings
# read are always usable ones: an unusable file shows the About box before the program heeds
# SIGTERM (a pipe as tolvex.ini is tried in SettingsFile.ALinkOrAPipeAtEitherFileIsRefused...).
#   tests/attacks/desktop_attacks.sh TOLVEX
set -euo pipefail
tolvex=$(realpath "$1")

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvex-attacks.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "desktop attacks: $*" >&2; exit 1; }
bound=120 # seconds: far more than a start and an end take on a busy machine

# Runs the program in FOLDER with its standard error in FOLDER.err, ends it once it has told that
# it could not write its options file, and checks that it ended by itself with status 0.
run_and_end() {
    local folder=$1 pid sleeper ended line status=0
    mkfifo "$folder.pipe"
    (cd "$folder" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        QT_QPA_PLATFORM=offscreen "$tolvex" listing.txt) 2>"$folder.pipe" &
    pid=$!
    exec 3<"$folder.pipe"
    : >"$folder.err"
    while IFS= read -r -t "$bound" -u 3 line; do
        echo "$line" >>"$folder.err"
        [[ $line == *"cannot write '$folder/tolvex-options.ini'"* ]] && break
    done
    grep -q "tolvex-options.ini" "$folder.err" || { kill -KILL "$pid"; fail "no word from $folder"; }
    kill -TERM "$pid"
    # Until it ends, or for the bound at most.
    sleep "$bound" >/dev/null 2>&1 &
    sleeper=$!
    wait -n -p ended "$pid" "$sleeper" || status=$?
    if [ "$ended" != "$pid" ]; then
        kill -KILL "$pid"
        fail "still running $bound seconds after SIGTERM in $folder"
    fi
    # SIGKILL: a shell child not yet turned into sleep would run this script's EXIT trap on
    # SIGTERM and remove the folder under the checks still to come.
    kill -KILL "$sleeper"
    cat <&3 >>"$folder.err"
    exec 3<&-
    [ "$status" -eq 0 ] || fail "ended with status $status in $folder: $(cat "$folder.err")"
}

mkdir -p "$work/home" "$work/config"
victim=$work/victim
printf 'VICTIM\n' >"$victim"
# Another folder's settings, in English: usable, so no About box stops the start.
settings=$work/settings
printf '\x02\x01\x01\x00\x03\xe8\x01\x00\x64\x00\x64\x00\x00\xf0\x00\x01\x00' >"$settings"
cp "$settings" "$work/settings.before"

# Links at the three names: none is followed, each link stays, and the refusals name the files.
links=$work/links
mkdir "$links"
printf '10 PRINT #3,"PRINTED"\nRUN\n' >"$links/listing.txt"
ln -s "$settings" "$links/tolvex.ini"
for name in tolvex-options.ini tolvex-printer.txt; do ln -s "$victim" "$links/$name"; done
run_and_end "$links"
[ "$(cat "$victim")" = VICTIM ] || fail "the victim was written through a link: $(cat "$victim")"
cmp -s "$settings" "$work/settings.before" || fail "the settings were written through a link"
for name in tolvex.ini tolvex-options.ini tolvex-printer.txt; do
    [ -L "$links/$name" ] || fail "$name is no longer the link planted"
done
for name in tolvex.ini tolvex-options.ini; do
    grep -q "cannot write '$links/$name': it is a link to '$work/" "$links.err" ||
        fail "no refusal of $name told: $(cat "$links.err")"
done

# A pipe at the options file: neither read (which once held the program before any window)
# nor written, and the program starts and ends all the same.
pipes=$work/pipes
mkdir "$pipes"
printf '10 PRINT #3,"PRINTED"\nRUN\n' >"$pipes/listing.txt"
cp "$settings" "$pipes/tolvex.ini"
mkfifo "$pipes/tolvex-options.ini"
run_and_end "$pipes"
[ -p "$pipes/tolvex-options.ini" ] || fail "tolvex-options.ini is no longer the pipe"
grep -q "cannot write '$pipes/tolvex-options.ini': it is not a regular file" "$pipes.err" ||
    fail "no refusal of the pipe told: $(cat "$pipes.err")"
echo "desktop attacks: no planted link followed, no pipe waited on"
