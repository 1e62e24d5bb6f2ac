#!/usr/bin/env bash
# Crafting and building in a loaded world: a flat floor and an inventory of
# raw wood, chests, torches, coal and sticks (tests/e2e/make_world.py).
# Slot 1 shows "400MB" and Return loads it; R shows the by-hand recipes with
# the workbench first; Enter makes a workbench, which lands in the first
# empty hot-bar cell; placed in front of the player it adds the workbench
# recipes to the list; a chest placed beside it opens the chest screen.
source "$(dirname "$0")/lib.sh"
setup

IMAGES="$E2E_ROOT/assets/images"
WORKBENCH="$IMAGES/050.png"     # the workbench's icon
SWORD="$IMAGES/072.png"         # the wooden sword's icon
PLANKS="$IMAGES/016.png"        # the planks' icon
# The recipe panel's selected entry: its product drawn opaque at (384, 284).
selected_recipe_is() {
    capture "$1"
    [ "$(icon_share "$1" 384 284 "$2" 1.0)" -ge 85 ]
}
# The entry after the selected one, fading in below it at two thirds
# opacity: next_recipe_is NAME PICTURE (on a capture already taken).
next_recipe_is() { [ "$(icon_share "$1" 384 332 "$2" 0.667)" -ge 85 ]; }
# Captures <name> and checks that hot-bar cell C shows PICTURE.
hotbar_shows() {
    capture "$1"
    [ "$(icon_share "$1" $((190 + 48 * $2)) 520 "$3" 0.812)" -ge 85 ]
}
# The chest screen: its title at (400, 285), and the hot-bar of play gone
# (on the item screens the player's first row sits higher).
chest_screen() { capture "$1" && text_at "$1" 400 285 && ! in_play "$1-play"; }
right_click() { bounded xdotool mousedown 3 sleep 0.12 mouseup 3 || fail "xdotool could not press the right button"; }
# Turns the view by the mouse, waits until the game shows the turn and the
# view has come to rest: turn DX DY NAME
turn() {
    capture "$3-before"
    bounded xdotool mousemove_relative -- "$1" "$2" || fail "xdotool could not move the mouse"
    wait_for "the view turned ($3)" 10 eval "capture $3-turning && views_differ $3-before $3-turning"
    at_rest "$3"
}

write_test_world

start_game
press_until Return menu_is slots 260 text 550 260
PLAY_START="$SECONDS"
press_until Return menu_gone loading
wait_for "play in the loaded world" 30 in_play loaded
grep -q "ERRORE" "$WORK/stderr.txt" && fail "loading reported an error$(game_errors)"

# --- R: the by-hand recipes, the workbench selected first ---
press_until r selected_recipe_is panel "$WORKBENCH"

# --- Enter: a workbench in hot-bar cell 7, the first empty one ---
hotbar_filled before-craft 7 && fail "hot-bar cell 7 is not empty before crafting"
press_until Return hotbar_shows crafted 7 "$WORKBENCH"

# --- The workbench placed on the floor ahead: its recipes join the list ---
# With no station near, the list ends at the third by-hand recipe (planks):
# nothing fades in below it, where the workbench's wooden sword would come.
# Down until planks is selected (a late key release may move two rows; at
# the end of the list Down does nothing).
poll 30 eval 'sleep 0.2; tap Down; poll 2 selected_recipe_is far-from-bench "$PLANKS"' ||
    fail "Down never selected planks, the last by-hand recipe (see far-from-bench.png)"
next_recipe_is far-from-bench "$SWORD" && fail "workbench recipes are listed with no workbench near"
turn 0 400 floor-ahead
# Key 8 takes the workbench (cell 7) in hand; pressed again with each try.
poll 10 eval 'tap 8; right_click; poll 2 eval "! hotbar_filled placed 7"' ||
    fail "the workbench was not placed (see placed.png)"
wait_for "the wooden sword listed after planks" 10 eval 'selected_recipe_is near-bench-list "$PLANKS" && next_recipe_is near-bench-list "$SWORD"'
press_until Down selected_recipe_is near-bench "$SWORD"

# --- A chest beside it: the first right click places it, the next opens it ---
turn 150 0 beside-bench
# Key 4 takes a chest (cell 3) in hand; pressed again with each try.
poll 15 eval 'tap 4; right_click; poll 2 chest_screen chest' ||
    fail "no chest screen after placing and clicking a chest (see chest.png)"
press_until Escape in_play back-in-play

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "crafting: ok"
