#!/usr/bin/env bash
# Sets up a Debian 12 machine for Ralvo, builds it, and then plays or tests it.
#   ./ralvo.sh          install what is missing, build, start the game
#   ./ralvo.sh quick    install what is missing, build once, run every test of that build
#                       (arguments go to ctest: ./ralvo.sh quick -L unit)
#   ./ralvo.sh test     install what is missing, build, run every test (also under ASan + UBSan,
#                       and built with Clang), then run each fuzz target briefly
#   ./ralvo.sh package  install what is missing, build a release, make the Debian package and
#                       check it with lintian
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools
          fonts-ipafont-gothic libgtest-dev libbenchmark-dev xvfb xauth imagemagick)
# The Clang build and the fuzz targets (libFuzzer comes with libclang-rt).
PACKAGES+=(clang libclang-rt-14-dev)
# Desktop integration and packaging: the validators of the desktop entry, the metainfo and
# the man page, the high-density window test, the Debian package.
PACKAGES+=(desktop-file-utils appstream man-db xdotool openbox python3 dpkg-dev file lintian)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

configure() {  # configure DIR [cmake options...]
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

build() {  # build DIR [cmake options...]: everything
    configure "$@"
    cmake --build "$1" -j"$(nproc)"
}

# The test builds keep line tables only: sanitizer reports and backtraces still name
# file and line, and compiling takes a third less time than with full debug information.
LINE_TABLES="-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
TEST_FLAGS=(-DRALVO_WERROR=ON "$LINE_TABLES")

run_tests() {  # run_tests DIR [ctest options...]
    local dir=$1; shift
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure "$@")
}

install_missing
case "${1:-play}" in
    play)
        # Only the game: its data set is laid beside it when the build is configured.
        configure build
        cmake --build build -j"$(nproc)" --target ralvo
        exec ./build/bin/ralvo
        ;;
    quick)
        shift
        build build "${TEST_FLAGS[@]}"
        run_tests build "$@"
        ;;
    test)
        build build "${TEST_FLAGS[@]}"
        run_tests build
        echo "== again under AddressSanitizer + UndefinedBehaviorSanitizer =="
        build build-asan "${TEST_FLAGS[@]}" -DRALVO_SANITIZE=ON -DRALVO_BENCH=OFF
        # The real-time window games run once, in the first pass: they take minutes of real time.
        run_tests build-asan -LE realtime
        echo "== again built with Clang =="
        build build-clang -DCMAKE_CXX_COMPILER=clang++ "${TEST_FLAGS[@]}" -DRALVO_BENCH=OFF
        run_tests build-clang -LE realtime
        echo "== each fuzz target for a few seconds (libFuzzer) =="
        build build-fuzz -DRALVO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ "$LINE_TABLES"
        fuzz/run.sh build-fuzz 6
        ;;
    package)
        # Only the game, no tests or tools, with Debian's hardening flags; a game's
        # executable goes to /usr/games in a Debian package.
        export DEB_BUILD_MAINT_OPTIONS=hardening=+all
        build build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
            -DBUILD_TESTING=OFF -DRALVO_BENCH=OFF -DRALVO_TOOLS=OFF \
            -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
            -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
        (cd build-package && cpack -G DEB)
        lintian --fail-on error build-package/ralvo_*_amd64.deb
        ;;
    *)
        echo "usage: $0 [play|quick [ctest options]|test|package]" >&2
        exit 2
        ;;
esac
