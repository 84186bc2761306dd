#!/usr/bin/env bash
# The Debian package as CI tries it: installed with apt-get (through sudo unless root), the
# installed copy tried as a user (installed_copy.sh), then removed, the machine left as it
# was. A machine that already has a tolvex package keeps it, untried.
#   tests/install/package_test.sh PACKAGE PROGRAMS_FOLDER
set -euo pipefail
package=$(realpath "$1")
programs=$2
version=$(dpkg-deb -f "$package" Version)
app_id=$(dpkg-deb -c "$package" | sed -n 's|.*/usr/share/applications/\(.*\)\.desktop$|\1|p')
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

if dpkg-query -W -f='${Status}' tolvex 2>/dev/null | grep -q "install ok installed"; then
    echo "package test: a tolvex package is installed on this machine; it is left alone" >&2
    exit 0
fi
# Another install on the machine holds dpkg's lock for a while: wait for it, not fail.
apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq)
remove() { "${apt[@]}" remove tolvex >/dev/null; }
trap 'remove || true' EXIT
"${apt[@]}" install "$package" >/dev/null
# The desktop's own packages have taken the new types in: a file manager offers TOLVEX for a
# tape.
grep -q "^application/x-proteus-tape$" /usr/share/mime/types
grep -q "^application/x-proteus-tape=.*$app_id.desktop" /usr/share/applications/mimeinfo.cache
"$(dirname "$0")/installed_copy.sh" /usr "$app_id" "$version" "$programs"
remove
trap - EXIT
if command -v tolvex-run >/dev/null || [ -e "/usr/share/applications/$app_id.desktop" ]; then
    echo "package test: files left after the package was removed" >&2
    exit 1
fi
echo "package test: $(basename "$package") installed, tried and removed"
