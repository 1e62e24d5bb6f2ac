#!/usr/bin/env bash
# Shared steps of the end-to-end tests: the real game in a fresh folder,
# under Xvfb with Mesa's software renderer, driven with xdotool.
#
# Nothing here waits without a limit: every X client and image tool runs
# under `timeout`, every loop has an end, and a game that has ended or a
# window that has gone fails the test with a message saying so.
#
# The game samples the keyboard once a frame as held state, and the menus
# take at most one key action per 175 ms. A key is therefore held for
# several frames but less than that gate (so one press is one action at
# most), and a press counts only once a capture shows what it did; a press
# that a slow frame missed did nothing, so it is pressed again.
set -euo pipefail

E2E_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$E2E_ROOT/scripts/workfolder.sh"
GAME_BIN="${QUARROW_BIN:-$E2E_ROOT/build/quarrow}"
# The window's title: "Quarrow" and the version text the game's build was
# configured with; a game without its build folder is found by the name.
VERSION_HEADER="$(dirname "$GAME_BIN")/generated/core/version.h"
GAME_TITLE="^Quarrow "
if [ -f "$VERSION_HEADER" ]; then
    GAME_TITLE="^Quarrow $(sed -n 's/^#define QUARROW_VERSION_TEXT "\(.*\)"$/\1/p' "$VERSION_HEADER")\$"
fi
# Each test keeps its captures in a folder of its own.
ARTIFACTS="${QUARROW_E2E_ARTIFACTS:-$E2E_ROOT/build/e2e-artifacts}/$(basename "$0" .sh)"
mkdir -p "$ARTIFACTS"

STEP_LIMIT=20      # seconds for one capture, xdotool call or image comparison
# Seconds a key is held: a few frames, well under the 175 ms gate. On a busy
# machine the release can arrive late; a hold taken twice moves a menu two
# rows, which no retry undoes, while a press the game missed is pressed again.
KEY_HOLD=0.07
PRESS_WAIT=5       # seconds a press has to show its effect
PRESS_TRIES=6      # presses of one key before the step fails

WM_PID=""
GAME_PID=""
BURST_PID=""
WINDOW=""
WIN_X=0 WIN_Y=0 WIN_W=0 WIN_H=0

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "note: $*" >&2; }

# At exit, before the display stops and the folder goes (scripts/workfolder.sh).
stop_started() {
    if [ -n "$BURST_PID" ]; then kill "$BURST_PID" 2>/dev/null || true; fi
    if [ -n "$GAME_PID" ]; then kill -KILL "$GAME_PID" 2>/dev/null || true; fi
    if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; fi
}

# Runs a command under the step limit; one that outlives it fails the test.
# Otherwise the command's own status is returned.
bounded() {
    local status=0
    timeout -k 2 "$STEP_LIMIT" "$@" || status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        fail "'$*' did not finish within ${STEP_LIMIT}s"
    fi
    return "$status"
}

# Repeats a check every 0.1 s until it passes, for at most $1 seconds.
poll() {
    local limit="$1" start="$SECONDS"
    shift
    until "$@"; do
        [ $((SECONDS - start)) -lt "$limit" ] || return 1
        sleep 0.1
    done
}

# Waits for a check to pass: wait_for WHAT SECONDS CHECK...
wait_for() {
    local what="$1" limit="$2"
    shift 2
    poll "$limit" "$@" || fail "$what: not seen within ${limit}s ($*)"
}

# Starts Xvfb (E2E_SCREEN, default 1024x768) on a free display and copies
# the game into a fresh folder.
setup() {
    make_work_folder e2e
    cp "$GAME_BIN" "$WORK/quarrow"
    start_xvfb "$WORK" "${E2E_SCREEN:-1024x768}" || fail "no display for the game"
    bounded xdpyinfo >/dev/null 2>&1 || fail "display $DISPLAY does not answer"
}

