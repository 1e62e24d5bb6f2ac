#!/usr/bin/env bash
# Play that was never saved comes back after the game was ended without a
# Save. Slot 1 holds the test world (a flat floor, tests/e2e/make_world.py:
# nothing depends on where a seed puts the player); the dirt underfoot is
# mined with the pickaxe into hot-bar cell 8 and the game is killed
# (SIGKILL). On the next start slot 1 reads "400MB – partita non salvata";
# Return asks whether to recover, and Yes brings the play back: the block
# mined, its item in the hot-bar, the world file untouched. Killed again,
# No loads the world as saved (the block back, the hot-bar cell empty) and
# keeps the journal as Mondo1.journal.bak. SIGTERM in play ends the game by
# itself with status 0, and Yes then brings that play back too. The display
# going away in play ends it with status 1, its play flushed, and Yes
# brings that back.
source "$(dirname "$0")/lib.sh"
setup
write_test_world
cp "$WORK/Mondo1.data" "$WORK/saved.data"

# --- Screens ---------------------------------------------------------------------------

# Width in pixels of the black text in a slot's status column, right of the
# slot names and left of the board's right rivets: slot_label_width NAME Y.
# "400MB" or "(Vuoto)" alone is under 40 pixels wide; "400MB – partita non
# salvata" runs over most of the column.
slot_label_width() {
    pixels "$1" 455 $(($2 + 1)) 165 14 | awk '
        ($3 + $4 + $5) / 3 < 77 { if (lo == "" || $1 < lo) lo = $1; if ($1 > hi) hi = $1 }
        END { print lo == "" ? 0 : hi - lo + 1 }'
}

# The slot screen with slot 1 highlighted and its unsaved-play label, the
# other slots' labels short.
slots_unsaved() {
    menu_is "$1" 260 text 400 340 || return 1
    [ "$(slot_label_width "$1" 260)" -gt 60 ] && [ "$(slot_label_width "$1" 280)" -le 60 ]
}

# The recovery question with the marker on row $2 (320 Yes, 340 No): the
# question, the play time, the last write, Yes and No, one under the other.
question_on() { menu_is "$1" "$2" text 400 260 text 400 280 text 400 300 text 400 320 text 400 340; }

# --- Runs of the game ------------------------------------------------------------------

# From the start menu into the recovery question of slot 1: the slot shows
# unsaved play, Return asks. $1 names the captures.
to_question() {
    press_until Return slots_unsaved "$1-slots"
    press_until Return question_on "$1-question" 320
}

# Return on the highlighted answer, then play; the view at rest is $1-view.
answer() {
    press_until Return menu_gone "$1-leaving"
    wait_for "play after the answer ($1)" 60 in_play "$1"
    at_rest "$1-view"
}

# Whether hot-bar cell C shows the same in two captures (the item and its
# count): same_cell A B C. The cells are drawn over the world, so colours
# within 10% count as alike; a count that changed leaves its digit's pixels.
same_cell() {
    local d status=0
    d="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE -fuzz 10% -crop "32x32+$((190 + 48 * $3))+520" \
        "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1)" || status=$?
    [ "$status" -le 1 ] || fail "could not compare $1 with $2: $d"
    [ "${d%% *}" -le 4 ]
}

# The world file is byte for byte the one the Save wrote.
world_file_as_saved() {
    cmp -s "$WORK/saved.data" "$WORK/Mondo1.data" || fail "Mondo1.data changed since the Save ($1)"
}

no_error_box() {
    grep -q "ERRORE" "$WORK/stderr.txt" && fail "the game showed an error ($1)$(game_errors)"
    return 0
}

# --- The saved test world, then a block mined and the game killed ---------------------

# The hot-bar cell the mined dirt goes to: the first empty one of the test world.
MINED_CELL="$TEST_WORLD_FREE_CELL"

start_game
enter_slot_one
look_down
at_rest saved-view
hotbar_filled before-mining "$MINED_CELL" && fail "hot-bar cell 8 is not empty in the test world (see before-mining.png)"

mine_test_floor first
journal_grows "the mined block"
at_rest mined-view
# The fixture: without a visible hole, the views below could not tell a
# recovered world from the saved one.
views_differ saved-view mined-view ||
    fail "mining did not change the view (see saved-view.png and mined-view.png)"
