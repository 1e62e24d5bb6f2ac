#!/usr/bin/env bash
# Fuzzes the world-file reader: builds its libFuzzer target with clang
# (AddressSanitizer and UndefinedBehaviorSanitizer), writes a seed corpus of
# real world files cut short and altered, and runs the fuzzer for SECONDS
# seconds (default 60). Exits non-zero on any crash or sanitizer report; the
# input that caused it is kept as build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARROW_FUZZ=ON -DQUARROW_BUILD_GAME=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quarrow_fuzz_worldfile quarrow_fuzz_corpus

# The seed corpus is made afresh; what the fuzzer finds goes to a folder of its own.
rm -rf "$build/fuzz-seeds"
mkdir -p "$build/fuzz-seeds" "$build/fuzz-found"
"$build/quarrow_fuzz_corpus" "$build/fuzz-seeds"

# Inputs as long as the longest seed (libFuzzer caps them at 1 MB otherwise,
# and the shortest world file is 2.3 MB). Valid inputs decode the whole
# 400 MB grid, so a single input may take a while.
max_len="$(find "$build/fuzz-seeds" -type f -printf '%s\n' | sort -n | tail -1)"
"$build/quarrow_fuzz_worldfile" -max_total_time="$seconds" -max_len="$max_len" -timeout=120 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/" "$build/fuzz-found" "$build/fuzz-seeds"
echo "fuzz: no crash in ${seconds}s"
