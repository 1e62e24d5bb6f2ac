#!/usr/bin/env bash
# Worlds of one's own, played with the keyboard: two new worlds from the
# slots' own menus (Tab), each named and given the seed "stone" typed on the
# keyboard, have the same terrain (their saved grids are the same bytes);
# the first, shared from its menu, is dropped onto the window as a file
# manager drops a file and opens into an empty slot as the same world file.
source "$(dirname "$0")/lib.sh"
setup
# Shared worlds go to the home folder when there is no documents folder.
mkdir -p "$WORK/home"
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
unset XDG_DOCUMENTS_DIR

worlds_saved() { find "$WORK" -maxdepth 1 -name 'Mondo*.data' | wc -l; }

# type_field NAME TEXT: Return on the highlighted field, the text typed,
# Return again (the marker is away while the field is edited).
type_field() {
    local row="$2"
    press_until Return menu_gone "editing-$1"
    bounded xdotool type --delay 60 "$3" || fail "xdotool could not type $3"
    LAST_EFFECT_AT="$(date +%s.%N)"
    press_until Return menu_is "typed-$1" "$row" text 460 "$row"
}

# new_world SLOT_ROW NAME: from the slot screen on that slot, Tab, New
# world, the name and the seed "stone", Create, then Save and back to the
# start menu.
new_world() {
    local name="$1"
    press_until Tab menu_is "menu-$name" 260 text 400 280 blank 550 260
    press_until Return menu_is "form-$name" 260 text 400 320
    type_field "name-$name" 260 "$name"
    press_until Down menu_is "seed-$name" 280 text 460 260
    type_field "seed-$name" 280 stone
    press_until Down menu_is "create-$name" 300 text 460 280
    press_until Return menu_gone "generating-$name"
    wait_for "play in $name" 60 in_play "playing-$name"
    press_until Escape pause_on "paused-$name" 290
    press_until Down pause_on "save-$name" 310
    local before
    before="$(worlds_saved)"
    press_until Return eval "[ \"\$(worlds_saved)\" -gt $before ]"
    wait_for "the pause menu after the save of $name" 20 pause_on "saved-$name" 310
    press_until Down pause_on "quit-$name" 330
    press_until Return menu_is "start-$name" 280 text 400 280
}

start_game
press_until Return menu_is slots 260 text 550 260
new_world Alpha
press_until Return menu_is slots-alpha 260 text 400 260
press_until Down menu_is slot-two 280 text 400 280
new_world Beta
[ -f "$WORK/Mondo1.data" ] && [ -f "$WORK/Mondo2.data" ] || fail "the two worlds were not saved: $(ls "$WORK")"
grep -q '^name=Alpha$' "$WORK/Mondo1.info" || fail "slot 1's card: $(cat "$WORK/Mondo1.info")"
grep -q '^name=Beta$' "$WORK/Mondo2.info" || fail "slot 2's card: $(cat "$WORK/Mondo2.info")"
[ "$(cat "$WORK/SemeM1.data")" = "$(cat "$WORK/SemeM2.data")" ] || fail "the seeds differ: $(cat "$WORK/SemeM1.data") and $(cat "$WORK/SemeM2.data")"
size1="$(stat -c %s "$WORK/Mondo1.data")" size2="$(stat -c %s "$WORK/Mondo2.data")"
[ "$size1" = "$size2" ] || fail "the two worlds' files differ in size: $size1 and $size2"
# The grid is all but the tail (140 bytes without chests), which holds the
# time of day and the camera.
cmp -n $((size1 - 140)) "$WORK/Mondo1.data" "$WORK/Mondo2.data" || fail "the same seed made two terrains"
echo "the seed 'stone' made the same terrain twice ($size1 bytes)"

# --- Share Alpha, drop the file onto the window ---
press_until Return menu_is slots-share 260 text 400 260
press_until Tab menu_is menu-alpha-used 260 text 400 380
for row in 280 300 320 340 360; do press_until Down menu_is "to-share-$row" "$row" text 400 260; done
press_until Return eval "[ -f '$HOME/Alpha.quarrow' ]"
shared="$(stat -c %s "$HOME/Alpha.quarrow")"
[ "$shared" -lt 65536 ] || fail "the shared world takes $shared bytes"
echo "Alpha shared in $shared bytes"
wait_for "the message that says where" 10 menu_is shared-message 380 text 400 380
press_until Return menu_is menu-after-share 360 text 400 360
press_until Escape menu_is slots-before-drop 260 text 550 260
drop_file "$HOME/Alpha.quarrow"
wait_for "the empty slots to open it into" 10 menu_is drop-list 260 blank 550 260 text 400 300
press_until Return menu_gone opening
wait_for "play in the opened world" 60 in_play opened
wait_for "the opened world's file" 10 eval "[ -f '$WORK/Mondo3.data' ]"
cmp "$WORK/Mondo1.data" "$WORK/Mondo3.data" || fail "the opened world's file is not the shared one"
echo "the dropped world opened into slot 3 as the same world file"
