#!/usr/bin/env bash
# A full disk in play, then space freed. The game runs from a small file
# system of its own (a tmpfs in a mount namespace of this test), so that its
# folder can be filled to the last byte. Slot 1 holds the test world (a
# flat floor, tests/e2e/make_world.py: nothing depends on where a seed puts
# the player). The disk is filled on the start menu; the loaded world then
# has no room for its journal: the game says once that the play is not
# protected, and plays on; the dirt underfoot is mined into hot-bar cell 8.
# The space is freed: the game says once that the play is protected again.
# Hot-bar cell 9 is taken and the game is killed (SIGKILL). On the next
# start Yes brings back everything: the block mined while the disk was full
# and cell 9 in hand. (A journal already open fills its last block of the
# disk before a write fails, a minute of play later; the unit tests cover
# that writer's failures.) Exits 77 (skipped) where no mount namespace can
# be made.
if [ -z "${QUARROW_E2E_OWN_MOUNTS:-}" ]; then
    export QUARROW_E2E_OWN_MOUNTS=1
    # As root a mount namespace; otherwise one of a user namespace of its own.
    # In a chroot, whose root is no mount point, the mounts' propagation is
    # left as it is (the tmpfs is unmounted on the way out all the same).
    for how in "-m --propagation private" "-rm --propagation private" "-m --propagation unchanged"; do
        # shellcheck disable=SC2086 # the options are words
        if unshare $how true 2>/dev/null; then
            exec unshare $how bash "$0" "$@"
        fi
    done
    echo "skipped: no mount namespace for a small file system (needs root or user namespaces)"
    exit 77
fi
source "$(dirname "$0")/lib.sh"

make_work_folder e2e
DISK="$WORK/disk"
mkdir "$DISK"
mount -t tmpfs -o size=16m tmpfs "$DISK" || fail "could not mount a tmpfs on $DISK"
stop_started() { umount -l "$DISK" 2>/dev/null || true; }
cp "$GAME_BIN" "$DISK/quarrow"
write_test_world "$DISK"
cp "$DISK/Mondo1.data" "$WORK/saved.data"
GAME_CMD=./disk/quarrow
start_xvfb "$WORK" "${E2E_SCREEN:-1024x768}" || fail "no display for the game"

# Fills the disk's last byte: the file grows until the disk refuses it.
fill_disk() {
    head -c 64M /dev/zero >"$DISK/filler" 2>/dev/null || true
    [ "$(df --output=avail "$DISK" | tail -1)" -eq 0 ] || fail "the disk was not filled: $(df "$DISK" | tail -1)"
}

# Whether the game's standard error says $1.
said() { grep -q "$1" "$WORK/stderr.txt"; }

start_game
fill_disk
press_until Return menu_is slots 260 text 550 260
press_until Return error_box_shown
said "ERRORE: Mondo1: il disco e' pieno: il gioco dalle [0-9][0-9]:[0-9][0-9] non e' protetto" ||
    fail "the box does not say the disk is full$(game_errors)"
close_error_box
# The box took the focus, so the world waits in the pause menu.
wait_for "the pause menu after the box" 60 pause_on paused 290
# The keyboard and pointer back to the game, which the box had taken.
bounded xdotool windowfocus "$WINDOW" mousemove --window "$WINDOW" 400 300 || fail "xdotool could not focus the game"
press_until Escape in_play playing
look_down
at_rest before-mining
hotbar_filled before-mining 7 && fail "hot-bar cell 8 is not empty in the test world"
mine_test_floor full
sleep 2   # flushes that find no journal
error_box_shown && fail "the game said it again while the disk stayed full"
[ "$(grep -c "non e' protetto" "$WORK/stderr.txt")" = 1 ] || fail "the game said more than once that play is not protected"

rm "$DISK/filler"
wait_for "the box saying the play is protected again" 20 error_box_shown
said "ERRORE: Mondo1: il diario di recupero si scrive di nuovo" || fail "the box does not say the play is protected again$(game_errors)"
close_error_box
wait_for "the pause menu after the box" 10 pause_on paused-again 290
bounded xdotool windowfocus "$WINDOW" || fail "xdotool could not focus the game"
press_until Escape in_play after-freed
press_until 9 eval 'capture hand-9 && cell_selected hand-9 8'
# The journal takes the choice at its next flush, within a second of play.
journal_grows "cell 9 in hand" "$DISK"
kill_game

start_game
press_until Return menu_is slots 260 text 550 260
press_until Return menu_is question 320 text 400 260 text 400 280 text 400 300 text 400 320 text 400 340
press_until Return menu_gone leaving
wait_for "play after Yes" 60 in_play recovered
at_rest recovered-view
hotbar_filled recovered-view 7 || fail "the block mined while the disk was full is not in the hot-bar after Yes (see recovered-view.png)"
cell_selected recovered-view 8 || fail "hot-bar cell 9, taken after the space was freed, is not in hand after Yes (see recovered-view.png)"
error_box_shown && fail "a box after Yes$(game_errors)"
cmp -s "$WORK/saved.data" "$DISK/Mondo1.data" || fail "the world file changed without a Save"

close_window
wait_exit 15
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "full disk: ok"
