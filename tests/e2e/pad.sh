#!/usr/bin/env bash
# Playing with a pad alone (the game's virtual pad, driven through a FIFO):
# A takes the start menu to the world slots and loads the world in slot 1
# (a flat floor, tests/e2e/make_world.py); in play the right stick looks
# down, the right shoulder takes the pickaxe and the right trigger held
# mines the block underfoot into the first empty hot-bar cell; the pad
# pulled out during play brings up the pause menu, and plugged in again its
# B goes back into play.
source "$(dirname "$0")/lib.sh"
setup
write_test_world
with_virtual_pad

start_game

# --- The menus, by the pad's A ---
PRESS_WITH=pad_tap press_until a menu_is slots 260 text 550 260
PRESS_WITH=pad_tap press_until a menu_gone loading
wait_for "play in the loaded world" 30 in_play playing
at_rest standing
# The test world's inventory fills hot-bar cells 0..6.
hotbar_filled before 7 && fail "hot-bar cell 7 is not empty in the test world"

# --- The right stick pushed down turns the view down; the pitch stops at
# straight down, so holding it longer does no harm ---
pad axis righty 32767
poll "$PRESS_WAIT" eval 'capture turning && views_differ standing turning' || {
    pad axis righty 0
    fail "the right stick did not turn the view (see standing.png and turning.png)"
}
sleep 1
pad axis righty 0
at_rest looking-down

# --- The right shoulder takes the next hot-bar cell: the pickaxe of cell 1,
# which the dirt underfoot needs; the frame of the chosen cell moves ---
PRESS_WITH=pad_tap press_until rightshoulder eval 'capture next-cell && differ next-cell looking-down 186 516 88 40'

# --- The right trigger held mines the dirt underfoot into cell 7, well
# within the 8 s allowed ---
pad axis righttrigger 32767
mined=0
poll 8 hotbar_filled mined 7 && mined=1
pad axis righttrigger 0
[ "$mined" = 1 ] || fail "holding the right trigger while looking down mined nothing (see $ARTIFACTS/mined.png)"

# --- The pad pulled out in play: the pause menu, on Continue ---
pad unplug
wait_for "the pause menu once the pad was pulled out" 10 pause_on unplugged 290

# --- Plugged in again, its B (as Esc) goes back into play ---
pad plug
PRESS_WITH=pad_tap press_until b eval '! menu_screen replugged'

grep -q "virtual pad" "$WORK/stderr.txt" && fail "the virtual pad complained$(game_errors)"
close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "pad: ok"
