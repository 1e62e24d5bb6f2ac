#!/usr/bin/env bash
# A new world from an empty slot: the progress screen, then the playing
# state under the sky; and closing the window while a world is generated.
source "$(dirname "$0")/lib.sh"
setup

# A progress frame: the menu background and its title as on the slot
# screen, with the progress lines at y 450 and 470 that it does not have.
is_progress() {
    ! differ "$1" slots 150 60 500 100 && differ "$1" slots 300 445 260 45
}

# --- Generation through to play ---
start_game
press_until Return menu_is slots 260 text 550 260   # Play: the world slots, on World1 "(Empty)"
capture_burst 5
PLAY_START="$SECONDS"
press_until Return menu_gone generating             # slot 1 has no file: a new world
wait_for "play after generating a world" 60 in_play playing
wait "$BURST_PID" || true
BURST_PID=""
progress=""
for f in $(ls "$ARTIFACTS"/burst-*.png 2>/dev/null | sort -V); do
    name="$(basename "$f" .png)"
    if is_progress "$name"; then
        progress="$name"
        break
    fi
done
if [ -n "$progress" ]; then cp "$ARTIFACTS/$progress.png" "$ARTIFACTS/progress.png"; else note "generation too quick to catch a progress frame"; fi
rm -f "$ARTIFACTS"/burst-*.png
require_game "playing"
close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the playing window$(game_errors)"

# --- Closing the window during generation ---
rm -f "$WORK/Settings.data"
start_game
press_until Return menu_is slots 260 text 550 260
bounded xdotool keydown Return
sleep 0.15
close_window
bounded xdotool keyup Return
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing during generation (expected 0 within 15 s)$(game_errors)"
[ -e "$WORK/Settings.data" ] || fail "settings not written after closing during generation"
[ ! -e "$WORK/Mondo1.data" ] || fail "an unfinished world was saved"
echo "new world: ok"
