# Sourced, not run: the sanitizers' options for every run of a sanitized
# build (the unit tests, the soak, the end-to-end tests). The first report
# ends the program that made it and fails its test; leaks are looked for
# whenever a program ends, with those inside system libraries left out by
# name (tests/lsan.supp). Options already in the environment are kept, for
# a run looked at by hand.
QUARROW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$QUARROW_ROOT/tests/lsan.supp:print_suppressions=0}"
