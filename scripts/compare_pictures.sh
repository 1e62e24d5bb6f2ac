#!/usr/bin/env bash
# Whether two builds of the game draw the same pictures: takes the pictures
# of scripts/picture_shots.sh with each and counts the pixels that differ.
# The frame-rate counter at the bottom right of the menus is left out: it
# says how fast the machine was, not what the game drew. Two builds compared
# on one machine share its C library; the pictures go through its sinf and
# cosf (the view), tanf (the projection) and powf (the sky's colour), so
# pictures taken on two releases of Debian may differ with no fault.
# Usage: scripts/compare_pictures.sh GAME_A GAME_B
set -euo pipefail
here="$(dirname "$0")"
out="$(mktemp -d /tmp/quarrow-pictures-XXXXXX)"
QUARROW_BIN="$(realpath "$1")" QUARROW_E2E_ARTIFACTS="$out/a-work" bash "$here/picture_shots.sh" "$out/a"
QUARROW_BIN="$(realpath "$2")" QUARROW_E2E_ARTIFACTS="$out/b-work" bash "$here/picture_shots.sh" "$out/b"
status=0
for name in start options slots screenshot playing inventory; do
    for side in a b; do
        convert "$out/$side/$name.png" -fill black -draw "rectangle 700,540 799,570" "$out/$side/$name-masked.png"
    done
    differing="$(compare -metric AE "$out/a/$name-masked.png" "$out/b/$name-masked.png" null: 2>&1 || true)"
    echo "$name: $differing pixels differ"
    [ "$differing" = 0 ] || status=1
done
echo "pictures in $out"
exit "$status"
