#!/usr/bin/env bash
# The inventory screen, in the test world (tests/e2e/make_world.py: the axe,
# the pickaxe and five stacks in cells 0..6, cell 7 the first empty one): I
# opens it over the menu board with its title and the cell grid, the name of
# the item under the cursor (the wooden axe of hot-bar cell 0) shows below
# the grid and goes when the cursor moves onto an empty cell; Esc goes back
# to play.
source "$(dirname "$0")/lib.sh"
setup

# An item screen: the menu board at the top, as on the slot screen, and
# none of the sky of play.
item_screen() { capture "$1" && ! differ "$1" slots 150 60 500 100; }

write_test_world
start_game
enter_slot_one

# --- I: the inventory screen, the name of the axe under the cursor ---
press_until i item_screen inventory
text_at inventory 400 285 || fail "the inventory screen shows no title at (400, 285)"
text_at inventory 400 520 || fail "no item name under the grid with the cursor on the axe"
# The axe and the pickaxe sit in the first two hot-bar cells, framed by the
# cursor on the first: the cells differ from the bare board of cell 2.
differ inventory slots 188 478 36 36 || fail "hot-bar cell 0 is not drawn"

# --- Right to the first empty cell: the cursor moves a cell a press, and no
# name shows under the grid there ---
previous=inventory
for ((cell = 1; cell <= TEST_WORLD_FREE_CELL; cell++)); do
    press_until Right eval "capture moved-$cell && differ moved-$cell $previous $((188 + 48 * (cell - 1))) 478 84 36"
    previous="moved-$cell"
done
text_at "$previous" 400 520 && fail "a name shows under the grid with the cursor on the empty cell $TEST_WORLD_FREE_CELL"

# --- Esc: back to play ---
press_until Escape in_play back-in-play

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "item screens: ok"