no_error_box "before the kill"
kill_game
[ -s "$WORK/Mondo1.journal" ] || fail "no Mondo1.journal after the killed play"

# --- Yes: the killed play comes back ---------------------------------------------------

start_game
to_question killed
answer recovered
views_differ mined-view recovered-view &&
    fail "the recovered view is not the one before the kill (see mined-view.png and recovered-view.png)"
hotbar_filled recovered-hotbar "$MINED_CELL" || fail "the mined block is not in the hot-bar after Yes (see recovered-hotbar.png)"
same_cell mined-view recovered-view "$MINED_CELL" ||
    fail "hot-bar cell 2 after Yes is not as before the kill (see mined-view.png and recovered-view.png)"
world_file_as_saved "after Yes"
no_error_box "after Yes"

# --- Killed again; No: the world as saved, the journal kept aside ------------------------

kill_game
cp "$WORK/Mondo1.journal" "$WORK/journal-before-no"
[ -e "$WORK/Mondo1.journal.bak" ] && fail "a Mondo1.journal.bak was there before any No"
start_game
to_question declined
press_until Down question_on declined-no 340
answer declined
# The saved world looks north; looking down again shows the dirt unmined.
look_down
at_rest declined-down-view
views_differ saved-view declined-down-view &&
    fail "after No the view is not the saved one (see saved-view.png and declined-down-view.png)"
hotbar_filled declined-hotbar "$MINED_CELL" && fail "after No the mined block is still in the hot-bar (see declined-hotbar.png)"
[ -f "$WORK/Mondo1.journal.bak" ] || fail "after No there is no Mondo1.journal.bak: $(ls "$WORK")"
cmp -s "$WORK/journal-before-no" "$WORK/Mondo1.journal.bak" ||
    fail "Mondo1.journal.bak is not the journal the question was about"
world_file_as_saved "after No"
no_error_box "after No"

# --- SIGTERM in play: the game ends by itself, and Yes brings the play back --------------

mine_test_floor again
journal_grows "the block mined again"
at_rest mined-again-view
views_differ saved-view mined-again-view ||
    fail "mining again did not change the view (see saved-view.png and mined-again-view.png)"
term_at="$(date +%s%N)"
kill -TERM "$GAME_PID"
wait_exit 10
echo "the game ended $(( ($(date +%s%N) - term_at) / 1000000 )) ms after SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "after SIGTERM in play the exit status is $EXIT_STATUS$(game_errors)"
no_error_box "on SIGTERM"
wait_for "the window to go after SIGTERM" 10 window_gone
[ -s "$WORK/Mondo1.journal" ] || fail "no Mondo1.journal after SIGTERM"

start_game
to_question terminated
answer after-term
views_differ mined-again-view after-term-view &&
    fail "the recovered view is not the one before SIGTERM (see mined-again-view.png and after-term-view.png)"
hotbar_filled after-term-hotbar "$MINED_CELL" || fail "the mined block is not in the hot-bar after SIGTERM and Yes (see after-term-hotbar.png)"
same_cell mined-again-view after-term-view "$MINED_CELL" ||
    fail "hot-bar cell 2 after SIGTERM and Yes is not as before (see mined-again-view.png and after-term-view.png)"
world_file_as_saved "after SIGTERM and Yes"
no_error_box "after SIGTERM and Yes"

# --- The display goes away in play: Xlib ends the game (status 1), which
# flushes its play on the way out instead of aborting; Yes brings it back --

cell_selected after-term-view 5 && fail "hot-bar cell 6 is in hand before it was chosen (see after-term-view.png)"
press_until 6 eval 'capture hand-6 && cell_selected hand-6 5'
stop_xvfb
wait_exit 20
[ "$EXIT_STATUS" = 1 ] || fail "after the display went the exit status is $EXIT_STATUS$(game_errors)"
grep -q "terminate called" "$WORK/stderr.txt" && fail "the game aborted when the display went$(game_errors)"
start_xvfb "$WORK" "${E2E_SCREEN:-1024x768}" || fail "no second display for the game"
start_game
to_question display-lost
answer after-display
cell_selected after-display-view 5 ||
    fail "hot-bar cell 6, taken just before the display went, is not in hand after Yes (see after-display-view.png)"
world_file_as_saved "after the display went and Yes"

close_window
wait_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "recovery: ok"
