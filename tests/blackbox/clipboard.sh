#!/usr/bin/env bash
# Copies a card's title by keyboard and has LibreOffice read what the X clipboard offers; pastes rich
# text that LibreOffice wrote, from the X clipboard another program holds, into a card by keyboard,
# and reads from the card file that its bold, colour and sizes arrived.
# Usage: clipboard.sh PROGRAM DATA_FOLDER. Needs Xvfb, openbox, xdotool, sqlite3, xclip, soffice.
set -euo pipefail
program="$1"
data="$2"
tools="xclip soffice"

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

# office_convert FILE FORMAT [INFILTER]: LibreOffice converts FILE into $work/out.
office_convert() {
  local filter=()
  [ -n "${3:-}" ] && filter=("--infilter=$3")
  soffice "-env:UserInstallation=file://$work/office" --headless "${filter[@]}" \
    --convert-to "$2" --outdir "$work/out" "$1" >"$work/office.log" 2>&1 ||
    fail "LibreOffice did not convert: $(cat "$work/office.log")"
}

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

echo "Ctrl+C in the title offers rich text, HTML and plain text"
xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
sleep 0.3
key ctrl+Home
key ctrl+shift+End
key ctrl+c
targets="$(xclip -selection clipboard -o -t TARGETS)"
for target in text/rtf text/html text/plain; do
  grep -qx "$target" <<<"$targets" || fail "the copy offers no $target: $targets"
done
[ "$(xclip -selection clipboard -o -t text/plain)" = Eka ] || fail "the copy's plain text is not the title"

# The card keeps the box's font under an old name; LibreOffice must get the family the box shows.
shown="$(fc-match -f '%{family[0]}' sans-serif)"
for form in rtf html; do
  echo "LibreOffice reads the copy's $form in the box's family and size"
  xclip -selection clipboard -o -t "text/$form" >"$work/leike.$form"
  filter=""
  [ "$form" = html ] && filter="HTML (StarWriter)"
  office_convert "$work/leike.$form" fodt "$filter"
  grep -q 'MS Sans Serif' "$work/out/leike.fodt" && fail "LibreOffice got the font as MS Sans Serif ($form)"
  grep -q "style:font-name=\"$shown\"" "$work/out/leike.fodt" || fail "LibreOffice did not get $shown ($form)"
  grep -q 'fo:font-size="8.5pt"' "$work/out/leike.fodt" || fail "LibreOffice did not get 8.5 pt ($form)"
done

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

# Writer's own size, 12 pt, it states only in its style sheet; HTML gives 20 pt two ways at once.
printf '<html><body><p>Tavallinen <span style="font-size:20pt">iso</span></p></body></html>' >"$work/koot.html"
office_convert "$work/koot.html" rtf "HTML (StarWriter)"
office_convert "$work/koot.html" "html:HTML (StarWriter)" "HTML (StarWriter)"
for form in rtf html; do
  echo "Ctrl+V of LibreOffice's $form keeps 12 pt and 20 pt"
  xclip -selection clipboard -t "text/$form" -i "$work/out/koot.$form"
  xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
  sleep 0.3
  key ctrl+Home
  key ctrl+shift+End
  key ctrl+v
  key alt+t
  stored="$(sqlite3 "$cards" "SELECT Sana FROM tietoa")"
  grep -q '\\fs24 Tavallinen' <<<"$stored" || fail "the unstyled text did not arrive at 12 pt ($form): $stored"
  grep -q '\\fs40 iso' <<<"$stored" || fail "the 20 pt word did not arrive at 20 pt ($form): $stored"
done

key ctrl+q
ends || fail "the program did not end on Ctrl+Q"
echo "PASS"
