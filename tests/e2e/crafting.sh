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
# The recipe panel's selected entry: its product drawn opaque at (384, 284).
selected_recipe_is() {
    capture "$1"
    [ "$(icon_share "$1" 384 284 "$2" 1.0)" -ge 85 ]
}
# Captures <name> and checks that hot-bar cell C shows PICTURE.
hotbar_shows() {
    capture "$1"
    [ "$(icon_share "$1" $((190 + 48 * $2)) 520 "$3" 0.812)" -ge 85 ]
}
# The chest screen: its title at (400, 285), and the hot-bar of play gone
# (on the item screens the player's first row sits higher).
chest_screen() { capture "$1" && text_at "$1" 400 285 && ! in_play "$1-play"; }
right_click() { bounded xdotool mousedown 3 sleep 0.12 mouseup 3 || fail "xdotool could not press the right button"; }

python3 "$E2E_ROOT/tests/e2e/make_world.py" "$WORK/Mondo1.data" || fail "could not write the test world"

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
# With no station near, Down stops on the third and last by-hand recipe
# (planks); the fourth would be the workbench's wooden sword.
for _ in 1 2 3; do tap Down; sleep 0.25; done
selected_recipe_is far-from-bench "$SWORD" && fail "workbench recipes are listed with no workbench near"
tap 8
sleep 0.3
bounded xdotool mousemove_relative -- 0 400 || fail "xdotool could not move the mouse"   # the floor ahead
sleep 0.5
poll 10 eval 'right_click; sleep 0.3; ! hotbar_filled placed 7' || fail "the workbench was not placed (see placed.png)"
press_until Down selected_recipe_is near-bench "$SWORD"

# --- A chest beside it: the first right click places it, the next opens it ---
tap 4
sleep 0.3
bounded xdotool mousemove_relative -- 150 0 || fail "xdotool could not move the mouse"
sleep 0.5
poll 15 eval 'right_click; sleep 0.4; chest_screen chest' || fail "no chest screen after placing and clicking a chest (see chest.png)"
press_until Escape in_play back-in-play

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "crafting: ok"
