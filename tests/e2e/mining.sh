#!/usr/bin/env bash
# Mining in a new world: looking down with the left button held, the block
# underfoot is mined within the time its tool gives and its icon appears in
# the first empty hot-bar cell; R then shows the recipe panel.
source "$(dirname "$0")/lib.sh"
setup

start_game
enter_new_world
at_rest landed
hotbar_filled before 2 && fail "hot-bar cell 2 is not empty in a new game"
look_down

start="$SECONDS"
mine_underfoot
echo "mined with hot-bar key $MINED_TOOL in about $((SECONDS - start)) s"

# R: the recipe panel. A new game's inventory makes nothing by hand yet,
# so the panel says so in white at (360, 300). The view is let come to rest
# first (the player may still drop into the hole), and a light change of the
# time of day is not taken for the text.
at_rest no-panel
panel_shown() {
    local d status=0
    capture panel
    d="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE -fuzz 15% -crop 300x30+350+290 \
        "$ARTIFACTS/no-panel.png" "$ARTIFACTS/panel.png" null: 2>&1)" || status=$?
    [ "$status" -le 1 ] || fail "could not compare the panel captures: $d"
    [ "${d%% *}" -gt 150 ]
}
press_until r panel_shown

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "mining: ok"
