#!/usr/bin/env bash
# An installed TOLVEX tried as its user would: both programs from PREFIX/bin, a folder the
# user may not write (root may write any, so as root the copy runs as nobody), a few golden
# programs checked by the installed runner, the installed desktop files validated, and the
# desktop program started from a menu-like working folder with a file to open, first with an
# earlier version's settings there, then with a tape and a state.
#   tests/install/installed_copy.sh PREFIX APP_ID VERSION PROGRAMS_FOLDER
set -euo pipefail
prefix=$1 app_id=$2 version=$3 programs=$4
bin=$prefix/bin share=$prefix/share

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvex-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/home" "$work/config" "$work/working" "$work/golden"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
user() { env HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
    "${as_user[@]}" "$@"; }
fail() { echo "installed copy: $*" >&2; exit 1; }

user test ! -w "$bin" || fail "$bin may be written: the copy would keep its files beside it"
[ "$(user "$bin/tolvex-run" --version)" = "tolvex-run $version" ] || fail "tolvex-run --version"
[ "$(user "$bin/tolvex" --version)" = "tolvex $version" ] || fail "tolvex --version"

for name in cold_start_14k_32k cold_start_8k_16k monitor_dump printer_list program_for_next; do
    cp "$programs/$name".* "$work/golden/"
done
chmod -R a+rwX "$work/golden"
user "$bin/tolvex-run" --check "$work/golden"

desktop-file-validate "$share/applications/$app_id.desktop"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
for page in "$share/man/man1/tolvex.1" "$share/man/fr/man1/tolvex.1" \
    "$share/man/man1/tolvex-run.1"; do
    [ -s "$page" ] || fail "no $page"
done
for icon in "$share/icons/hicolor/scalable/apps/$app_id.svg" \
    "$share/icons/hicolor/48x48/apps/$app_id.png" "$share/mime/packages/$app_id.xml"; do
    [ -s "$icon" ] || fail "no $icon"
done

ours_config=$work/config/$app_id
ours_data=$work/home/.local/share/$app_id
# Runs the desktop program on FILE from the working folder until FILE_TO_WATCH, which exists,
# holds TEXT, then ends it as a session's end would. The file is followed by tail, which the
# system tells of each change, two minutes at most, for a busy machine; ending timeout ends
# its whole group.
run_until() {
    local file=$1 watched=$2 text=$3 pid follower changes
    # The printer ends its lines with a carriage return: each is made a line for grep.
    exec {changes}< <(exec timeout 120 sh -c \
        'tail -F -n +1 "$1" 2>/dev/null | stdbuf -o0 tr "\r" "\n"' follow "$watched")
    follower=$!
    (cd "$work/working" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        QT_QPA_PLATFORM=offscreen "${as_user[@]}" "$bin/tolvex" "$file") 2>"$work/err" &
    pid=$!
    grep -qa -m1 -- "$text" <&"$changes" || true
    kill "$follower" 2>/dev/null || true
    exec {changes}<&-
    kill -TERM "$pid"
    wait "$pid" || fail "tolvex ended with status $? on $file: $(cat "$work/err")"
    grep -qa "$text" "$watched" || fail "no $text in $watched after tolvex $file"
}

# An earlier version's settings in the working folder, in English with the tape writable.
printf '\x02\x01\x01\x00\x03\xe8\x01\x00\x64\x00\x64\x00\x00\xf0\x00\x01\x00' \
    >"$work/working/tolvex.ini"
printf 'PRINT #3,"INSTALLED"\n' >"$work/working/listing.txt"
chmod -R a+rwX "$work/working"
# The printer's file made beforehand, so that tail follows it from the start.
user mkdir -p "$ours_data"
user touch "$ours_data/tolvex-printer.txt"
run_until listing.txt "$ours_data/tolvex-printer.txt" INSTALLED
cmp -n 16 "$work/working/tolvex.ini" "$ours_config/tolvex.ini" ||
    fail "the earlier settings were not carried over"
grep -qx "recent=text:$work/working/listing.txt" "$ours_config/tolvex-options.ini" ||
    fail "the listing is not among the recent files"
[ "$(ls "$work/working")" = "$(printf 'listing.txt\ntolvex.ini')" ] ||
    fail "files left in the working folder: $(ls "$work/working")"

user "$bin/tolvex-run" --type-text 'SAVE "INST"' --tape "$work/working/t.k7" \
    --tape-writable --until-idle --save-state "$work/working/s.tvs"
run_until t.k7 "$ours_config/tolvex-options.ini" "recent=tape:$work/working/t.k7"
run_until s.tvs "$ours_config/tolvex-options.ini" "recent=state:$work/working/s.tvs"
echo "installed copy: both programs, the desktop files and the user's folders are right"
