#!/usr/bin/env bash
# Keeping a world: in the test world of slot 1 (a flat floor,
# tests/e2e/make_world.py, with its seed file: nothing depends on where a
# seed puts the player) the dirt underfoot is mined, then Esc, Save, "Quit
# without saving"; Play shows slot 1 used ("400MB"), and Return on it brings
# the saved game back: the same view (the mined hole included, looking down
# as when it was saved) and the mined block still in the hot-bar.
source "$(dirname "$0")/lib.sh"
setup
write_test_world
printf '1234567890' >"$WORK/SemeM1.data"
cp "$WORK/Mondo1.data" "$WORK/before-save.data"

# --- The test world, and the dirt underfoot mined ---
start_game
enter_slot_one
look_down
mine_test_floor save
at_rest saved-view

# --- Esc, Save, Quit without saving ---
press_until Escape pause_on paused 290
press_until Down pause_on pause-save 310
press_until Return eval '! cmp -s "$WORK/before-save.data" "$WORK/Mondo1.data"'
wait_for "the pause menu after the save" 20 pause_on after-save 310
[ "$(cat "$WORK/SemeM1.data")" = 1234567890 ] || fail "the seed file holds '$(cat "$WORK/SemeM1.data")', not the world's seed"
size="$(stat -c %s "$WORK/Mondo1.data")"
[ "$size" -gt 2343890 ] || fail "the world file has only $size bytes"
ls "$WORK"/*.tmp >/dev/null 2>&1 && fail "a temporary file was left: $(ls "$WORK"/*.tmp)"
grep -q "ERRORE" "$WORK/stderr.txt" && fail "the save reported an error$(game_errors)"
echo "saved: Mondo1.data of $size bytes"
press_until Down pause_on pause-quit 330
press_until Return menu_is start-again 280 text 400 280

# --- Play: slot 1 is used now; Return loads it ---
press_until Return menu_is slots-again 260 text 550 260
press_until Return menu_gone loading
# The progress screen holds still too: the view is compared once play is back.
wait_for "play in the loaded world" 60 in_play loaded
at_rest loaded-view
views_differ saved-view loaded-view &&
    fail "the loaded view is not the saved one (see saved-view.png and loaded-view.png)"
hotbar_filled loaded-hotbar "$TEST_WORLD_FREE_CELL" || fail "the mined block is not in the hot-bar after loading (see loaded-hotbar.png)"
grep -q "ERRORE" "$WORK/stderr.txt" && fail "the load reported an error$(game_errors)"

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "save: ok"
