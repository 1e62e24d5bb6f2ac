#!/usr/bin/env bash
# Without any audio device the game still starts, says so in one line on
# standard error, shows no "ERRORE" box, and plays (the test world).
source "$(dirname "$0")/lib.sh"
setup

export SDL_AUDIODRIVER=no-such-driver
write_test_world
start_game
[ "$(grep -c "No sound" "$WORK/stderr.txt")" = 1 ] ||
    fail "expected one 'No sound' line on standard error$(game_errors)"
timeout 5 xwininfo -root -tree 2>/dev/null | grep -q '"ERRORE"' && fail "an ERRORE box is shown"

enter_slot_one
echo "in play without sound"
close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "no_audio: ok"
