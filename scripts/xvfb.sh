# Sourced, not run: start_xvfb FOLDER [WxH] starts an Xvfb display of its own for
# the game's tests and benchmarks, with Mesa's software renderer, and
# exports DISPLAY; XVFB_PID is the server, which stop_xvfb stops. Returns 1,
# with a line on standard error, when no display came up within 20 s.
#
# Xvfb picks a free display itself and writes its number once it is ready.
# -noreset: by default the server resets when its last client leaves, and a
# connection made during the reset (the game's, just after a check) fails.
stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}

start_xvfb() {
    local folder="$1" size="${2:-1024x768}"
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; return 1; }
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$folder/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 200); do
        [ -s "$folder/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
        sleep 0.1
    done
    [ -s "$folder/display" ] || { echo "Xvfb gave no display within 20s" >&2; return 1; }
    export DISPLAY=":$(head -1 "$folder/display")"
    export LIBGL_ALWAYS_SOFTWARE=1
}
