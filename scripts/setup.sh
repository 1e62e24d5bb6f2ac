#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need
# (only those missing), with sudo when not root.
set -euo pipefail

# What the game and its unit tests need to build.
BUILD_PACKAGES=(
    g++ cmake make pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libgl1-mesa-dev libgl1-mesa-dri
    libgtest-dev libbenchmark-dev fonts-crosextra-carlito
)
# What the other tests and tools need.
TEST_PACKAGES=(
    xvfb xdotool imagemagick x11-utils libx11-dev
    libxtst-dev   # the soak driver: random input through the XTest extension
    python3       # test worlds written by tests/e2e/make_world.py (crafting, soak)
    openbox       # a window manager under Xvfb: fullscreen and focus are real (e2e_window)
    desktop-file-utils appstream   # the installed desktop entry and metainfo are validated
    shared-mime-info libxml2-utils libglib2.0-bin   # the world file's MIME type: built and looked up
    lintian                        # Debian's checker judges the package
    dpkg-dev fakeroot file         # cpack -G DEB and the dependencies it finds
    clang libclang-rt-dev   # the world-file fuzzer: clang with libFuzzer and the sanitizers
)
# `setup.sh build`: only the first list, so that a build can start while
# the rest installs (scripts/test.sh).
case "${1:-all}" in
build) PACKAGES=("${BUILD_PACKAGES[@]}") ;;
all) PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
*) echo "usage: scripts/setup.sh [build|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get install -y --no-install-recommends "${missing[@]}" ||
    { $SUDO apt-get update && $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; }
