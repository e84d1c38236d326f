#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Mirvano needs.
set -euo pipefail
# libclang-rt-14-dev: clang's sanitizer and libFuzzer runtimes, for the fuzz/ build.
# cups, printer-driver-cups-pdf: a PDF printer for the printing test that needs a running CUPS;
# the printing tests also start a CUPS scheduler of their own. libcups2-dev: asking a queue whether
# it takes jobs (libcups2 itself comes with Qt's printing).
# zlib1g-dev: the zip inside an exported OpenDocument text.
# libreoffice-writer-nogui, xclip: the other end of the clipboard round-trip tests.
# mdbtools-dev: libmdb, the Jet reader; mdbtools: mdb-export, which the Jet tests compare with.
# qt6-svg-dev: the program's pictures are SVG. desktop-file-utils, shared-mime-info, xdg-utils,
# libfile-mimeinfo-perl: the test that checks the installed desktop entry and card-file type.
# at-spi2-core, python3-pyatspi, dbus: the test that reads the program as a screen reader does.
# libvoikko-dev, voikko-fi: Finnish spell checking and word forms (Voikko's C API and its dictionary).
# fonts-dejavu-extra: the italic and oblique faces (fonts-dejavu-core has only upright and bold),
# which the font window's tests choose.
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-translations-l10n qt6-l10n-tools qt6-svg-dev
  libqt6sql6-sqlite libgl-dev libvulkan-dev
  libsqlite3-dev sqlite3 zlib1g-dev mdbtools-dev mdbtools
  poppler-utils xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core fonts-dejavu-extra openbox
  cups printer-driver-cups-pdf libcups2-dev
  libreoffice-writer-nogui xclip
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  at-spi2-core python3-pyatspi dbus
  libvoikko-dev voikko-fi
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
