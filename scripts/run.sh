#!/usr/bin/env bash
# Installs what is missing, builds Mirvano and runs it on the sample card file
# (or on the card file given as the first argument).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="$here/build"
(cd "$here" && cmake --preset run && cmake --build --preset run)
data="${XDG_DATA_HOME:-$HOME/.local/share}/Mirvano"
mkdir -p "$data"
sample="$data/esimerkki.crf"
[ -f "$sample" ] || cp "$build/data/esimerkki.crf" "$sample"
exec "$build/src/app/mirvano" "${1:-$sample}"
