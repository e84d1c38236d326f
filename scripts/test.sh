#!/usr/bin/env bash
# Installs what is missing, checks the formatting, runs clang-tidy, builds everything with
# clang, then builds Mirvano with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test. Cheap steps first, so that they fail fast.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

step() {
  local name="$1"
  shift
  echo "== $name"
  local start=$SECONDS
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

step "install-deps" bash "$here/scripts/install-deps.sh"
step "clang-format" bash "$here/scripts/format-check.sh"
step "clang-tidy" bash "$here/scripts/tidy.sh"
step "clang build" bash "$here/scripts/clang-build.sh"
echo "== sanitizer build and tests (the steps before took $SECONDS s)"
# Last, so that ctest's summary closes the output.
exec bash "$here/scripts/sanitizer-test.sh"
