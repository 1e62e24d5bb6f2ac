#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test once:
#  - the release tree builds everything (game, tests, benchmarks, tools)
#    and runs the unit tests the sanitized tree does not (the whole-world
#    save and load suites, the recorded seeds' worlds, the module-state
#    test), the end-to-end tests and the packaging test
#    (install, desktop entry, the Debian package, which it also installs
#    with apt);
#  - the sanitized tree (AddressSanitizer and UndefinedBehaviorSanitizer,
#    optimised, building only what its tests run) runs the other unit
#    tests and the two-minute soak,
#    seeded random play of the sanitized game;
#  - the world-file and journal readers run under libFuzzer for a minute.
# The end-to-end tests, the soak and the fuzzer take their time whatever the
# machine does (they wait for the game, or run for a set minute), so they
# start as soon as their game is built and run beside each other and the
# rest; their output follows at the end. The end-to-end tests drive the
# release game, which stays quick to answer on a busy machine, and the
# builds and unit tests run at a lower priority: a key press whose release
# the display handles late is a press held twice, which moves a menu two
# rows.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step says when it ended, in seconds since the start, so that a slow
# run shows where its time went.
started="$(date +%s)"
mark() { echo "[test.sh +$(($(date +%s) - started))s] $*"; }
# The builds' packages first; the rest (the display, clang, lintian ...)
# installs while the release game builds.
scripts/setup.sh build
mark "build set-up done"
setup_log="$(mktemp)"
scripts/setup.sh >"$setup_log" 2>&1 &
setup_pid=$!
jobs="$(nproc)"

source scripts/sanitizers.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARROW_SANITIZE=ON -DQUARROW_BUILD_GAME=ON \
    -DQUARROW_BUILD_EXTRAS=OFF
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARROW_BUILD_GAME=ON

# The background runs each go in a process group of their own, so that a
# failure here stops them with their games.
e2e_log="$(mktemp)"
soak_log="$(mktemp)"
fuzz_log="$(mktemp)"
groups=()
fail() {
    echo "$1" >&2
    for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
    cat "$e2e_log" "$soak_log" "$fuzz_log"
    exit 1
}

nice cmake --build build -j"$jobs" --target quarrow quarrow_device_check || fail "the release game did not build"
mark "release game built"
wait "$setup_pid" || { cat "$setup_log"; fail "the set-up failed"; }
rm -f "$setup_log"
mark "set-up done"
setsid bash -c 'ctest --test-dir build --output-on-failure -L e2e -LE soak -E "^e2e_install$"; status=$?
    echo "[end-to-end tests ended at +$(($(date +%s) - $0))s]"; exit $status' "$started" >"$e2e_log" 2>&1 &
e2e_pid=$!
groups+=("$e2e_pid")
nice cmake --build build-asan -j"$jobs" --target quarrow || fail "the sanitized game did not build"
mark "sanitized game built"
setsid bash -c 'ctest --test-dir build-asan --output-on-failure -L soak; status=$?
    echo "[soak ended at +$(($(date +%s) - $0))s]"; exit $status' "$started" >"$soak_log" 2>&1 &
soak_pid=$!
groups+=("$soak_pid")
setsid bash -c 'nice scripts/fuzz.sh 60; status=$?
    echo "[fuzzers ended at +$(($(date +%s) - $0))s]"; exit $status' "$started" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
groups+=("$fuzz_pid")

nice cmake --build build-asan -j"$jobs" --target quarrow_tests || fail "the sanitized build failed"
mark "sanitized build done"
# The suites that save, load and regenerate whole 400 MB worlds (the world
# file's bytes, the save flows, the world cards, the journal's flows, the
# two recorded seeds' worlds), which the sanitizers make slow, run in the
# release build only. Their code still runs sanitized: the soak makes,
# saves and loads worlds in the sanitized game, the generator's own tests
# make worlds, the fuzzer runs both readers, and the journal's record
# tests its reader and writer; the worlds of the slots' own menus (made,
# shared, opened, restored) likewise, their files' codec and slot files
# tested sanitized on their own. The module-state test reads the variables'
# debug lines, which the sanitized tree leaves out (it keeps line tables
# only): it runs in the release build.
release_only='^(WorldFileBytes|SaveFlow|WorldCardFlow|WorldsFlow|JournalOnFile|JournalNewWorld|Endings/JournalRecovery|SeededWorld/[0-9]+|ModuleState)$'
nice ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e -E "$release_only" ||
    fail "sanitized unit tests failed"
mark "sanitized unit tests passed"
# What passed sanitized (the same code, as optimised, and checked more
# closely) is not run again: the release tree runs the rest.
sanitized_ran="$(ctest --test-dir build-asan -N -LE e2e -E "$release_only" |
    sed -n 's/^ *Test *#[0-9]*: //p' | sed 's/[].*+?^$(){}|\\[]/\\&/g' | paste -sd'|')"

nice cmake --build build -j"$jobs" || fail "the release build failed"
mark "release build done"
nice ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e ${sanitized_ran:+-E "^($sanitized_ran)\$"} ||
    fail "release unit tests failed"
mark "release unit tests passed"
QUARROW_TEST_APT_INSTALL=1 ctest --test-dir build --output-on-failure -R '^e2e_install$' ||
    fail "the packaging test failed"
mark "packaging test passed"

status=0
wait "$fuzz_pid" || { echo "the fuzzers (world file, journal) failed" >&2; status=1; }
echo "--- fuzzers: world file, journal ---"
cat "$fuzz_log"
wait "$e2e_pid" || status=$?
echo "--- end-to-end tests (release game) ---"
cat "$e2e_log"
wait "$soak_pid" || status=$?
echo "--- soak (sanitized game) ---"
cat "$soak_log"
rm -f "$e2e_log" "$soak_log" "$fuzz_log"
mark "all done"
exit "$status"
