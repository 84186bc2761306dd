#!/usr/bin/env bash
# Runs an attack script as the ordinary user nobody, with a copy of the program in a folder of
# that user's, so that the copy keeps its files in the folder it starts from, as a portable copy
# does. Only root can change user: run as anyone else, the test is skipped (status 77).
#   tests/attacks/as_ordinary_user.sh SCRIPT PROGRAM
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "as an ordinary user already: skipped"; exit 77; }
script=$(realpath "$1")
copy=$(mktemp -d "${TMPDIR:-/tmp}/tolvex-user.XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp "$2" "$copy/"
chown -R nobody:nogroup "$copy"
setpriv --reuid=nobody --regid=nogroup --clear-groups env TMPDIR="$copy" \
    "$script" "$copy/$(basename "$2")"
