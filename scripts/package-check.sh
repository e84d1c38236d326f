#!/usr/bin/env bash
# Installs the Debian package made by scripts/package.sh with apt-get, asks the installed program
# its version, then starts the sample card file the way a desktop does, with the Exec line of the
# installed desktop entry, on a display of its own until the main window shows; its picture is left
# in FOLDER/package.png (FOLDER defaults to the current folder). Run as root, on a machine or
# chroot where installing the package does no harm:
#   scripts/package-check.sh [FOLDER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$PWD}"
deb="$(ls "$here"/build-package/mirvano_*_amd64.deb)"
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb"
mirvano --version
entry=/usr/share/applications/mirvano.desktop
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
# The sample is opened from a copy of the user's own, as a file manager would open a file there.
sample="$(mktemp -d)/esimerkki.crf"
cp /usr/share/mirvano/esimerkki.crf "$sample"
command="${exec_line//%f/$sample}"
echo "desktop entry starts: $command"
bash "$here/scripts/shows-window.sh" Mirvano 120 "$out/package.png" "$out/package.log" bash -c "$command"
