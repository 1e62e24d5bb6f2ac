#!/usr/bin/env bash
# A slot whose world file cannot be read (here a link that leads nowhere)
# shows as used, not "(Vuoto)"; choosing it says why in the "ERRORE" box and
# leaves the player on the slot screen, the link as it was and no new world
# made over it.
source "$(dirname "$0")/lib.sh"
setup
ln -s gone.data "$WORK/Mondo2.data"
start_game

# Whether the slot labels at rows y1 and y2 (x 550) of a capture differ.
labels_differ() {
    probe "$1" -crop "80x16+550+$2" +repage "$WORK/label-a.png"
    probe "$1" -crop "80x16+550+$3" +repage "$WORK/label-b.png"
    local d
    d="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE "$WORK/label-a.png" "$WORK/label-b.png" null: 2>&1)" || true
    [ "${d%% *}" != "0" ]
}

press_until Return menu_is slots 260 text 550 260
labels_differ slots 260 280 || fail "slot 2 (a link to nothing) shows the label of an empty slot"
labels_differ slots 280 300 || fail "slot 2 looks like empty slot 3"
press_until Down menu_is slots-2 280
press_until Return error_box_shown
grep -q "ERRORE: .*Mondo2.*non esiste" "$WORK/stderr.txt" || fail "no reason given for slot 2$(game_errors)"
close_error_box
wait_for "the slot screen after the box" 10 menu_is after-box 280
[ -L "$WORK/Mondo2.data" ] && [ "$(readlink "$WORK/Mondo2.data")" = gone.data ] ||
    fail "the link in slot 2 was changed"
[ -e "$WORK/gone.data" ] && fail "a world was written through the link"
ls "$WORK"/Mondo2.data.tmp >/dev/null 2>&1 && fail "a save into slot 2 was started"
echo "unreadable_slot: ok"