# A window manager on the display: without one, fullscreen and focus are
# only what the game believes. Waits until openbox has taken the screen.
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    wait_for "openbox managing the screen" 20 eval 'timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# The last lines the game wrote on standard error, for failure messages.
game_errors() {
    if [ -s "$WORK/stderr.txt" ]; then printf '; its standard error: %s' "$(tail -5 "$WORK/stderr.txt")"; fi
}

# Fails the test if the game has ended; $1 says what the test was doing.
require_game() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then return 0; fi
    local status="unknown"
    if [ -n "$GAME_PID" ]; then
        status=0
        wait "$GAME_PID" 2>/dev/null || status=$?
        GAME_PID=""
    fi
    fail "the game ended while $1 (exit status $status)$(game_errors)"
}

# Whether the game has ended (its status is then collected by wait_exit).
game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Reads where the game window sits on the screen into WIN_X, WIN_Y, WIN_W
# and WIN_H; fails when the window has gone.
window_geometry() {
    local out key value
    # xwininfo gives the absolute place of the window's inside also when a
    # window manager has framed it (xdotool then gives the frame's offset).
    if ! out="$(bounded xwininfo -id "$WINDOW" 2>/dev/null)"; then
        require_game "$1"
        fail "the game window has gone while $1"
    fi
    while IFS=":" read -r key value; do
        value="${value// /}"
        case "$key" in
        *"Absolute upper-left X") WIN_X="$value" ;;
        *"Absolute upper-left Y") WIN_Y="$value" ;;
        *"Width") WIN_W="$value" ;;
        *"Height") WIN_H="$value" ;;
        esac
    done <<<"$out"
}

# Starts the game (GAME_CMD, by default the copy in the test folder),
# waits for its window and for the start menu on it.
start_game() {
    (cd "$WORK" && exec "${GAME_CMD:-./quarrow}") >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
    GAME_PID=$!
    WINDOW=""
    for _ in $(seq 1 300); do
        WINDOW="$(timeout 5 xdotool search --name "$GAME_TITLE" 2>/dev/null | head -1 || true)"
        [ -n "$WINDOW" ] && break
        require_game "starting up"
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no game window within 30s"
    window_geometry "starting up"
    [ "$WIN_W" = 800 ] && [ "$WIN_H" = 600 ] || fail "the game window is ${WIN_W}x${WIN_H}, expected 800x600"
    bounded xdotool windowfocus "$WINDOW" >/dev/null 2>&1 || true
    wait_for "the start menu after start-up" 30 menu_is menu-start 280 text 400 280
}

# Captures the game window's client area to $ARTIFACTS/<name>.png. The root
# window is captured and cropped to the game window: a capture of the game
# window itself waits for a mouse click once that window has gone.
capture() {
    require_game "capturing $1"
    window_geometry "capturing $1"
    bounded import -silent -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$ARTIFACTS/$1.png" ||
        fail "could not capture $1"
}

# Holds a key for KEY_HOLD seconds, in one xdotool call so that the hold
# does not stretch with the time it takes to start a process.
tap() {
    bounded xdotool keydown "$1" sleep "$KEY_HOLD" keyup "$1" || fail "xdotool could not press $1"
    LAST_EFFECT_AT="$(date +%s.%N)"
}

# Presses a key until a check passes: press_until KEY CHECK...
# The check must fail before the press, so that it proves the press did
# something; after each press it is repeated for up to PRESS_WAIT seconds.
# PRESS_WITH names the command that presses (tap, or pad_tap for a pad button).
LAST_EFFECT_AT=0
# The game takes one menu action per gate (150 ms) from the last: a press
# waits only for what is left of it since the last effect was seen, which
# the captures and checks have usually used up already.
wait_menu_gate() {
    local left
    left="$(awk -v then="$LAST_EFFECT_AT" -v now="$(date +%s.%N)" 'BEGIN { l = then + 0.2 - now; print (l > 0 ? l : 0) }')"
    [ "$left" = 0 ] || sleep "$left"
}

