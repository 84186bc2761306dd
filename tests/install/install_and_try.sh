#!/usr/bin/env bash
# The build installed as `cmake --install` installs it for a user, into a prefix of its own
# whose bin folder is then made read-only, and tried there (installed_copy.sh).
#   tests/install/install_and_try.sh BUILD_DIR APP_ID VERSION PROGRAMS_FOLDER
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tolvex-prefix.XXXXXX")
trap 'chmod -R u+w "$prefix"; rm -rf "$prefix"' EXIT
chmod 755 "$prefix"
cmake --install "$build" --prefix "$prefix/usr" >/dev/null
chmod -R a-w "$prefix/usr/bin"
"$(dirname "$0")/installed_copy.sh" "$prefix/usr" "${@:2}"
