#!/usr/bin/env bash
# Installs what is missing, checks the formatting, configures the test build (AddressSanitizer
# and UndefinedBehaviorSanitizer, CMake preset "test"), runs clang-tidy over its sources with its
# flags, builds it, and runs every test and one short pass of each benchmark. Every configuration
# compiled here is also run. Cheap steps first, so that they fail fast.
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
# Last, so that ctest's summary closes the output.
exec ctest --preset test -j "$(nproc)"
