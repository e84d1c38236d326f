#!/usr/bin/env bash
# Installs what is missing, builds Mirvano and runs it on the sample card file
# (or on the card file given as the first argument).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVANO_BUILD_TESTS=OFF -DMIRVANO_BUILD_BENCH=OFF
cmake --build "$build" --target mirvano
data="${XDG_DATA_HOME:-$HOME/.local/share}/Mirvano"
mkdir -p "$data"
sample="$data/esimerkki.crf"
[ -f "$sample" ] || cp "$build/data/esimerkki.crf" "$sample"
exec "$build/src/app/mirvano" "${1:-$sample}"