press_until() {
    local key="$1" try
    shift
    if "$@"; then fail "before pressing $key, '$*' already holds"; fi
    for ((try = 1; try <= PRESS_TRIES; try++)); do
        require_game "pressing $key"
        wait_menu_gate
        "${PRESS_WITH:-tap}" "$key"
        if poll "$PRESS_WAIT" "$@"; then
            LAST_EFFECT_AT="$(date +%s.%N)"
            [ "$try" = 1 ] || note "$key took $try presses"
            return 0
        fi
        note "pressing $key showed no effect within ${PRESS_WAIT}s ($*)"
    done
    require_game "pressing $key"
    fail "pressing $key $PRESS_TRIES times never gave '$*'"
}

# Runs convert on capture <name> with the remaining arguments, bounded.
probe() {
    local name="$1"
    shift
    bounded convert "$ARTIFACTS/$name.png" "$@" || fail "could not read capture $name"
}

# Mean brightness (0..1) of a rectangle of a capture: name x y w h.
mean() {
    probe "$1" -crop "$4x$5+$2+$3" +repage -alpha off -colorspace Gray -format '%[fx:mean]' info:
}

# Colour of one pixel of a capture as "r,g,b" (0..255).
pixel() {
    probe "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# Whether two captures differ inside a rectangle: a b x y w h.
differ() {
    local d status=0
    d="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE -crop "$5x$6+$3+$4" \
        "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1)" || status=$?
    case "$status" in
    0 | 1) ;;
    124 | 137) fail "comparing $1 with $2 took longer than ${STEP_LIMIT}s" ;;
    *) fail "could not compare $1 with $2: $d" ;;
    esac
    [ "${d%% *}" != "0" ]
}

# Pixels of a rectangle of a capture, one "x y r g b" line each (x and y
# from the rectangle's corner, colours 0..255): pixels NAME X Y W H
# (read from a plain-text PPM: "P3", width, height, 255, then the samples).
pixels() {
    probe "$1" -crop "$4x$5+$2+$3" +repage -depth 8 -compress none ppm:- | awk '
        { for (i = 1; i <= NF; i++) {
            if (++t <= 4) { if (t == 2) w = $i; continue }
            v[k++] = $i
            if (k == 3) { print p % w, int(p / w), v[0], v[1], v[2]; p++; k = 0 }
        } }'
}

# --- The sky --------------------------------------------------------------------------

PLAY_START=""   # $SECONDS when the test asked for a new world

# The range of sky colours from time of day `first` to `last`, as
# "rlo rhi glo ghi blo bhi". The clear colour is each sky component (75,
# 125, 245) times the daylight factor (9 + 7 |d - 120| / 120) / 16 to the
# power 2.35, 2.4 and 2.25; distant ground fades into a fog whose blue uses
# 2.2. A new game starts at 180, and the factor grows from there.
sky_range() {
    awk -v first="$1" -v last="$2" '
        function f(d) { l = (d - 120) / 120; if (l < 0) l = -l; return (9 + 7 * l) / 16 }
        BEGIN {
            a = f(first); b = f(last)
            printf "%d %d %d %d %d %d\n", int(75 * a ^ 2.35), int(75 * b ^ 2.35),
                int(125 * a ^ 2.4), int(125 * b ^ 2.4), int(245 * a ^ 2.25), int(245 * b ^ 2.2)
        }'
}

# Percentage of the "x y r g b" lines on standard input in the colour of a
# new game's sky (within 3), for any time of day it can have reached since
# PLAY_START: one unit of time of day passes every 3.75 s of play.
sky_share() {
    local last=$((180 + (SECONDS - PLAY_START) * 100 / 375 + 1))
    awk -v range="$(sky_range 180 "$last")" '
        BEGIN { split(range, s, " ") }
        { n++; if ($3 >= s[1] - 3 && $3 <= s[2] + 3 && $4 >= s[3] - 3 && $4 <= s[4] + 3 && $5 >= s[5] - 3 && $5 <= s[6] + 3) k++ }
        END { print n ? int(100 * k / n) : 0 }'
}

