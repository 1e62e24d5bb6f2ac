#!/usr/bin/env bash
# A second copy of the game on the folder of a running one says that the
# game is already running there and ends (status 255) before it reads or
# writes any file of the folder; the first copy plays on. With a display
# the box fits a 1024-pixel screen, and a copy killed (SIGKILL) while its
# box is up takes the box with it.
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

# With the display: the box, narrow enough; the copy killed under it.
(cd "$WORK" && exec ./quarrow) >"$WORK/second-out.txt" 2>"$WORK/second-err.txt" &
second=$!
wait_for "the second copy's box" 20 error_box_shown
box_width="$(bounded xwininfo -id "$(error_box)" | awk '/Width:/ { print $2 }')"
[ "$box_width" -le 700 ] || fail "the box is $box_width pixels wide"
kill -KILL "$second"
{ wait "$second"; } 2>/dev/null || true
wait_for "the box to go with the killed copy" 10 eval '! error_box_shown'
leftover="$(grep -l -a -- '--quarrow-message-box' /proc/[0-9]*/cmdline 2>/dev/null || true)"
[ -z "$leftover" ] || fail "a box process outlived the killed copy: $leftover"
[ "$(folder_state)" = "$before" ] || fail "the second copy changed the folder's files"

# The first copy still answers: Options, then back.
press_until Down menu_is menu-start-options 300 blank 480 300
close_window
wait_exit 20
[ "$EXIT_STATUS" = 0 ] || fail "the first copy ended with status $EXIT_STATUS$(game_errors)"
echo "second copy: ok"
