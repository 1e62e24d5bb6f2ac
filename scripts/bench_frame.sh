#!/usr/bin/env bash
# Runs the whole-frame benchmark on its own Xvfb display with Mesa's
# software renderer, the set-up the game's frame rate is judged on, whether
# or not a display is already there.
# Usage: scripts/bench_frame.sh [build folder] [Google Benchmark options...]
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD="build"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    BUILD="$1"
    shift
fi
BENCH="$BUILD/quarrow_bench_frame"
[ -x "$BENCH" ] || { echo "no $BENCH: build it with cmake --build $BUILD --target quarrow_bench_frame" >&2; exit 1; }

source scripts/workfolder.sh
make_work_folder bench
start_xvfb "$WORK" || exit 1
"$BENCH" "$@"
