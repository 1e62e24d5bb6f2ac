#!/usr/bin/env bash
# The player in the test world of slot 1 (a flat floor under an open sky,
# tests/e2e/make_world.py: nothing depends on where a seed puts the player):
# W (or another walking key) moves the view, the mouse turns it, Space jumps
# and the player lands where the jump began, F4 writes numbered 800 x 600
# pictures of the world into "Screenshots", and Esc opens the pause menu
# and Esc leads back into play.
source "$(dirname "$0")/lib.sh"
setup
write_test_world

start_game
enter_slot_one
at_rest standing

# --- Walking: one of W, S, A, D moves the view ---
walked=""
for key in w s a d; do
    hold_key "$key" 0.8
    at_rest "walked-$key"
    if views_differ standing "walked-$key"; then walked="$key"; break; fi
    note "holding $key did not move the view"
done
[ -n "$walked" ] || fail "none of W, S, A and D views_differ the view"
cp "$ARTIFACTS/walked-$walked.png" "$ARTIFACTS/standing.png"

# --- Looking: mouse motion to the right turns the view ---
bounded xdotool mousemove_relative -- 300 0 || fail "xdotool could not move the mouse"
poll "$PRESS_WAIT" eval 'capture turned && views_differ standing turned' || fail "mouse motion did not turn the view"
at_rest standing

# --- Jumping: with Space held the view rises and falls; released, it comes
# back to where it was ---
bounded xdotool keydown space || fail "xdotool could not press space"
rose=""
for n in $(seq 1 12); do
    capture "jump-$n"
    if views_differ standing "jump-$n"; then rose="$n"; break; fi
done
bounded xdotool keyup space
[ -n "$rose" ] || fail "holding Space did not make the view jump"
at_rest landed
views_differ standing landed && fail "after jumping the player did not land where the jump began (see standing.png and landed.png)"

# --- Screenshots: each F4 press writes the next number ---
tap F4
poll 10 test -s "$WORK/Screenshots/Screenshot0.png" || fail "F4 wrote no Screenshots/Screenshot0.png"
count_before="$(ls "$WORK/Screenshots" | wc -l)"
sleep 0.3
tap F4
poll 10 eval '[ "$(ls "$WORK/Screenshots" | wc -l)" -gt "$count_before" ]' || fail "a second F4 wrote no further picture"
[ -s "$WORK/Screenshots/Screenshot1.png" ] || fail "the second picture is not Screenshot1.png: $(ls "$WORK/Screenshots")"
# The game writes a picture in the frame of the press: whole once it ends
# with the PNG's closing chunk.
png_whole() { [ "$(tail -c 8 "$1" | head -c 4)" = IEND ]; }
wait_for "both pictures written in full" 10 eval 'png_whole "$WORK/Screenshots/Screenshot0.png" && png_whole "$WORK/Screenshots/Screenshot1.png"'
for shot in Screenshot0 Screenshot1; do
    size="$(bounded identify -format '%m %wx%h' "$WORK/Screenshots/$shot.png")" || fail "$shot.png is not a picture"
    [ "$size" = "PNG 800x600" ] || fail "$shot.png is '$size', expected an 800x600 PNG"
    cp "$WORK/Screenshots/$shot.png" "$ARTIFACTS/$shot.png"
    # The world in it, not a blank or one-colour picture: a few colours are
    # enough.
    colours="$(bounded convert "$ARTIFACTS/$shot.png" -crop 800x400+0+100 +repage -format '%k' info:)"
    [ "$colours" -ge 4 ] || fail "$shot.png shows $colours colours: not a picture of the world"
    views_differ "$shot" standing && fail "$shot.png is not the view on the screen"
done

# --- Esc: the pause menu, and Esc back into play ---
press_until Escape menu_screen paused
text_at paused 400 290 || fail "the pause menu shows no Continue line"
press_until Escape eval '! menu_screen back-in-play'
at_rest back-in-play
views_differ standing back-in-play && fail "returning from the pause menu changed the view"

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "player: ok"
