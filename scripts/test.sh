#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, each
# scenario once and the unit tests in both builds:
#  1. the release tree builds everything (game, tests, benchmarks, tools)
#     and runs the unit tests and the packaging test (install, desktop
#     entry, the Debian package, which it also installs with apt);
#  2. the sanitized tree (AddressSanitizer and UndefinedBehaviorSanitizer,
#     optimised, building only what its tests run) runs the unit tests, the
#     end-to-end tests and the two-minute soak on the sanitized game;
#  3. meanwhile the world-file reader runs under libFuzzer for a minute: the
#     end-to-end tests spend most of their time waiting for the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARROW_BUILD_GAME=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
QUARROW_TEST_APT_INSTALL=1 ctest --test-dir build --output-on-failure -R '^e2e_install$'

# The first report ends the program that made it and fails its test; leaks
# are looked for whenever a program ends, with those inside system libraries
# left out by name (tests/lsan.supp).
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARROW_SANITIZE=ON -DQUARROW_BUILD_GAME=ON \
    -DQUARROW_BUILD_EXTRAS=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e
fuzz_log="$(mktemp)"
scripts/fuzz.sh 60 >"$fuzz_log" 2>&1 &
fuzz_pid=$!
status=0
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -L e2e -E '^e2e_install$' || status=$?
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat "$fuzz_log"
rm -f "$fuzz_log"
[ "$fuzz_status" = 0 ] || { echo "the world-file fuzzer failed" >&2; exit 1; }
exit "$status"
