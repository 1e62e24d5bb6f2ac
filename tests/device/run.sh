#!/usr/bin/env bash
# Runs the device check on its own Xvfb display with Mesa's software
# renderer. Usage: run.sh <quarrow_device_check> <folder for the screenshots>
set -euo pipefail

CHECK="$1"
ARTIFACTS="$2"
mkdir -p "$ARTIFACTS"
command -v Xvfb >/dev/null || { echo "skip: Xvfb is not installed"; exit 77; }

source "$(dirname "$0")/../../scripts/workfolder.sh"
make_work_folder device
start_xvfb "$WORK" || { echo "FAIL: no display" >&2; exit 1; }
# The check draws a handful of frames; on a busy machine that takes seconds,
# never minutes.
status=0
timeout -k 5 120 "$CHECK" "$ARTIFACTS" || status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "FAIL: the device check did not finish within 120s" >&2
fi
exit "$status"
