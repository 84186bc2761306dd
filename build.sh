#!/usr/bin/env bash
# One entry point for setting up, building, running and testing TOLVEX on Debian.
#   ./build.sh start   installs what is missing, builds (Release) and starts the emulator
#   ./build.sh test    installs what is missing, builds and runs every test, then the
#                      browser page's in headless Chromium, then the core
#                      and runner tests again under AddressSanitizer and
#                      UndefinedBehaviorSanitizer, then each fuzz target for 20 seconds, then
#                      builds the Debian package, installs it, tries it and removes it
#   ./build.sh bench   Release build and the benchmarks
#   ./build.sh package the Debian package, build/package/tolvex_VERSION_ARCH.deb
#   ./build.sh web     builds the browser page and serves it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build googletest libgtest-dev libgmock-dev
          libbenchmark-dev crasm binutils clang-format qt6-base-dev clang libclang-rt-dev
          zlib1g-dev qt6-translations-l10n valgrind desktop-file-utils appstream
          shared-mime-info groff-base dpkg-dev file emscripten node-acorn libstb-dev
          nodejs chromium python3)
# npm comes inside some builds of nodejs, and as a package of its own with Debian's.
command -v npm >/dev/null || packages+=(npm)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

# Builds the package and says its file's name, which CPack makes from the project's version.
package() {
    build package >&2
    rm -f build/package/tolvex_*.deb
    cpack --preset package >&2
    ls build/package/tolvex_*.deb
}

case "${1:-}" in
start)
    install_missing
    build release
    ./build/release/src/gui/tolvex
    ;;
test)
    install_missing
    build debug
    ctest --preset debug -j "$jobs"
    build web
    (cd tests/web && npm ci --no-audit --no-fund --silent)
    ctest --preset web -j "$jobs" -L web
    build sanitize
    ctest --preset sanitize -j "$jobs" -L "core|cli"
    build fuzz
    fuzz/run_fuzzers.sh --time 20
    deb=$(package)
    tests/install/package_test.sh "$deb" tests/programs
    ;;
package)
    install_missing
    package
    ;;
bench)
    install_missing
    build release
    ./build/release/bench/tolvex_bench
    ;;
web)
    install_missing
    build web
    port=${PORT:-8000}
    echo "TOLVEX in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
    ;;
*)
    echo "usage: $0 start | test | bench | package | web" >&2
    exit 2
    ;;
esac