# Looking straight up: the player always stands on the highest block of
# the column, so the middle of the view is open sky whatever grows around.
# Captures <name> and checks four 8 x 8 patches beside the crosshair.
sky_overhead() {
    local x y
    capture "$1"
    for x in 380 412; do
        for y in 264 290; do
            [ "$(pixels "$1" "$x" "$y" 8 8 | sky_share)" -ge 90 ] || return 1
        done
    done
}

# Turns the view by the mouse: far more than a quarter turn down (+) or up
# (-); the pitch stops at straight down or up.
look_vertical() {
    local step
    for step in $(seq 1 12); do
        bounded xdotool mousemove_relative -- 0 "$((150 * $1))" || fail "xdotool could not move the mouse"
        sleep 0.03
    done
    sleep 0.3
}
look_down() { look_vertical 1; }
look_up() { look_vertical -1; }

# --- The hot-bar ---------------------------------------------------------------------

# Percentage of a 32 × 32 icon place of a capture that fits a 16 × 16
# picture drawn at twice its size with opacity ALPHA over any background:
# each channel lies between the picture's share of it and that share plus
# the rest up to white. icon_share NAME X Y PICTURE ALPHA
icon_share() {
    bounded convert "$4" -alpha on -depth 8 txt:- >"$WORK/picture.txt" || fail "could not read $4"
    pixels "$1" "$2" "$3" 32 32 | awk -v alpha="$5" -F'[,:() ]+' '
        function fits(p, c, w) { return p >= w * c - 6 && p <= w * c + (1 - w) * 255 + 6 }
        NR == FNR { if (!/^#/) { r[$1, $2] = $3; g[$1, $2] = $4; b[$1, $2] = $5; a[$1, $2] = $6 / 255 }; next }
        {
            split($0, f, " "); x = int(f[1] / 2); y = int(f[2] / 2); w = alpha * a[x, y]; n++
            if (fits(f[3], r[x, y], w) && fits(f[4], g[x, y], w) && fits(f[5], b[x, y], w)) k++
        }
        END { print n ? int(100 * k / n) : 0 }' "$WORK/picture.txt" -
}

AXE="$E2E_ROOT/assets/images/084.png"     # the wooden axe's icon
EMPTY="$E2E_ROOT/assets/images/014.png"   # the icon of an empty cell

# Captures <name> and checks that the game is in play: the axe every game
# starts with shows in hot-bar cell 0, over whatever the world shows.
in_play() {
    capture "$1"
    [ "$(icon_share "$1" 190 520 "$AXE" 0.812)" -ge 85 ]
}

# Captures <name> and checks that hot-bar cell C (0..8) holds an item, not
# the empty cell's square: hotbar_filled NAME C
# Percentage of the 2-pixel ring around hot-bar cell C (0-based) of a
# capture that is light: the white frame of the cell in hand gives 90 or more.
hand_ring_share() {
    pixels "$1" $((188 + 48 * $2)) 518 36 36 | awk '
        $1 < 2 || $1 >= 34 || $2 < 2 || $2 >= 34 { n++; lo = $3; if ($4 < lo) lo = $4; if ($5 < lo) lo = $5; if (lo >= 169) k++ }
        END { print int(100 * k / n) }'
}

hotbar_filled() {
    capture "$1"
    [ "$(icon_share "$1" $((190 + 48 * $2)) 520 "$EMPTY" 0.812)" -lt 50 ]
}

# --- Views ---------------------------------------------------------------------------

# Whether two captures differ in the picture above the hot-bar by more than
# the time of day can change it: colours within 4% count as alike, and a
# few hundred changed pixels (a torch flicker, a crack) are not a new view.
views_differ() {
    local d status=0
    d="$(timeout -k 2 "$STEP_LIMIT" compare -metric AE -fuzz 4% -crop 800x480+0+0 \
        "$ARTIFACTS/$1.png" "$ARTIFACTS/$2.png" null: 2>&1)" || status=$?
    case "$status" in
    0 | 1) ;;
    124 | 137) fail "comparing $1 with $2 took longer than ${STEP_LIMIT}s" ;;
    *) fail "could not compare $1 with $2: $d" ;;
    esac
    [ "${d%% *}" -gt 2000 ]
}

