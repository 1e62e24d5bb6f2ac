#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and end-to-end tests and a two-minute soak of the game, then all of them
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
# run of the world-file fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARROW_BUILD_GAME=ON
cmake --build build -j"$jobs"
# The install test also installs the Debian package it builds with apt.
QUARROW_TEST_APT_INSTALL=1 ctest --test-dir build --output-on-failure -j"$jobs"

# The same again with AddressSanitizer and UndefinedBehaviorSanitizer, the
# game included: the unit tests, the end-to-end tests and the short soak run
# on the sanitized game (all but the packaging test). The first report ends the program that made it and
# fails its test; leaks are looked for whenever a program ends, with those
# inside system libraries left out by name (tests/lsan.supp).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUARROW_SANITIZE=ON -DQUARROW_BUILD_GAME=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -E e2e_install   # packaging, checked once above

# The world-file reader under libFuzzer for a bounded time.
scripts/fuzz.sh 60
