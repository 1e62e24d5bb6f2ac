#!/usr/bin/env bash
# Soak test: the real game under Xvfb, driven by seeded random input for a
# bounded time (tests/soak/soak_driver.c says what it presses and what
# fails the run).
#
#   scripts/soak.sh MINUTES SEED
#
# The game is build/quarrow, or $QUARROW_BIN. It runs in a fresh folder of
# its own (its worlds and screenshots are written there), removed at the
# end unless the run failed. The driver's logs (every action, the game's
# standard error) go to $QUARROW_SOAK_LOGS, by default soak-logs/ beside the
# game. The game's sanitizers, if it has them, halt on the first report;
# leaks inside system libraries are left out (tests/lsan.supp).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

usage() { echo "usage: $0 MINUTES SEED   (MINUTES may be a fraction, e.g. 0.5)" >&2; exit 2; }
[ $# -eq 2 ] || usage
[[ "$1" =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
[[ "$2" =~ ^[0-9]+$ ]] || usage
SECONDS_ASKED="$(awk -v m="$1" 'BEGIN { s = int(m * 60 + 0.5); print s < 1 ? 1 : s }')"
SEED="$2"

GAME_BIN="${QUARROW_BIN:-$ROOT/build/quarrow}"
[ -x "$GAME_BIN" ] || { echo "soak: no game at $GAME_BIN (build it, or set QUARROW_BIN)" >&2; exit 2; }
LOGS="${QUARROW_SOAK_LOGS:-$(dirname "$GAME_BIN")/soak-logs}"
mkdir -p "$LOGS"
LOGS="$(cd "$LOGS" && pwd)"

source "$ROOT/scripts/sanitizers.sh"
source "$ROOT/scripts/workfolder.sh"
make_work_folder soak

# The driver: one C file against Xlib and XTest, with the version the game
# was built with (its window's title), from the game's build folder.
VERSION_DIR="$(dirname "$GAME_BIN")/generated"
[ -f "$VERSION_DIR/core/version.h" ] || { echo "soak: no $VERSION_DIR/core/version.h beside the game" >&2; exit 2; }
cc -std=c11 -O2 -Wall -Wextra -I "$VERSION_DIR" -include core/version.h -o "$WORK/soak_driver" \
    "$ROOT/tests/soak/soak_driver.c" -lXtst -lX11 ||
    { echo "soak: could not build the driver (libx11-dev and libxtst-dev: scripts/setup.sh)" >&2; exit 2; }
mkdir "$WORK/game"
cp "$GAME_BIN" "$WORK/game/quarrow"
# Slot 4 starts with the end-to-end tests' building world (a flat floor,
# wood, chests and torches in the hot-bar), so that loads have something to
# read from the start and placed chests get opened; new worlds give the rest.
MAKE_WORLD="$ROOT/tests/e2e/make_world.py"
if [ -f "$MAKE_WORLD" ] && command -v python3 >/dev/null; then
    python3 "$MAKE_WORLD" "$WORK/game/Mondo4.data" || { echo "soak: could not write the slot-4 world" >&2; exit 2; }
else
    echo "soak: note: no slot-4 world ($MAKE_WORLD or python3 missing); chests will be rare" >&2
fi

start_xvfb "$WORK" || { echo "soak: no display" >&2; exit 2; }

echo "soak: $SECONDS_ASKED s with seed $SEED on $GAME_BIN (display $DISPLAY)"
# The driver ends itself; this bound only catches a driver that does not
# (the run, a long operation at the end, the close and the report).
status=0
timeout -k 10 $((SECONDS_ASKED + 900)) "$WORK/soak_driver" "$WORK/game" "$SECONDS_ASKED" "$SEED" "$LOGS" || status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "soak: FAIL: the driver did not finish in time" >&2
fi
if [ "$status" != 0 ]; then
    KEEP_WORK=1
    echo "soak: the game's folder is kept in $WORK" >&2
fi
exit "$status"
