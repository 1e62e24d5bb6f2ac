#!/usr/bin/env bash
# What a player sees in a world: the crosshair at the centre and the
# hot-bar along the bottom with the axe and the pickaxe; looking up, the
# evening sky; looking down, textured ground. Then the window is closed and
# the game ends cleanly.
#
# The world is the test world of slot 1 (a flat floor under an open sky,
# tests/e2e/make_world.py): a world of the clock's seed put the player
# under a canopy often enough that "no sky straight overhead" failed runs.
# The checks still hold for any world: the sky's own colour, shares of
# pixels and variation, and overlay colours checked against bounds that hold
# whatever lies behind them; never exact pictures. A new world's own view
# is e2e_new_world's.
source "$(dirname "$0")/lib.sh"
setup
write_test_world

PROBLEMS=()
problem() { PROBLEMS+=("$*"); }

# The crosshair: a plus of half-transparent white around (400, 282), bars
# x 399..400 × y 277..286 and x 395..404 × y 281..282. Half white over
# anything has every channel at 127 or more; each bar pixel is weighed
# against its neighbour just outside the bar, and with the day's light no
# ground is bright enough to hide the plus or to make it opaque white.
check_crosshair() {
    local view="$1" darkest contrast opaque
    read -r darkest contrast opaque <<<"$(pixels "$view" 393 275 14 14 | awk '
        { x = $1 + 393; y = $2 + 275; c[x, y] = $3 + $4 + $5; lo = $3; if ($4 < lo) lo = $4; if ($5 < lo) lo = $5; low[x, y] = lo }
        function bar(x, y) { return (x >= 399 && x <= 400 && y >= 277 && y <= 286) || (x >= 395 && x <= 404 && y >= 281 && y <= 282) }
        END {
            darkest = 255
            for (x = 395; x <= 404; x++) for (y = 277; y <= 286; y++) {
                if (!bar(x, y)) continue
                if (low[x, y] < darkest) darkest = low[x, y]
                if (x >= 399 && x <= 400 && y >= 281 && y <= 282) continue   # the centre, drawn twice
                if (y >= 281 && y <= 282) { nx = x; ny = (y == 281) ? 280 : 283 } else { ny = y; nx = (x == 399) ? 398 : 401 }
                n++; diff += c[x, y] - c[nx, ny]
                if (low[x, y] >= 250) opaque++
            }
            printf "%d %d %d\n", darkest, diff / n, 100 * opaque / n
        }')"
    [ "$darkest" -ge 115 ] || problem "$view: the crosshair is missing or not white (a bar pixel has a channel at $darkest)"
    [ "$contrast" -ge 60 ] || problem "$view: the crosshair does not stand out from what is behind it (brighter by $contrast)"
    [ "$opaque" -le 25 ] || problem "$view: the crosshair is opaque white in $opaque% of its pixels, not half-transparent"
}

# The hot-bar: cells at x 188 + 48c, y 518 (36 × 36), icons 2 pixels in.
# Cell 0 is selected and holds the wooden axe, cell 1 the wooden pickaxe;
# cells 2..8 are empty and show the plain white square. Icons are drawn at
# 81% opacity (0xCF) and the selected cell's white frame at 69% (0xAF).
PICKAXE="$E2E_ROOT/assets/images/078.png"  # the wooden pickaxe's icon
check_hotbar() {
    local view="$1" c picture item fit ring
    for c in 0 1 2 3 4 5 6 7 8; do
        case "$c" in
        0) picture="$AXE" item="the wooden axe" ;;
        1) picture="$PICKAXE" item="the wooden pickaxe" ;;
        2 | 3 | 4 | 5 | 6) continue ;; # the test world's stacks (wood, chests, torches, coal, sticks)
        *) picture="$EMPTY" item="an empty cell's square" ;;
        esac
        fit="$(icon_share "$view" $((190 + 48 * c)) 520 "$picture" 0.812)"
        [ "$fit" -ge 85 ] || problem "$view: hot-bar cell $c does not show $item ($fit% of it fits $(basename "$picture"))"
    done
    # The selected cell's frame: the 2-pixel ring left around its icon.
    ring="$(hand_ring_share "$view" 0)"
    [ "$ring" -ge 90 ] || problem "$view: the selected hot-bar cell 0 has no white frame (${ring}% of its ring light)"
}

# Textured ground over rows 100..489 (above the free-space message and the
# hot-bar): many colours, real variation, little of the sky's colour.
check_ground() {
    local view="$1" colours deviation sky
    pixels "$view" 0 100 800 390 >"$WORK/ground.txt"
    read -r colours deviation <<<"$(awk '
        { seen[$3 " " $4 " " $5] = 1; v = ($3 + $4 + $5) / 765; n++; s += v; q += v * v }
        END { for (c in seen) k++; m = s / n; d = q / n - m * m; printf "%d %.4f\n", k, (d > 0 ? sqrt(d) : 0) }' "$WORK/ground.txt")"
    sky="$(sky_share <"$WORK/ground.txt")"
    [ "$colours" -ge 12 ] || problem "$view: the ground shows only $colours colour(s), no textured blocks"
    awk -v d="$deviation" 'BEGIN { exit !(d >= 0.02) }' || problem "$view: the ground hardly varies (deviation $deviation)"
    [ "$sky" -le 30 ] || problem "$view: $sky% of the ground is sky-coloured"
}

# --- Into the world, looking level ---
start_game
enter_slot_one
at_rest world-level
check_crosshair world-level
check_hotbar world-level

# --- Looking up: the sky of the time of day ---
look_up
poll "$PRESS_WAIT" sky_overhead world-up ||
    problem "world-up: no sky straight overhead ($(pixel world-up 384 268) beside the crosshair, expected about $(sky_range 180 180))"

# --- Looking down: textured ground ---
look_down
if poll "$PRESS_WAIT" eval 'capture world-down && views_differ world-up world-down'; then
    at_rest world-down
    check_ground world-down
    check_crosshair world-down
else
    problem "the view did not turn when the mouse moved down"
fi

# --- Closing the window ends the game cleanly ---
close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || problem "exit status $EXIT_STATUS after closing the window$(game_errors)"
if grep -q "ERRORE" "$WORK/stderr.txt"; then problem "an error message on closing$(game_errors)"; fi

if [ "${#PROBLEMS[@]}" -gt 0 ]; then
    printf 'FAIL: %s\n' "${PROBLEMS[@]}" >&2
    fail "the playing view is not what a player should see (captures in $ARTIFACTS)"
fi
echo "world view: ok"
