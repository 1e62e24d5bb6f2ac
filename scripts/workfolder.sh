# Sourced, not run: the fresh folder and the display of a test or benchmark
# script, and their end. make_work_folder NAME makes /tmp/quarrow-NAME-XXXXXX
# as WORK; start_xvfb and stop_xvfb (scripts/xvfb.sh) give it a display.
# Sourcing sets the exit trap: it runs stop_started (a script that starts
# more, a game or a window manager, defines its own), stops the display and
# removes WORK unless KEEP_WORK is 1 (kept to look at after a failure).
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

WORK=""
KEEP_WORK=0
stop_started() { :; }

end_work_folder() {
    stop_started
    stop_xvfb
    if [ -n "$WORK" ] && [ "$KEEP_WORK" = 0 ]; then rm -rf "$WORK"; fi
}
trap end_work_folder EXIT

make_work_folder() {
    WORK="$(mktemp -d "/tmp/quarrow-$1-XXXXXX")"
}
