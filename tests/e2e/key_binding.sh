#!/usr/bin/env bash
# A key moved in the options file: with "key.forward=T" in Options.txt
# before start, holding W leaves the player where it stood and holding T
# walks, as the positions saved from the pause menu show (the test
# world is a flat floor with nothing in the way, tests/e2e/make_world.py);
# the game keeps the line when it rewrites the file.
source "$(dirname "$0")/lib.sh"
setup
write_test_world
printf 'key.forward=T\n' >"$WORK/Options.txt"

# The player's x and z in the world file, from the camera's floats in its
# tail (56 bytes from the end in a world without chests).
position() {
    python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
x, y, z = struct.unpack("<3f", data[-56:-44])
print("%.3f %.3f" % (x, z))' "$WORK/Mondo1.data" || fail "could not read the position in Mondo1.data"
}

# How far apart two "x z" positions are, in blocks.
distance() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, " "); split(b, q, " "); printf "%.3f\n", sqrt((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2) }'; }

# Saves from the pause menu and goes back into play: SAVED holds the
# position written. The world file is replaced by the save (a new inode).
SAVED=""
save_position() {
    local before
    before="$(stat -c %i "$WORK/Mondo1.data")"
    press_until Escape pause_on "$1-paused" 290
    press_until Down pause_on "$1-save" 310
    press_until Return eval '[ "$(stat -c %i "$WORK/Mondo1.data")" != "$before" ]'
    wait_for "the pause menu after the save" 20 pause_on "$1-saved" 310
    SAVED="$(position)"
    press_until Escape eval "! menu_screen $1-back"
}

# Where the test world puts the player; the game loads it there.
start="$(position)"

start_game
press_until Return menu_is slots 260 text 550 260
press_until Return menu_gone loading
wait_for "play in the loaded world" 30 in_play playing
at_rest standing


hold_key w 0.8
at_rest after-w
save_position after-w
moved="$(distance "$start" "$SAVED")"
echo "W: from ($start) to ($SAVED), $moved blocks"
awk -v d="$moved" 'BEGIN { exit !(d < 0.01) }' || fail "holding W moved the player $moved blocks with forward on T"

hold_key t 0.8
at_rest after-t
save_position after-t
moved="$(distance "$start" "$SAVED")"
echo "T: from ($start) to ($SAVED), $moved blocks"
awk -v d="$moved" 'BEGIN { exit !(d > 0.5) }' || fail "holding T moved the player only $moved blocks with forward on T"

grep -q "ERRORE" "$WORK/stderr.txt" && fail "the game reported an error$(game_errors)"
grep -qi "key.forward" "$WORK/stderr.txt" && fail "the game did not take key.forward=T$(game_errors)"
close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
grep -qx "key.forward=T" "$WORK/Options.txt" || fail "the rewritten Options.txt lost key.forward=T: $(cat "$WORK/Options.txt")"
echo "key_binding: ok"
