#!/usr/bin/env bash
# Installs what is missing, checks the formatting, configures the test build (AddressSanitizer
# and UndefinedBehaviorSanitizer, CMake preset "test"), runs clang-tidy over its sources with its
# flags, builds it, and runs every test and one short pass of each benchmark, failing when they wrote
# into the user's home. Every configuration compiled here is also run. Cheap steps first, so that
# they fail fast.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

step() {
  local name="$1"
  shift
  echo "== $name"
  local start=$SECONDS
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

step "install-deps" bash scripts/install-deps.sh
step "clang-format" bash scripts/format-check.sh
step "configure" cmake --preset test
step "clang-tidy" bash scripts/tidy.sh "$here/build-test"
step "build" cmake --build --preset test -j "$(nproc)"
echo "== tests (the steps before took $SECONDS s)"
# Last, so that ctest's summary and the word on the real home close the output. The shield keeps
# the tests' writes from the user's home and names any (tests/support/shieldedhome.sh); the
# checkout and its build tree stay writable.
exec bash tests/support/shieldedhome.sh "$here" -- ctest --preset test -j "$(nproc)"
