#!/usr/bin/env bash
# Builds the test build (AddressSanitizer and UBSan; CMake preset "test") and runs every test
# and each benchmark's short pass, without the formatting and clang-tidy steps of test.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset test
cmake --build --preset test -j "$(nproc)"
exec ctest --preset test -j "$(nproc)"
