#!/usr/bin/env bash
# Drives the real program by keyboard alone on an X display with a window manager, as a user
# would, and reads what it did from the card file. Usage: keyboard.sh PROGRAM DATA_FOLDER
# (the folder with the built kort.dat and mallit.mdb).
# Needs Xvfb (xvfb-run), openbox, xdotool and sqlite3.
set -euo pipefail
program="$1"
data="$2"

for tool in xvfb-run openbox xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# Runs the rest on a display of its own.
if [ -z "${MIRVANO_BLACKBOX_DISPLAY:-}" ]; then
  export MIRVANO_BLACKBOX_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" MIRVANO_HOME="$work/program" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$MIRVANO_HOME"
cp "$data/kort.dat" "$data/mallit.mdb" "$MIRVANO_HOME/"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_LOGGING_RULES

fail() {
  echo "FAIL: $*"
  import -window root "$work/../mirvano-blackbox-failure.png" 2>/dev/null || true
  exit 1
}

cards="$work/kortit.crf"
cp "$data/kort.dat" "$cards"
chmod u+w "$cards"
sqlite3 "$cards" "INSERT INTO tietoa (Sana) VALUES ('{\\rtf1\\ansi Eka}'), ('{\\rtf1\\ansi Toka}'), ('{\\rtf1\\ansi Kolmas}');"
titles() { "$program" --list "$cards" | tr '\n' ' '; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$program" "$cards" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# A window of the program titled as given appears (within 20 s) / is gone.
appears() {
  for _ in $(seq 100); do
    local found
    found="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)"
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
vanishes() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
# A new window takes the focus from the window manager a moment after it shows.
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || true; sleep 0.3; }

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

echo "Ctrl+Q ends the program without a question"
key ctrl+q
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$program_pid" 2>/dev/null; then
  fail "the program did not end on Ctrl+Q"
fi
echo "PASS"
