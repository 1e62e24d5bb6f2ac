#!/usr/bin/env bash
# The game heard through SDL's disk audio driver: the mixed output goes to a
# file at the pace of a sound card. It is silent in an idle start menu and
# while standing still in play, and not silent while a block is mined (in the
# test world of slot 1, tests/e2e/make_world.py: its floor is dirt wherever
# the player stands, whatever a seed would have made).
source "$(dirname "$0")/lib.sh"
setup
write_test_world

export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/audio.raw"

# Bytes of mixed output written so far.
audio_bytes() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }
# The loudest 16-bit sample between two byte offsets of the output.
loudest() {
    bounded python3 - "$SDL_DISKAUDIOFILE" "$1" "$2" <<'PY'
import struct, sys
path, start, end = sys.argv[1], int(sys.argv[2]) & ~1, int(sys.argv[3]) & ~1
with open(path, "rb") as f:
    f.seek(start)
    data = f.read(end - start)
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
print(max((abs(s) for s in samples), default=0))
PY
}
# Waits until the output has grown by $1 bytes (the driver writes in real time).
grown_by() { [ "$(audio_bytes)" -ge $(($2 + $1)) ]; }
# Fails unless the output between two offsets is silent ($3 = silent) or not ($3 = heard).
expect_audio() {
    local level
    level="$(loudest "$1" "$2")"
    echo "output bytes $1..$2: loudest sample $level"
    if [ "$3" = silent ]; then
        [ "$level" -eq 0 ] || fail "$4: expected silence, loudest sample $level"
    else
        [ "$level" -gt 1000 ] || fail "$4: expected sound, loudest sample $level"
    fi
}

start_game
grep -q "No sound" "$WORK/stderr.txt" && fail "the disk audio driver did not open$(game_errors)"
wait_for "mixed output from the disk driver" 20 grown_by 1 0

# An idle start menu: two seconds of output, all silent.
from="$(audio_bytes)"
wait_for "two seconds of output in the start menu" 30 grown_by 88200 "$from"
expect_audio "$from" "$(audio_bytes)" silent "the idle start menu"

enter_slot_one
look_down
at_rest standing
from="$(audio_bytes)"
wait_for "a second of output standing still" 30 grown_by 44100 "$from"
to="$(audio_bytes)"
expect_audio "$from" "$to" silent "standing still in play"

mine_test_floor sound
# The strikes and the break reach the file at the driver's pace.
wait_for "output after mining" 30 grown_by 22050 "$(audio_bytes)"
expect_audio "$to" "$(audio_bytes)" heard "mining a block"

close_window
wait_exit 15
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after closing the window$(game_errors)"
echo "sound: ok"