# Captures <name> until two captures in a row show the same view (the
# player has landed, the view stopped turning); keeps the last.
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
    note "the view $name was still changing after 20s; going on with the last capture"
}

# The id of the "ERRORE" box, or nothing (xdotool search does not list it).
error_box() { timeout 5 xwininfo -root -tree 2>/dev/null | awk '/"ERRORE"/ { print $1; exit }'; }
error_box_shown() { [ -n "$(error_box)" ]; }

# Return on the "ERRORE" box until it has gone.
close_error_box() {
    local box
    box="$(error_box)"
    for _ in 1 2 3 4 5; do
        bounded xdotool windowfocus --sync "$box" key Return >/dev/null 2>&1 || true
        poll 3 eval '! error_box_shown' && return 0
    done
    fail "the ERRORE box did not close"
}

# Holds a key for a time: hold_key KEY SECONDS
hold_key() { bounded xdotool keydown "$1" sleep "$2" keyup "$1" || fail "xdotool could not hold $1"; }

# Into a new world from the start menu: Play, then Return on slot 1
# "(Empty)"; waits until the game is in play.
enter_new_world() {
    press_until Return menu_is slots 260 text 550 260
    PLAY_START="$SECONDS"
    press_until Return menu_gone generating
    wait_for "play in a new world" 60 in_play playing
}

# Looking down with the left button held mines the block underfoot into
# hot-bar cell 2 (the first empty one of a new game): with the pickaxe first
# (soil, sand, rock), else with the axe (the leaves of a tree top, a
# cactus). The slowest of these with a wooden tool takes 11 x 1000 / 9 ms;
# 4 s leaves room for slow frames. Sets MINED_TOOL to the hot-bar key used.
mine_underfoot() {
    local tool
    MINED_TOOL=""
    for tool in 2 1; do
        tap "$tool"
        sleep 0.3
        bounded xdotool mousedown 1 || fail "xdotool could not press the left button"
        if poll 4 hotbar_filled mined 2; then MINED_TOOL="$tool"; fi
        bounded xdotool mouseup 1
        [ -n "$MINED_TOOL" ] && return 0
        note "hot-bar key $tool: nothing mined in 4 s"
    done
    fail "holding the left button while looking down mined nothing (see $ARTIFACTS/mined.png)"
}

# The test world (tests/e2e/make_world.py: a flat floor under an open sky,
# a known inventory) as slot 1's world file in folder $1 (WORK by default):
# for the tests that must not depend on where a seed puts the player.
write_test_world() {
    python3 "$E2E_ROOT/tests/e2e/make_world.py" "${1:-$WORK}/Mondo1.data" || fail "could not write the test world"
}

# From the start menu into slot 1's world with the keyboard: Play, Return on
# slot 1, then play (captured as "playing").
enter_slot_one() {
    press_until Return menu_is slots 260 text 550 260
    press_until Return menu_gone loading
    wait_for "play in slot 1's world" 30 in_play playing
}

# Whether hot-bar cell C (0-based) has the white frame of the cell in hand:
# cell_selected CAPTURE C.
cell_selected() { [ "$(hand_ring_share "$1" "$2")" -ge 90 ]; }

# Waits until no game window is left on the display (a killed game's window
# goes with its connection), so that the next start finds its own.
window_gone() { [ -z "$(timeout 5 xdotool search --name "$GAME_TITLE" 2>/dev/null || true)" ]; }

