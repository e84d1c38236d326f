#!/usr/bin/env bash
# Drives the real program by keyboard alone on an X display with a window manager, as a user
# would, and reads what it did from the card file. Usage: keyboard.sh PROGRAM DATA_FOLDER
# (the folder with the built kort.dat and mallit.mdb).
# Needs Xvfb (xvfb-run), openbox, xdotool and sqlite3.
set -euo pipefail
program="$1"
data="$2"

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

cards="$work/kortit.crf"
make_cards "$cards" Eka Toka Kolmas
titles() { "$program" --list "$cards" | tr '\n' ' '; }

start_program "$cards"

main="$(appears '.*kortit\.crf - Mirvano')" || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
sleep 0.5
# The title box lies at the top left of the card area, under the menu and tool bars.
xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
sleep 0.3
before="$(titles)"

echo "keys that type nothing leave the card in browse mode"
key Escape
key F1
key Insert
key ctrl+z
# In browse mode "Poista kortti" asks; Enter answers the harmless No.
key alt+p
question="$(appears 'Huom!')" || fail "Alt+P did not ask 'Poistetaanko kortti?': the card left browse mode"
focus "$question"
key Return
vanishes 'Huom!' || fail "Enter did not close the delete question"
[ "$(titles)" = "$before" ] || fail "the card file changed: $(titles)"

echo "Alt+End goes to the last card, typing edits it, Alt+T stores it"
xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
sleep 0.3
key alt+End
key x
key alt+t
case "$(titles)" in
  "Eka Toka "*x*) ;;
  *) fail "the last card was not the one edited: $(titles)" ;;
esac

echo "Alt+Home and Alt+Right go to the second card"
key alt+Home
key alt+Right
xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
sleep 0.3
key y
key alt+t
case "$(titles)" in
  "Eka "*y*" "*x*) ;;
  *) fail "the second card was not the one edited: $(titles)" ;;
esac

echo "Alt+K opens the Kortisto menu; its first item asks for a new card file"
key alt+k
key Return
dialog="$(appears 'Uusi kortisto')" || fail "Alt+K and Enter did not open 'Uusi...'"
focus "$dialog"
key Escape
vanishes 'Uusi kortisto' || fail "Escape did not close the file dialog"

echo "while a card is edited, Alt chords without a command type nothing; AltGr types"
focus "$main"
xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
sleep 0.3
key End
key z
key alt+u
key alt+q
key alt+l
typed=z
# On a Finnish keyboard AltGr+2 types "@".
if command -v setxkbmap >/dev/null && setxkbmap fi 2>/dev/null; then
  xdotool keydown ISO_Level3_Shift key 2 keyup ISO_Level3_Shift
  sleep 0.3
  typed="z@"
fi
key alt+t
case "$(titles)" in
  *"$typed "* | *"$typed") ;;
  *) fail "Alt+U, Alt+Q, Alt+L or AltGr+2 did not leave \"$typed\" in the title: $(titles)" ;;
esac

echo "Ctrl+Q ends the program without a question"
key ctrl+q
ends || fail "the program did not end on Ctrl+Q"
echo "PASS"
