#!/usr/bin/env bash
# Pastes rich text that LibreOffice wrote, from the X clipboard another program holds, into a card
# by keyboard, and reads from the card file that its bold and colour arrived.
# Usage: clipboard.sh PROGRAM DATA_FOLDER. Needs Xvfb, openbox, xdotool, sqlite3, xclip, soffice.
set -euo pipefail
program="$1"
data="$2"
tools="xclip soffice"

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

echo "LibreOffice writes a bold and a red word as rich text"
printf '<html><body><p><b>Lihava</b> ja <span style="color:#ff0000">punainen</span></p></body></html>' \
  >"$work/lahde.html"
soffice "-env:UserInstallation=file://$work/office" --headless --infilter="HTML (StarWriter)" \
  --convert-to rtf --outdir "$work" "$work/lahde.html" >"$work/office.log" 2>&1 ||
  fail "LibreOffice did not convert: $(cat "$work/office.log")"
grep -q '\\b' "$work/lahde.rtf" || fail "LibreOffice wrote no bold"

cards="$work/kortit.crf"
make_cards "$cards" Eka
start_program "$cards"
main="$(appears '.*kortit\.crf - Mirvano')" || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
sleep 0.5

echo "Ctrl+V in the title takes the rich text another program offers"
# xclip keeps serving the clipboard from the background until the display ends.
xclip -selection clipboard -t text/rtf -i "$work/lahde.rtf"
xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
sleep 0.3
key ctrl+End
key ctrl+v
key alt+t
stored="$(sqlite3 "$cards" "SELECT Sana FROM tietoa")"
case "$stored" in
  *Lihava*punainen*) ;;
  *) fail "the pasted words were not stored: $stored" ;;
esac
# The card's own writer marks bold with \b and keeps red in its colour table.
grep -q '\\b[^a-z]' <<<"$stored" || fail "the bold did not arrive: $stored"
grep -q '\\red255\\green0\\blue0' <<<"$stored" || fail "the red did not arrive: $stored"

key ctrl+q
ends || fail "the program did not end on Ctrl+Q"
echo "PASS"
