#!/usr/bin/env bash
# Takes the same pictures with one build of the game, for comparing two
# builds pixel by pixel (scripts/compare_pictures.sh): the start menu, the
# options screen, the world-slot screen, a loaded test world in play (as an
# F4 screenshot and as a capture) and the inventory.
# Usage: QUARROW_BIN=GAME scripts/picture_shots.sh OUTDIR
OUT="$(realpath -m "$1")"
source "$(dirname "$0")/../tests/e2e/lib.sh"
mkdir -p "$OUT"
setup
python3 "$E2E_ROOT/tests/e2e/make_world.py" "$WORK/Mondo1.data" || fail "could not write the test world"
start_game
capture start
press_until Down menu_is start-options 300 blank 480 300
press_until Return menu_is options 440 text 480 300   # the highlight on Cancel
press_until Escape menu_is start-back 300 blank 480 300 unlike options 400 276 200 64
press_until Up menu_is start-play 280
press_until Return menu_is slots 260 text 550 260
press_until Return menu_gone loading
wait_for "play in the loaded world" 30 in_play playing
press_until F4 test -s "$WORK/Screenshots/Screenshot0.png"
capture playing
press_until i eval "capture inventory-check; ! in_play inventory-play"
sleep 0.5
capture inventory
cp "$WORK/Screenshots/Screenshot0.png" "$ARTIFACTS/screenshot.png"
for name in start options slots screenshot playing inventory; do cp "$ARTIFACTS/$name.png" "$OUT/"; done
echo "pictures: $OUT"
