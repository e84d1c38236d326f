#!/usr/bin/env bash
# desktopinstall.sh BUILD_DIR: installs BUILD_DIR into a scratch prefix and checks the desktop
# integration there.
set -euo pipefail
build=$1
for tool in desktop-file-validate update-mime-database update-desktop-database xdg-mime mimetype; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# What the program needs and what the desktop reads, each where it belongs.
for file in bin/mirvano share/mirvano/kort.dat share/mirvano/mallit.mdb \
  share/applications/mirvano.desktop share/icons/hicolor/scalable/apps/mirvano.svg \
  share/mime/packages/mirvano.xml; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/mirvano" ] || fail "bin/mirvano cannot run"
"$prefix/bin/mirvano" --version | grep -q '^mirvano ' || fail "the installed program does not answer --version"

desktop-file-validate "$prefix/share/applications/mirvano.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=mirvano %f' "$prefix/share/applications/mirvano.desktop" || fail "Exec does not take a file"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/mirvano.svg" || fail "the icon is not SVG"

# The desktop's databases as a distribution's install step builds them, read from the prefix alone.
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
export XDG_DATA_HOME=$scratch/home-data XDG_CONFIG_HOME=$scratch/home-config
export XDG_DATA_DIRS=$prefix/share:/usr/share
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID || true

type=application/x-mirvano-card-file
printf 'SQLite format 3\0' >"$scratch/Muistiinpanot.crf"
found=$(xdg-mime query filetype "$scratch/Muistiinpanot.crf")
[ "$found" = "$type" ] || fail "a .crf file reads as '$found', not $type"
# Another SQLite file stays what it was: the type is by name, a kind of SQLite database.
printf 'SQLite format 3\0' >"$scratch/muu.db"
other=$(xdg-mime query filetype "$scratch/muu.db")
[ "$other" != "$type" ] || fail "every SQLite file reads as a card file"
grep -q 'sub-class-of type="application/vnd.sqlite3"' "$prefix/share/mime/packages/mirvano.xml" ||
  fail "the card-file type is not a kind of SQLite database"
grep -q "$type" "$prefix/share/mime/subclasses" || fail "the MIME database has no sub-class entry"
default=$(xdg-mime query default "$type")
[ "$default" = "mirvano.desktop" ] || fail "a card file opens with '$default', not mirvano.desktop"
echo "ok"
