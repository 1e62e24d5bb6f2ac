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
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }

WORK="$(mktemp -d /tmp/quarrow-bench-XXXXXX)"
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 1 100); do
    [ -s "$WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$WORK/display" ] || { echo "Xvfb gave no display" >&2; exit 1; }

export DISPLAY=":$(head -1 "$WORK/display")"
export LIBGL_ALWAYS_SOFTWARE=1
"$BENCH" "$@"
