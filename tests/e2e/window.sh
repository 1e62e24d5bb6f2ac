#!/usr/bin/env bash
# The window on a desktop (openbox on a 1280 x 720 screen): another window
# taking the focus in play brings up the pause menu; the window made larger
# shows the same picture scaled with its 4:3 kept and black bars; F11 fills
# the screen's height, black at the sides, and F11 again gives the window
# back; the size it was left at is where the next start opens.
E2E_SCREEN=1280x720
source "$(dirname "$0")/lib.sh"
setup
start_window_manager
write_test_world
start_game
press_until Return menu_is slots 260 text 550 260
press_until Return menu_gone loading
wait_for "play in the loaded world" 30 in_play playing

# --- Another window takes the focus: the pause menu ---
convert -size 64x64 xc:gray "$WORK/other.png"
display -geometry +0+0 "$WORK/other.png" >/dev/null 2>&1 &
OTHER_PID=$!
wait_for "the pause menu after the focus went to another window" 20 menu_screen paused
kill "$OTHER_PID" 2>/dev/null || true
bounded xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || true
sleep 1
capture paused   # the reference: the pause menu at 800 x 600

# Whether capture NAME holds the picture in the rectangle W x H + X + Y of
# the window, black around it, and scaled back to 800 x 600 alike to the
# reference. Smooth scaling blurs every texel edge of the noisy ground, so
# both are averaged down to 200 x 150 first: then colours within 6% count
# as alike and at most 3% of the pixels may differ (a picture 6 pixels out
# of place differs in a quarter of them). Leaves out the frame counter.
picture_in() {
    local name="$1" w="$2" h="$3" x="$4" y="$5" differing bars
    capture "$name"
    [ "$WIN_W" -ge "$((x + w))" ] && [ "$WIN_H" -ge "$((y + h))" ] || return 1
    bounded convert "$ARTIFACTS/$name.png" -crop "${w}x${h}+${x}+${y}" +repage -resize '800x600!' \
        -fill black -draw "rectangle 700,540 799,570" "$ARTIFACTS/$name-back.png" || fail "could not scale $name back"
    bounded convert "$ARTIFACTS/paused.png" -fill black -draw "rectangle 700,540 799,570" "$ARTIFACTS/paused-masked.png"
    bounded convert "$ARTIFACTS/$name-back.png" -resize '200x150!' "$ARTIFACTS/$name-small.png"
    bounded convert "$ARTIFACTS/paused-masked.png" -resize '200x150!' "$ARTIFACTS/paused-small.png"
    differing="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE -fuzz 6% "$ARTIFACTS/$name-small.png" \
        "$ARTIFACTS/paused-small.png" null: 2>&1 || true)"
    note "$name: $differing of 30000 pixels differ after scaling back"
    [ "${differing%% *}" -lt 900 ] 2>/dev/null || return 1
    # The bars: the whole window but the picture is black. ImageMagick 7
    # gives the drawn-over capture an alpha channel, which whole-image
    # statistics count: take it off first.
    bars="$(probe "$name" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" -alpha off \
        -format '%[fx:maxima]' info:)"
    [ "$bars" = 0 ]
}

# --- Larger window: an 880 x 660 picture in 1100 x 660, bars at the sides ---
bounded xdotool windowsize --sync "$WINDOW" 1100 660 >/dev/null 2>&1 || true
wait_for "the picture scaled into a 1100x660 window" 20 picture_in resized 880 660 110 0
# --- A whole-number scale would be sharp; a wide and short window: bars above and below? ---
bounded xdotool windowsize --sync "$WINDOW" 900 600 >/dev/null 2>&1 || true
wait_for "the picture unscaled in a 900x600 window" 20 picture_in wide 800 600 50 0
# At scale 1 the picture is the reference itself, pixel for pixel.
probe wide -crop 800x600+50+0 +repage -fill black -draw "rectangle 700,540 799,570" "$ARTIFACTS/wide-picture.png"
[ "$(compare -metric AE "$ARTIFACTS/wide-picture.png" "$ARTIFACTS/paused-masked.png" null: 2>&1 || true)" = 0 ] ||
    fail "at scale 1 the picture is not the 800x600 picture (see $ARTIFACTS/wide-picture.png)"

# --- F11: fullscreen on the 1280 x 720 screen; 960 x 720 with bars at the sides ---
press_until F11 picture_in fullscreen 960 720 160 0
[ "$WIN_W" = 1280 ] && [ "$WIN_H" = 720 ] || fail "fullscreen window is ${WIN_W}x${WIN_H}"
press_until F11 eval 'window_geometry "leaving fullscreen"; [ "$WIN_W" = 900 ] && [ "$WIN_H" = 600 ]'
wait_for "the picture back in the 900x600 window" 20 picture_in back 800 600 50 0

# --- Quit from the pause menu; the next start opens at 900 x 600 ---
close_window
wait_exit 20
grep -q "^window_width=900$" "$WORK/Options.txt" && grep -q "^window_height=600$" "$WORK/Options.txt" &&
    grep -q "^fullscreen=0$" "$WORK/Options.txt" || fail "Options.txt does not hold the 900x600 window: $(cat "$WORK/Options.txt")"
echo "window: ok"
