#!/usr/bin/env bash
# Starts a command on an X display of its own and waits until a window whose name holds NAME shows;
# then leaves a picture of the screen in PNG and ends the command. Fails, with the end of the
# command's output, when the command ends first or no such window shows within SECONDS.
# Usage: shows-window.sh NAME SECONDS PNG LOG COMMAND [ARGS...] (the command's output goes to LOG)
set -euo pipefail
if [ -z "${MIRVANO_SHOWS_WINDOW_DISPLAY:-}" ]; then
  export MIRVANO_SHOWS_WINDOW_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
[ $# -ge 5 ] || { echo "usage: shows-window.sh NAME SECONDS PNG LOG COMMAND [ARGS...]" >&2; exit 2; }
name="$1"
seconds="$2"
png="$3"
log="$4"
shift 4
"$@" >"$log" 2>&1 &
started=$!
trap 'kill "$started" 2>/dev/null || true' EXIT
for _ in $(seq "$seconds"); do
  if xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; then
    # The window draws its contents a moment after it maps.
    sleep 2
    import -window root "$png"
    echo "shows-window: \"$name\" showed ($png)"
    exit 0
  fi
  if ! kill -0 "$started" 2>/dev/null; then
    echo "shows-window: the command ended before \"$name\" showed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  sleep 1
done
echo "shows-window: \"$name\" did not show within $seconds s; the end of $log:" >&2
tail -n 20 "$log" >&2
exit 1