# Kills the game with SIGKILL: nothing of it runs after this.
kill_game() {
    local status=0
    require_game "about to kill the game"
    kill -KILL "$GAME_PID"
    poll 10 game_ended || fail "the game still runs 10s after SIGKILL"
    # Quietly: the shell would report the killed job on standard error.
    { wait "$GAME_PID"; } 2>/dev/null || status=$?
    GAME_PID=""
    [ "$status" = 137 ] || fail "the game was killed but its status is $status"
    wait_for "the killed game's window to go" 10 window_gone
}

# Waits until the journal of slot 1 (in folder $2, WORK by default) has
# grown past its size now: a flush has taken what was just done ($1 says what).
journal_grows() {
    local file="${2:-$WORK}/Mondo1.journal" size
    size="$(stat -c %s "$file" 2>/dev/null || echo 0)"
    wait_for "the journal to take the play ($1)" 10 eval \
        "[ \"\$(stat -c %s \"$file\" 2>/dev/null || echo 0)\" -gt $size ]"
}

# In the test world (tests/e2e/make_world.py), looking down: the pickaxe of
# hot-bar cell 2 in hand, the left button held mines the dirt underfoot
# into the first empty cell, TEST_WORLD_FREE_CELL (0-based).
TEST_WORLD_FREE_CELL=7
mine_test_floor() {
    local mined=0
    press_until 2 eval "capture pickaxe-$1 && cell_selected pickaxe-$1 1"
    bounded xdotool mousedown 1 || fail "xdotool could not press the left button"
    poll 8 hotbar_filled "mined-$1" "$TEST_WORLD_FREE_CELL" && mined=1
    bounded xdotool mouseup 1
    [ "$mined" = 1 ] || fail "holding the left button while looking down mined nothing (see mined-$1.png)"
}

# Captures <name> and checks that a menu board is shown: its top looks as
# on the world-slot screen (captured as "slots" on the way in).
menu_screen() { capture "$1" && ! differ "$1" slots 150 60 500 100; }

# --- The pause menu ---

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

# --- Menus ------------------------------------------------------------------------

# The row (y) of the menu marker arrow, or "none". The 16-pixel column at
# x 368 over y 260..460 is averaged per 20-pixel row: the arrow's black
# ground makes its row far darker than the light board of the others.
marker_row() {
    local rows
    rows="$(probe "$1" -crop 16x200+368+260 +repage -colorspace Gray -scale '1x10!' \
        -format '%[fx:int(255*p{0,0})] %[fx:int(255*p{0,1})] %[fx:int(255*p{0,2})] %[fx:int(255*p{0,3})] %[fx:int(255*p{0,4})] %[fx:int(255*p{0,5})] %[fx:int(255*p{0,6})] %[fx:int(255*p{0,7})] %[fx:int(255*p{0,8})] %[fx:int(255*p{0,9})]' info:)"
    awk -v rows="$rows" 'BEGIN {
        n = split(rows, v, " "); dark = 1
        for (i = 2; i <= n; i++) if (v[i] < v[dark]) dark = i
        for (i = 1; i <= n; i++) if (i != dark && v[i] < v[dark] + 50) { print "none"; exit }
        print 260 + 20 * (dark - 1)
    }'
}

# Whether black menu text starts at (x, y) of a capture: name x y.
text_at() {
    [ "$(probe "$1" -crop "60x16+$2+$3" +repage -alpha off -colorspace Gray -format '%[fx:minima < 0.3]' info:)" = 1 ]
}

