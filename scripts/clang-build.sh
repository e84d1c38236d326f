#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, with clang: its warnings are errors too.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build-clang"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DMIRVANO_SANITIZE=OFF -DMIRVANO_BUILD_TESTS=ON -DMIRVANO_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
