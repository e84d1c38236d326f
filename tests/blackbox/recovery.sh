#!/usr/bin/env bash
# An edit survives a killed program: edits a card, waits until the program has written its
# recovery, kills it with SIGKILL, starts it again and answers the offer. Yes brings the edit back
# in edit mode and "Tallenna" stores it; No leaves the card file byte for byte as it was.
# Usage: recovery.sh PROGRAM DATA_FOLDER. Needs Xvfb, openbox, xdotool and sqlite3.
set -euo pipefail
program="$1"
data="$2"

# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"
recovery="$XDG_STATE_HOME/Mirvano"

cards="$work/kortit.crf"
make_cards "$cards" Eka Toka Kolmas
titles() { "$program" --list "$cards" | tr '\n' ' '; }
recovery_written() {
  for _ in $(seq 100); do
    compgen -G "$recovery/*.muokkaus" >/dev/null && return 0
    sleep 0.2
  done
  return 1
}

# Starts the program on the card file, types into the first card's title and kills the program
# once the edit is in its recovery file.
edit_and_kill() {
  start_program "$cards"
  local main
  main="$(appears '.*kortit\.crf - Mirvano')" || fail "the main window did not appear"
  xdotool windowactivate --sync "$main"
  sleep 0.5
  xdotool mousemove --window "$main" 200 "${MIRVANO_TITLE_Y:-78}" click 1
  sleep 0.3
  key End
  xdotool type --delay 80 "$1"
  recovery_written || fail "no recovery file was written after the edit"
  kill -KILL "$program_pid"
  ends || fail "the program did not die"
}

echo "an edit killed with SIGKILL is offered back; Yes shows it in edit mode"
before="$(titles)"
edit_and_kill " korjattu"
[ "$(titles)" = "$before" ] || fail "the edit reached the card file before Tallenna: $(titles)"
start_program "$cards"
offer="$(appears 'Tallentamaton kortti')" || fail "the restart did not offer the unsaved card"
focus "$offer"
key Return
vanishes 'Tallentamaton kortti' || fail "Enter did not answer the offer"
[ "$(titles)" = "$before" ] || fail "restoring stored the card before Tallenna: $(titles)"
import -window root "$work/../mirvano-blackbox-recovery-restored.png" 2>/dev/null || true
echo "Tallenna stores the recovered texts"
key alt+t
case "$(titles)" in
  "Eka korjattu Toka Kolmas ") ;;
  *) fail "Tallenna did not store the recovered title: $(titles)" ;;
esac
key ctrl+q
ends || fail "the program did not end on Ctrl+Q"
compgen -G "$recovery/*.muokkaus" >/dev/null && fail "a clean end left a recovery file"

echo "No leaves the card file byte for byte as it was"
edit_and_kill " hylätty"
sum="$(md5sum <"$cards")"
start_program "$cards"
offer="$(appears 'Tallentamaton kortti')" || fail "the restart did not offer the unsaved card"
focus "$offer"
key Escape
vanishes 'Tallentamaton kortti' || fail "Escape did not answer No"
key ctrl+q
ends || fail "the program did not end on Ctrl+Q"
[ "$(md5sum <"$cards")" = "$sum" ] || fail "No changed the card file"
compgen -G "$recovery/*.muokkaus" >/dev/null && fail "No left the recovery file"
start_program "$cards"
main="$(appears '.*kortit\.crf - Mirvano')" || fail "the main window did not appear"
sleep 1
xdotool search --onlyvisible --name '^Tallentamaton kortti$' >/dev/null 2>&1 && fail "a recovery answered No was offered again"
key ctrl+q
ends || fail "the program did not end on Ctrl+Q"
echo "PASS"
