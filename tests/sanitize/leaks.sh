#!/usr/bin/env bash
# Leaks are judged in the game only: under the options every sanitized run
# gets (scripts/sanitizers.sh), a program that frees what it takes passes,
# and one that leaks from its own code still fails with a report naming
# the leaking function, whatever tests/lsan.supp leaves out. The
# suppressions name system libraries by module, never the game.
#   tests/sanitize/leaks.sh PROBE   (the sanitized build's quarrow_leak_probe)
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
PROBE="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
source "$ROOT/scripts/sanitizers.sh"

# Each line of the suppressions is a comment or `leak:<module file>.so`.
bad="$(grep -vE '^[[:space:]]*(#|$)' "$ROOT/tests/lsan.supp" | grep -vE '^leak:[A-Za-z0-9_+*-][A-Za-z0-9_+.*-]*\.so(\.[0-9]+)*$')"
[ -z "$bad" ] || fail "tests/lsan.supp may name only system libraries by module (leak:NAME.so): $bad"
grep -qi quarrow "$ROOT/tests/lsan.supp" && fail "tests/lsan.supp names the game"

out="$("$PROBE" 2>&1)" || fail "a probe that frees everything failed: $out"
out="$("$PROBE" leak 2>&1)" && fail "a leak of the program's own passed: $out"
grep -q "LeakSanitizer: detected memory leaks" <<<"$out" || fail "no leak report for the program's own leak: $out"
grep -q "ForgottenByTheGame" <<<"$out" || fail "the leak report does not name the leaking function: $out"
echo "leaks: ok"
