#!/usr/bin/env bash
# Fuzzes the game's readers of untrusted files: the world file, the
# recovery journal and the shared world file. Builds their libFuzzer targets
# with clang (AddressSanitizer and UndefinedBehaviorSanitizer), writes each
# a seed corpus with the game's own writers (files cut short and altered),
# and runs them one after the other for SECONDS seconds in all (default 60):
# half for the world file, whose inputs are slow, a quarter each for the
# journal and the shared world.
# Exits non-zero on any crash or sanitizer report; the input that caused it
# is kept as build-fuzz/<reader>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARROW_FUZZ=ON -DQUARROW_BUILD_GAME=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quarrow_fuzz_worldfile quarrow_fuzz_corpus \
    quarrow_fuzz_journal quarrow_fuzz_journal_corpus quarrow_fuzz_sharedworld quarrow_fuzz_sharedworld_corpus

# fuzz NAME SECONDS MIN_LEN TARGET CORPUS_TOOL [libFuzzer options]: a fresh
# seed corpus, what the fuzzer finds in a folder of its own, inputs as long
# as MIN_LEN or the longest seed.
fuzz() {
    local name="$1" time="$2" min_len="$3" target="$4" tool="$5"
    shift 5
    local seeds="$build/$name-seeds" found="$build/$name-found"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$found"
    # (set -e does not reach inside a function called with ||)
    "$build/$tool" "$seeds" || { echo "fuzz: $tool could not write the seeds" >&2; return 1; }
    local max_len
    max_len="$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)"
    ((max_len >= min_len)) || max_len="$min_len"
    echo "=== fuzz: $name for ${time}s (inputs up to $max_len bytes) ==="
    "$build/$target" -max_total_time="$time" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$build/$name-" "$@" "$found" "$seeds"
}

world_seconds=$((seconds / 2))
((world_seconds >= 1)) || world_seconds=1
journal_seconds=$(((seconds - world_seconds) / 2))
((journal_seconds >= 1)) || journal_seconds=1
shared_seconds=$((seconds - world_seconds - journal_seconds))
((shared_seconds >= 1)) || shared_seconds=1

# World files: libFuzzer would cap inputs at 1 MB, and the shortest world
# file is 2.3 MB. Valid inputs decode the whole 400 MB grid, so a single
# input may take a while.
failed=()
fuzz worldfile "$world_seconds" 0 quarrow_fuzz_worldfile quarrow_fuzz_corpus \
    -timeout=120 -rss_limit_mb=4096 || failed+=(worldfile)
# Journals are small: a batch is a few cells and the changed bytes of a
# tail of at most 21 KB.
fuzz journal "$journal_seconds" 65536 quarrow_fuzz_journal quarrow_fuzz_journal_corpus \
    -timeout=20 -rss_limit_mb=4096 || failed+=(journal)
# Shared worlds are small too; their seeds include bodies left inflated,
# which the target seals again (up to a few thousand cells).
fuzz sharedworld "$shared_seconds" 65536 quarrow_fuzz_sharedworld quarrow_fuzz_sharedworld_corpus \
    -timeout=20 -rss_limit_mb=4096 || failed+=(sharedworld)

if ((${#failed[@]} > 0)); then
    echo "fuzz: FAILED: ${failed[*]} (inputs kept as $build/<reader>-crash-*)" >&2
    exit 1
fi
echo "fuzz: no crash in ${seconds}s (world file ${world_seconds}s, journal ${journal_seconds}s," \
    "shared world ${shared_seconds}s)"
