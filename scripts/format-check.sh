#!/usr/bin/env bash
# Fails when any C++ file differs from what clang-format makes of it (root .clang-format).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r clang-format --dry-run -Werror
echo "clang-format: no differences"
