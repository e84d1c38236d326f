#!/usr/bin/env bash
# Runs a command that gives itself a home of its own, and fails when it changed anything in the home,
# XDG base folders or program folder it was started with: so the command's own isolation is checked,
# not only the one CTest adds around it.
# Usage: untouchedhome.sh COMMAND [ARGS...]
set -euo pipefail
export LC_ALL=C

given() {
  for folder in "${HOME:-}" "${XDG_CONFIG_HOME:-}" "${XDG_DATA_HOME:-}" "${XDG_STATE_HOME:-}" \
    "${XDG_CACHE_HOME:-}" "${XDG_RUNTIME_DIR:-}" "${MIRVANO_HOME:-}"; do
    if [ -n "$folder" ] && [ -d "$folder" ]; then find "$folder" -printf '%y %s %T@ %p\n'; fi
  done | sort
}

before="$(given)"
status=0
"$@" || status=$?
after="$(given)"
if [ "$before" != "$after" ]; then
  echo "FAIL: $1 wrote into the folders it was given instead of a home of its own:"
  diff <(echo "$before") <(echo "$after") | grep '^[<>]' || true
  exit 1
fi
exit "$status"
