#!/usr/bin/env bash
# Compares two builds' benchmarks side by side: the two programs run in
# adjacent pairs, one repetition each, the order swapped every pair, and
# each benchmark's figure is the median of the pairs' ratios (new / base),
# with both builds' medians. A pair shares whatever burst the machine is
# in, so the ratio holds where separate medians would not.
# Usage: scripts/bench_compare.sh BASE_BUILD NEW_BUILD [filter] [pairs]
#   BASE_BUILD, NEW_BUILD: build folders (or folders holding the programs)
#   filter: a Google Benchmark filter (default: every benchmark)
#   BENCH=quarrow_bench_frame runs the whole-frame benchmark, on a display
#   of its own with Mesa's software renderer (as scripts/bench_frame.sh);
#   BENCH_ARGS adds options to every run (e.g. --benchmark_min_time=2).
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 2 ] || { sed -n '2,13p' "$0" >&2; exit 2; }
BASE="$1/${BENCH:-quarrow_bench}"
NEW="$2/${BENCH:-quarrow_bench}"
FILTER="${3:-.}"
PAIRS="${4:-7}"
for program in "$BASE" "$NEW"; do
    [ -x "$program" ] || { echo "no $program" >&2; exit 1; }
done

source scripts/workfolder.sh
make_work_folder compare
if [ "${BENCH:-quarrow_bench}" = quarrow_bench_frame ]; then start_xvfb "$WORK" || exit 1; fi

run() { # run PROGRAM OUT
    # shellcheck disable=SC2086 # BENCH_ARGS is a list of options
    "$1" --benchmark_filter="$FILTER" --benchmark_repetitions=1 --benchmark_format=json ${BENCH_ARGS:-} >"$2" 2>/dev/null
}
for ((pair = 1; pair <= PAIRS; pair++)); do
    if ((pair % 2)); then
        run "$BASE" "$WORK/base-$pair.json"
        run "$NEW" "$WORK/new-$pair.json"
    else
        run "$NEW" "$WORK/new-$pair.json"
        run "$BASE" "$WORK/base-$pair.json"
    fi
    echo "pair $pair of $PAIRS done" >&2
done

python3 - "$WORK" "$PAIRS" <<'EOF'
import json, statistics, sys
work, pairs = sys.argv[1], int(sys.argv[2])
def times(path):
    with open(path) as f:
        return {b["name"]: (b["real_time"], b["time_unit"]) for b in json.load(f)["benchmarks"]
                if b.get("run_type", "iteration") == "iteration"}
base = [times(f"{work}/base-{p}.json") for p in range(1, pairs + 1)]
new = [times(f"{work}/new-{p}.json") for p in range(1, pairs + 1)]
names = [n for n in base[0] if all(n in b for b in base) and all(n in m for m in new)]
print(f"{'benchmark':48} {'ratio':>7} {'base':>12} {'new':>12}   ({pairs} pairs, median of new/base)")
for n in names:
    ratios = [m[n][0] / b[n][0] for b, m in zip(base, new)]
    unit = base[0][n][1]
    mb = statistics.median(b[n][0] for b in base)
    mn = statistics.median(m[n][0] for m in new)
    print(f"{n:48} {statistics.median(ratios):7.3f} {mb:10.3f}{unit:>2} {mn:10.3f}{unit:>2}")
EOF
