#!/usr/bin/env bash
# A second copy of the game on the folder of a running one says that the
# game is already running there and ends (status 255) before it reads or
# writes any file of the folder; the first copy plays on.
source "$(dirname "$0")/lib.sh"
setup
start_game
# The game's files in the folder as the first copy keeps them, its lock file included.
folder_state() {
    (cd "$WORK" && { ls -d Settings.data Options.txt Mondo* SemeM* Quarrow.lock Screenshots 2>/dev/null || true; } |
        while read -r f; do if [ -d "$f" ]; then echo "$f/"; else md5sum "$f"; fi; done)
}
before="$(folder_state)"

# Without a display the box is its standard error alone, and nothing waits for a click.
status=0
(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 ./quarrow) >"$WORK/second-out.txt" 2>"$WORK/second-err.txt" ||
    status=$?
[ "$status" = 255 ] || fail "the second copy ended with status $status: $(cat "$WORK/second-err.txt")"
grep -q "^ERRORE: Quarrow e' gia' aperto su questa cartella dei file: $WORK/" "$WORK/second-err.txt" &&
    grep -q "already running on this folder of files" "$WORK/second-err.txt" ||
    fail "the second copy did not say why it ended: $(cat "$WORK/second-err.txt")"
[ "$(folder_state)" = "$before" ] || fail "the second copy changed the folder's files"

# The first copy still answers: Options, then back.
press_until Down menu_is menu-start-options 300 blank 480 300
close_window
wait_exit 20
[ "$EXIT_STATUS" = 0 ] || fail "the first copy ended with status $EXIT_STATUS$(game_errors)"
echo "second copy: ok"