# Captures a menu screen as <name> and checks it: menu_is NAME ROW CONDITION...
# with the marker on row ROW and each condition one of
#   text X Y              black text at (X, Y)
#   blank X Y             no text there
#   unlike REF X Y W H    differs from capture REF in that rectangle
menu_is() {
    local name="$1" row="$2"
    shift 2
    capture "$name"
    [ "$(marker_row "$name")" = "$row" ] || return 1
    while [ $# -gt 0 ]; do
        case "$1" in
        text) text_at "$name" "$2" "$3" || return 1; shift 3 ;;
        blank) ! text_at "$name" "$2" "$3" || return 1; shift 3 ;;
        unlike) differ "$name" "$2" "$3" "$4" "$5" "$6" || return 1; shift 6 ;;
        *) fail "menu_is: unknown condition '$1'" ;;
        esac
    done
}

# Captures the screen as <name> and checks that the menu has given way to a
# screen without the marker (the progress screen or play).
menu_gone() {
    capture "$1"
    [ "$(marker_row "$1")" = none ]
}

# --- The virtual pad ------------------------------------------------------------------

# A pad for the game started next: a FIFO named by QUARROW_VIRTUAL_PAD, whose
# lines drive the virtual pad the game attaches (platform/sdl/pad.cpp says
# which). This shell keeps it open for reading and writing, so that a line
# is never waited on, not even with the game gone.
with_virtual_pad() {
    mkfifo "$WORK/pad" || fail "could not make the pad's FIFO"
    exec 7<>"$WORK/pad"
    export QUARROW_VIRTUAL_PAD="$WORK/pad"
}

# Sends one line to the virtual pad: pad button a 1, pad axis lefty -32768, pad unplug ...
pad() { printf '%s\n' "$*" >&7; }

# Holds a pad button for KEY_HOLD seconds, as tap does a key.
pad_tap() {
    pad "button $1 1"
    sleep "$KEY_HOLD"
    pad "button $1 0"
    LAST_EFFECT_AT="$(date +%s.%N)"
}

# --- Ending --------------------------------------------------------------------------

# Waits up to $1 seconds for the game to end and sets EXIT_STATUS ("timeout"
# if it does not). Not to be called in a subshell: only this shell can wait
# for the game.
wait_exit() {
    local start="$SECONDS"
    EXIT_STATUS="timeout"
    while [ $((SECONDS - start)) -lt "$1" ]; do
        if game_ended; then
            EXIT_STATUS=0
            wait "$GAME_PID" || EXIT_STATUS=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
}

# Captures the game window every 0.1 s for $1 seconds, as burst-<n>.png, in
# the background; a capture that fails is skipped. Uses the window's place
# as last read, so it never waits on a window that has gone.
capture_burst() {
    local seconds="$1" crop="${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}"
    (
        start="$SECONDS"
        n=0
        while [ $((SECONDS - start)) -lt "$seconds" ]; do
            n=$((n + 1))
            if timeout -k 1 5 import -silent -window root -crop "$crop" +repage "$ARTIFACTS/burst.png" 2>/dev/null; then
                mv "$ARTIFACTS/burst.png" "$ARTIFACTS/burst-$n.png"
            fi
            sleep 0.1
        done
    ) &
    BURST_PID=$!
}

# Drops a file onto the game window as a file manager does (the X
# drag-and-drop protocol); fails unless the game took it: drop_file PATH
drop_file() {
    [ -x "$WORK/xdnd_drop" ] || bounded gcc -O1 -o "$WORK/xdnd_drop" "$E2E_ROOT/tests/e2e/xdnd_drop.c" -lX11 ||
        fail "could not build xdnd_drop"
    require_game "dropping $1"
    bounded "$WORK/xdnd_drop" "$WINDOW" "$1" || fail "the game did not take the drop of $1"
}

# Asks the window to close, as a window manager's close button does.
close_window() {
    [ -x "$WORK/wm_close" ] || bounded gcc -O1 -o "$WORK/wm_close" "$E2E_ROOT/tests/e2e/wm_close.c" -lX11 ||
        fail "could not build wm_close"
    bounded "$WORK/wm_close" "$WINDOW" || fail "could not send the close request"
}
