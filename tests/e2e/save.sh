#!/usr/bin/env bash
# Keeping a world: in a new world the block underfoot is mined, then Esc,
# Save, "Quit without saving"; Play shows slot 1 used ("400MB" where
# "(Vuoto)" was), and Return on it brings the saved game back: the same view
# (the mined hole included, looking down as when it was saved) and the mined
# block still in the hot-bar.
source "$(dirname "$0")/lib.sh"
setup

EMPTY="$E2E_ROOT/assets/images/014.png"   # the icon of an empty cell
# Whether hot-bar cell 2 (the first empty one of a new game) holds an item.
cell2_filled() {
    capture "$1"
    [ "$(icon_share "$1" 286 520 "$EMPTY" 0.812)" -lt 50 ]
}

# Whether two views differ above the hot-bar, beyond a small change of
# light (the time of day may move on by a step between two captures).
views_differ() {
    local d status=0
    d="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE -fuzz 4% -crop 800x480+0+0 \
        "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1)" || status=$?
    case "$status" in
    0 | 1) ;;
    *) fail "could not compare $1 with $2: $d" ;;
    esac
    [ "${d%% *}" -gt 2000 ]
}

# Captures until two captures in a row show the same view.
at_rest() {
    local name="$1" start="$SECONDS"
    capture "$name"
    while [ $((SECONDS - start)) -lt 20 ]; do
        sleep 0.3
        capture "$name-next"
        if ! views_differ "$name" "$name-next"; then
            rm -f "$ARTIFACTS/$name-next.png"
            return 0
        fi
        mv "$ARTIFACTS/$name-next.png" "$ARTIFACTS/$name.png"
    done
    note "the view $name was still changing after 20s"
}

# A menu board on the screen (the board's top area looks as on the slot screen).
menu_screen() { capture "$1" && ! differ "$1" slots 150 60 500 100; }

# The highlighted entry of the pause menu: 290 (Continue), 310 (Save) or 330
# (Quit without saving), by the darkest 16 × 16 place of the marker arrow.
pause_marker() {
    local row best="" lowest=2 value
    for row in 290 310 330; do
        value="$(mean "$1" 368 "$row" 16 16)"
        if awk -v a="$value" -v b="$lowest" 'BEGIN { exit !(a < b) }'; then
            lowest="$value"
            best="$row"
        fi
    done
    echo "$best"
}
pause_on() { menu_screen "$1" && [ "$(pause_marker "$1")" = "$2" ]; }

# --- A new world, and a block mined underfoot ---
start_game
press_until Return menu_is slots 260 text 550 260   # slot 1 "(Vuoto)"
PLAY_START="$SECONDS"
press_until Return menu_gone generating
wait_for "the sky of a new world" 60 sky_above playing
sleep 1
for _ in $(seq 1 12); do
    bounded xdotool mousemove_relative -- 0 150 || fail "xdotool could not move the mouse"
    sleep 0.03
done
sleep 0.5
mined=""
for tool in 2 1; do
    tap "$tool"
    sleep 0.3
    bounded xdotool mousedown 1 || fail "xdotool could not press the left button"
    if poll 4 cell2_filled mined; then mined="$tool"; fi
    bounded xdotool mouseup 1
    [ -n "$mined" ] && break
done
[ -n "$mined" ] || fail "nothing was mined underfoot (see $ARTIFACTS/mined.png)"
at_rest saved-view

# --- Esc, Save, Quit without saving ---
press_until Escape pause_on paused 290
press_until Down pause_on pause-save 310
press_until Return eval '[ -s "$WORK/Mondo1.data" ]'
wait_for "the pause menu after the save" 20 pause_on after-save 310
[ -s "$WORK/SemeM1.data" ] || fail "no seed file beside the world file"
grep -qE '^[0-9]{10}$' <(cat "$WORK/SemeM1.data"; echo) || fail "the seed file holds '$(cat "$WORK/SemeM1.data")', not ten digits"
size="$(stat -c %s "$WORK/Mondo1.data")"
[ "$size" -gt 2343890 ] || fail "the world file has only $size bytes"
ls "$WORK"/*.tmp >/dev/null 2>&1 && fail "a temporary file was left: $(ls "$WORK"/*.tmp)"
grep -q "ERRORE" "$WORK/stderr.txt" && fail "the save reported an error$(game_errors)"
echo "saved: Mondo1.data of $size bytes"
press_until Down pause_on pause-quit 330
press_until Return menu_is start-again 280 text 400 280

# --- Play: slot 1 is used now; Return loads it ---
press_until Return menu_is slots-again 260 text 550 260 unlike slots 545 255 80 20
press_until Return menu_gone loading
at_rest loaded-view
views_differ saved-view loaded-view &&
    fail "the loaded view is not the saved one (see saved-view.png and loaded-view.png)"
cell2_filled loaded-hotbar || fail "the mined block is not in the hot-bar after loading (see loaded-hotbar.png)"
grep -q "ERRORE" "$WORK/stderr.txt" && fail "the load reported an error$(game_errors)"

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "save: ok"
