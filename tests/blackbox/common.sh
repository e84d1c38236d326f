# What every script of this folder shares: a display of its own with a window manager, a private
# home and program folder, and the helpers that wait for windows and press keys. Sourced after the
# script has set "program", "data" and, beyond the display's tools and sqlite3, the "tools" it
# needs; skips the script (77) when one is missing, else re-runs it under xvfb-run.
# shellcheck disable=SC2086 # the list of tools splits on purpose
for tool in xvfb-run openbox xdotool sqlite3 ${tools:-}; do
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
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # A copy beyond the stand-ins means they were named wrong, and a nearly full disk would stop
  # the run (make_cards).
  if [ "$status" -eq 0 ] && [ -n "$(find "${backups:-}" -name '*.crf' -size +0 2>/dev/null)" ]; then
    echo "FAIL: the program took a backup although the day's was there: $(ls "$backups")"
    status=1
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" MIRVANO_HOME="$work/program" QT_QPA_PLATFORM=xcb
export XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work/runtime"
# xdotool types "ä" only in a UTF-8 locale, and a bare system (env -i, a container) has none set;
# C.UTF-8 is on every Debian.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
backups="$XDG_DATA_HOME/Mirvano/varmuuskopiot"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$MIRVANO_HOME"
cp "$data/kort.dat" "$data/mallit.mdb" "$MIRVANO_HOME/"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_LOGGING_RULES

fail() {
  echo "FAIL: $*"
  import -window root "$work/../mirvano-blackbox-$(basename "$0" .sh)-failure.png" 2>/dev/null || true
  exit 1
}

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


# Starts the program with the given arguments; program_pid names it.
start_program() {
  "$program" "$@" >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

# The program has ended (within 10 s).
ends() {
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || return 0
    sleep 0.2
  done
  return 1
}

# A card file of the given titles, made from the built empty one, whose backup of the day is
# taken already.
make_cards() {
  local file="$1"
  shift
  cp "$data/kort.dat" "$file"
  chmod u+w "$file"
  for title in "$@"; do
    sqlite3 "$file" "INSERT INTO tietoa (Sana) VALUES ('{\\rtf1\\ansi $title}');"
  done
  backed_up_today "$file"
}

# Empty stand-ins for the card file's backups of today and tomorrow (a run across midnight), named
# as the program names them: its name, a mark of its path and the day. The program then takes no
# copy at start; on a nearly full disk it would say in a message box that it skipped the copy, and
# the box would take the keys meant for the main window.
backed_up_today() {
  local path mark day
  path="$(realpath -s "$1")"
  mark="$(printf '%s' "$path" | sha1sum | cut -c1-8)"
  mkdir -p "$backups"
  chmod 700 "$XDG_DATA_HOME/Mirvano" "$backups"
  for day in today tomorrow; do
    : >"$backups/$(basename "$path" .crf)-$mark-$(date -d "$day" +%F).crf"
  done
}

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
