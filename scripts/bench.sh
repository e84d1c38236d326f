#!/usr/bin/env bash
# Builds the benchmarks optimised (CMake preset "bench") and runs each of them in full.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
cmake --preset bench
cmake --build --preset bench -j "$(nproc)"
for b in build-bench/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
