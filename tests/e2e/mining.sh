#!/usr/bin/env bash
# Mining in a new world: looking down with the left button held, the block
# underfoot is mined within the time its tool gives and its icon appears in
# the first empty hot-bar cell; R then shows the recipe panel.
source "$(dirname "$0")/lib.sh"
setup

EMPTY="$E2E_ROOT/assets/images/014.png"   # the icon of an empty cell
# Whether hot-bar cell 2 (the first empty one of a new game) holds an item.
cell2_filled() {
    capture "$1"
    [ "$(icon_share "$1" 286 520 "$EMPTY" 0.812)" -lt 50 ]
}

start_game
press_until Return menu_is slots 260 text 550 260
PLAY_START="$SECONDS"
press_until Return menu_gone generating
wait_for "the sky of a new world" 60 sky_above playing
sleep 1   # landed
cell2_filled before && fail "hot-bar cell 2 is not empty in a new game"

# Straight down: far more motion than a quarter turn; the pitch stops there.
for _ in $(seq 1 12); do
    bounded xdotool mousemove_relative -- 0 150 || fail "xdotool could not move the mouse"
    sleep 0.03
done
sleep 0.5

# The pickaxe first (soil, sand, rock); if what lies underfoot needs an
# axe (leaves of a tree top, a cactus), the axe. The slowest of these with
# a wooden tool takes 11 x 1000 / 9 ms; 4 s leaves room for a slow frame.
mined=""
for tool in 2 1; do
    tap "$tool"
    sleep 0.3
    start="$SECONDS"
    bounded xdotool mousedown 1 || fail "xdotool could not press the left button"
    if poll 4 cell2_filled mined; then mined="$tool"; fi
    bounded xdotool mouseup 1
    [ -n "$mined" ] && break
    note "hot-bar key $tool: nothing mined in 4 s"
done
[ -n "$mined" ] || fail "holding the left button while looking down mined nothing (see $ARTIFACTS/mined.png)"
echo "mined with hot-bar cell $((mined - 1)) in about $((SECONDS - start)) s"

# R: the recipe panel. A new game's inventory makes nothing by hand yet,
# so the panel says so at (360, 300).
capture no-panel
press_until r eval 'capture panel && differ no-panel panel 350 290 300 30'

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "mining: ok"
