#!/usr/bin/env bash
# The share of one core the game takes while nothing happens: on the start
# menu, standing still in play (the test world of slot 1, a flat floor under
# an open sky) and on the pause menu, each over MEASURE seconds (10 by
# default), under Xvfb with Mesa's software renderer as the end-to-end
# tests run it. The share counts every thread of the game (the software
# rasteriser's too): user plus system time from /proc/PID/stat.
#
#   scripts/idle_cpu.sh [GAME]     GAME: the game's binary (build/quarrow)
#   IDLE_WORLD=new scripts/idle_cpu.sh   stands in a new world of the clock's
#                                        seed instead (hills, trees: more to draw)
#   IDLE_OPTIONS='frame_rate=-1' ...     lines for Options.txt (here: unlimited)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export QUARROW_BIN="$(realpath "${1:-$ROOT/build/quarrow}")"
MEASURE="${MEASURE:-10}"
ARTIFACTS_ROOT="$(mktemp -d /tmp/quarrow-idle-XXXXXX)"
export QUARROW_E2E_ARTIFACTS="$ARTIFACTS_ROOT"
# The end-to-end tests' steps: the game in a fresh folder, keys by xdotool.
source "$ROOT/tests/e2e/lib.sh"
[ -x "$QUARROW_BIN" ] || fail "no game at $QUARROW_BIN"
trap 'end_work_folder; rm -rf "$ARTIFACTS_ROOT"' EXIT

TICKS="$(getconf CLK_TCK)"
# utime + stime of the game, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
# Percent of one core over MEASURE seconds, after a second to settle.
measure() {
    sleep 1
    require_game "measuring $1"
    local before after
    before="$(cpu_ticks)"
    sleep "$MEASURE"
    after="$(cpu_ticks)"
    awk -v t="$((after - before))" -v hz="$TICKS" -v s="$MEASURE" 'BEGIN { printf "%.1f\n", 100 * t / hz / s }'
}

setup
[ "${IDLE_WORLD:-test}" = new ] || write_test_world
[ -z "${IDLE_OPTIONS:-}" ] || printf '%s\n' "$IDLE_OPTIONS" >"$WORK/Options.txt"
start_game
START_MENU="$(measure "the start menu")"
if [ "${IDLE_WORLD:-test}" = new ]; then enter_new_world; else enter_slot_one; fi
STANDING="$(measure "standing still")"
press_until Escape pause_on paused 290
PAUSE="$(measure "the pause menu")"

echo "game: $QUARROW_BIN (world: ${IDLE_WORLD:-test}; options: ${IDLE_OPTIONS:-none})"
echo "start menu:     $START_MENU % of a core"
echo "pause menu:     $PAUSE % of a core"
echo "standing still: $STANDING % of a core"
