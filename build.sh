#!/usr/bin/env bash
# One entry point for setting up, building, running and testing TOLVEX on Debian.
#   ./build.sh start   installs what is missing, builds (Release) and starts the emulator
#   ./build.sh test    installs what is missing, builds and runs every test, then the
#                      browser page's in headless Chromium, then the core
#                      and runner tests again under AddressSanitizer and
#                      UndefinedBehaviorSanitizer, then each fuzz target for 20 seconds, then
#                      builds the Debian package, installs it, tries it and removes it; a
#                      stage that fails is named, the others still run (those that need its
#                      build are skipped), and a summary of the stages ends it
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
    # Waits for another install that holds dpkg's lock rather than failing.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Written with && throughout, as are the stages below: a stage runs where set -e is off.
build() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

# Builds the package and says its file's name, which CPack makes from the project's version.
package() {
    build package >&2 && rm -f build/package/tolvex_*.deb && cpack --preset package >&2 &&
        ls build/package/tolvex_*.deb
}

# The stages of `test`, each a build or the tests that need one.
debug_build() { build debug; }
debug_tests() { ctest --preset debug -j "$jobs"; }
web_build() { build web && (cd tests/web && npm ci --no-audit --no-fund --silent); }
web_tests() { ctest --preset web -j "$jobs" -L web; }
sanitize_build() { build sanitize; }
sanitize_tests() { ctest --preset sanitize -j "$jobs" -L "core|cli"; }
fuzz_build() { build fuzz; }
fuzz_tests() { fuzz/run_fuzzers.sh --time 20; }
package_build() { deb=$(package); }
package_tests() { tests/install/package_test.sh "$deb" tests/programs; }

summary=()
failed=0
skipped=0

# Runs stage NAME (the function NAME with its spaces as _), says at once when it fails and
# notes how it went for the summary.
stage() {
    echo "== $1"
    if "${1// /_}"; then
        summary+=("$1: passed")
    else
        echo "== $1: FAILED" >&2
        summary+=("$1: FAILED")
        failed=$((failed + 1))
        return 1
    fi
}

# Runs the build stage of PRESET, then its tests stage when the build succeeded.
build_and_test() {
    if stage "$1 build"; then
        stage "$1 tests"
    else
        summary+=("$1 tests: skipped, no build")
        skipped=$((skipped + 1))
    fi
}

case "${1:-}" in
start)
    install_missing
    build release
    ./build/release/src/gui/tolvex
    ;;
test)
    install_missing
    set +e # every failure is handled by the stages
    for preset in debug web sanitize fuzz package; do build_and_test "$preset"; done
    echo "== summary"
    printf '%s\n' "${summary[@]}"
    echo "stages: $(( ${#summary[@]} - failed - skipped )) passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ]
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
