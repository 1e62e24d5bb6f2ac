#!/usr/bin/env bash
# One press, one action, with the game's virtual pad: in the pause menu the
# d-pad held 0.25 s (a thumb's press) moves one row, not two; A held on
# "Continue" goes back to play without a jump; a Save that fails says so on
# a board in the game's window, which A closes (a player with a pad alone
# has no keyboard for the desktop's box); and a key tapped for 40 ms while
# the game is stopped (a frame far longer than the tap) is still seen.
source "$(dirname "$0")/lib.sh"
setup
write_test_world
with_virtual_pad
start_game

PRESS_WITH=pad_tap press_until a menu_is slots 260 text 550 260
PRESS_WITH=pad_tap press_until a menu_gone loading
wait_for "play in the loaded world" 30 in_play playing
at_rest standing

# Holds a pad button for $2 seconds.
pad_hold() {
    pad "button $1 1"
    sleep "$2"
    pad "button $1 0"
}

# --- The d-pad held 0.25 s moves one row ---
PRESS_WITH=pad_tap press_until start pause_on paused 290
pad_hold dpdown 0.25
sleep 0.5
pause_on one-row 310 || fail "the d-pad held 0.25 s did not move exactly one row (see one-row.png)"
PRESS_WITH=pad_tap press_until dpup pause_on back-up 290

# --- A held on "Continue": play, and no jump while it is held ---
pad "button a 1"
wait_for "play after A on Continue" 10 in_play continued
capture_burst 1
sleep 1.2
pad "button a 0"
wait "$BURST_PID" 2>/dev/null || true
for shot in "$ARTIFACTS"/burst-*.png; do
    [ -e "$shot" ] || continue
    name="$(basename "$shot" .png)"
    [ "$(marker_row "$name")" = none ] || continue # still the pause menu
    views_differ standing "$name" && fail "the view moved after A on Continue: a jump (see $name.png)"
done
rm -f "$ARTIFACTS"/burst-*.png

# --- A failed Save says so on the game's own board, and A closes it ---
mkdir "$WORK/Mondo1.data.tmp" # the Save's temporary file cannot be made
PRESS_WITH=pad_tap press_until start pause_on paused-to-save 290
PRESS_WITH=pad_tap press_until dpdown pause_on on-save 310
PRESS_WITH=pad_tap press_until a menu_is save-failed 380 text 400 380
grep -q "ERRORE: Impossibile salvare il Mondo1" "$WORK/stderr.txt" || fail "the failed Save was not reported$(game_errors)"
error_box_shown && fail "the desktop's box was shown to a pad player"
PRESS_WITH=pad_tap press_until a pause_on after-message 310
rmdir "$WORK/Mondo1.data.tmp"
PRESS_WITH=pad_tap press_until b in_play back-to-play

# --- A 40 ms tap while the game is stopped for 0.3 s is seen ---
cell_selected back-to-play 5 && fail "hot-bar cell 6 is in hand before it was tapped"
kill -STOP "$GAME_PID"
bounded xdotool keydown 7 sleep 0.04 keyup 7
sleep 0.3
kill -CONT "$GAME_PID"
sleep 0.5
capture tapped
cell_selected tapped 6 || fail "a 40 ms tap during a long frame was lost (see tapped.png)"

close_window
wait_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "one press: ok"
