#!/usr/bin/env bash
# Mining in a new world: looking down with the left button held, the block
# underfoot is mined within the time its tool gives and its icon appears in
# the first empty hot-bar cell; R then shows the recipe panel.
source "$(dirname "$0")/lib.sh"
setup

start_game
enter_new_world
sleep 1   # landed
hotbar_filled before 2 && fail "hot-bar cell 2 is not empty in a new game"
look_down

start="$SECONDS"
mine_underfoot
echo "mined with hot-bar key $MINED_TOOL in about $((SECONDS - start)) s"

# R: the recipe panel. A new game's inventory makes nothing by hand yet,
# so the panel says so at (360, 300).
capture no-panel
press_until r eval 'capture panel && differ no-panel panel 350 290 300 30'

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "mining: ok"
