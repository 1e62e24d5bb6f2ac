#!/usr/bin/env bash
# Mining in the test world of slot 1 (a flat floor, tests/e2e/make_world.py:
# dirt underfoot wherever the player stands, whatever a seed would have
# made): looking down with the pickaxe and the left button held, the block
# underfoot is mined within the time its tool gives and its icon appears in
# the first empty hot-bar cell; R then shows the recipe panel.
source "$(dirname "$0")/lib.sh"
setup
write_test_world

start_game
enter_slot_one
hotbar_filled before "$TEST_WORLD_FREE_CELL" && fail "hot-bar cell 8 is not empty in the test world"
look_down

start="$SECONDS"
mine_test_floor dirt
echo "mined with the pickaxe in about $((SECONDS - start)) s"

# R: the recipe panel over the middle of the screen (the test world's wood
# and sticks make things by hand). The view is let come to rest first (the
# player drops into the hole), and a light change of the time of day is not
# taken for the panel.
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
