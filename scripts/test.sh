#!/usr/bin/env bash
# Installs what is missing, checks the formatting and configures two builds: the test build
# (AddressSanitizer and UndefinedBehaviorSanitizer, CMake preset "test") and the optimised one users
# run (preset "release"). clang-tidy checks the test build's sources with its flags beside the rest,
# at the lowest priority, so that the builds and tests go first and it takes the processor time they
# leave. The release build runs the black-box tests and one short pass of each benchmark; the test
# build then runs every test and one short pass of each benchmark. Each test run fails when it wrote
# into the user's home. Cheap steps first, so that they fail fast; each step's time is printed, and
# all of them again at the end.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
jobs="$(nproc)"

# shellcheck source=scripts/steps.sh
source "$here/scripts/steps.sh"

# A test run with the user's homes shielded from its writes, which it names
# (tests/support/shieldedhome.sh); the checkout and its build trees stay writable.
shielded() { bash tests/support/shieldedhome.sh "$here" -- "$@"; }

step "install-deps" bash scripts/install-deps.sh
step "clang-format" bash scripts/format-check.sh
step "configure (test)" cmake --preset test
step "configure (release)" cmake --preset release

# clang-tidy beside the rest, in a process group of its own (job control on while it starts) so
# that a failing step stops it too. Not in a session of its own: the scheduler shares the processor
# evenly between sessions, whatever their niceness.
tidyLog="$here/build-test/clang-tidy.log"
tidyStarted=$SECONDS
set -m
nice -n 19 bash scripts/tidy.sh "$here/build-test" </dev/null >"$tidyLog" 2>&1 &
tidy=$!
set +m
trap 'kill -- -"$tidy" 2>/dev/null || true' EXIT
echo "== clang-tidy: beside the builds and tests, its findings at the end"

step "build (test)" cmake --build --preset test -j "$jobs"
step "build (release)" cmake --build --preset release -j "$jobs"
step "tests (release: black-box, benchmarks' short passes)" \
  shielded ctest --preset release -j "$jobs"
# The whole suite's summary closes the output, but for clang-tidy's word and the times.
tests=0
step "tests (test: every test, benchmarks' short passes)" shielded ctest --preset test -j "$jobs" || tests=$?

echo "== clang-tidy"
tidyStatus=0
wait "$tidy" || tidyStatus=$?
trap - EXIT
cat "$tidyLog"
step_times+=("clang-tidy (beside, until done): $((SECONDS - tidyStarted)) s")
print_step_times
[ "$tests" -eq 0 ] || exit "$tests"
exit "$tidyStatus"
