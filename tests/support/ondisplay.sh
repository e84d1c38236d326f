#!/usr/bin/env bash
# Runs a command on an X display of its own with a window manager (openbox), as on a user's
# desktop: a window manager maps a program's windows only when the program answers it.
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail
for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${MIRVANO_ON_DISPLAY:-}" ]; then
  export MIRVANO_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
# The window manager keeps its log and session in a home of its own, not the user's: the command
# isolates itself only once it runs.
wmHome="$(mktemp -d)"
HOME="$wmHome" XDG_CACHE_HOME="$wmHome/cache" XDG_CONFIG_HOME="$wmHome/config" openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$wmHome"' EXIT
# The window manager has taken the display once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
