#!/usr/bin/env bash
# The watches of the real home (realhome.sh, and shieldedhome.sh as root) name what a run writes
# there, and only that: each runs around a command that writes into a home made for this test, or
# into the folders they leave out.
set -euo pipefail
support="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
export MIRVANO_REAL_HOMES="$home" CCACHE_DIR="$home/.cache/ccache"
unset MIRVANO_HOME_SHIELD
failures=0

fresh() {
  rm -rf "$home"
  mkdir -p "$home/.config" "$home/checkout/build" "$CCACHE_DIR"
  echo old >"$home/.profile"
}
byRealHome() {
  bash "$support/realhome.sh" list "$scratch/watch" "$home/checkout" >/dev/null
  bash -c "$1"
  bash "$support/realhome.sh" compare "$scratch/watch"
}
byShield() { bash "$support/shieldedhome.sh" "$home/checkout" -- bash -c "$1"; }

# check WATCH STATUS EXPECTED ACTION: the watch around the action ends with STATUS and, unless
# EXPECTED is empty, names it in a line of its own.
check() {
  local watch="$1" status="$2" expected="$3" action="$4" out got=0
  fresh
  # shellcheck disable=SC2086 # a watch may come with a wrapper before it
  out="$($watch "$action" 2>&1)" || got=$?
  if [ "$got" != "$status" ] || { [ -n "$expected" ] && ! grep -qxF -- "$expected" <<<"$out"; }; then
    echo "FAIL: $watch '$action': status $got (wanted $status), wanted the line '$expected' in:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

both() {
  local watch="$1"
  check "$watch" 0 "" "cat '$home/.profile' >/dev/null"
  check "$watch" 1 "  appeared: $home/.config/uusi" "echo x >'$home/.config/uusi'"
  check "$watch" 1 "  appeared: $home/nimi jossa väli" "touch '$home/nimi jossa väli'"
  check "$watch" 1 "  went away: $home/.profile" "rm '$home/.profile'"
  check "$watch" 0 "" "echo x >'$home/checkout/build/LastTest.log'"
  check "$watch" 0 "" "echo x >'$CCACHE_DIR/tulos'"
}
both byRealHome
check byRealHome 1 "  changed: $home/.profile" "echo new >>'$home/.profile'"
check byRealHome 1 "  changed: $home/.config" "touch '$home/.config/hetki' && rm '$home/.config/hetki'"

# Without a compiler cache (none installed, as on a fresh system) the watch works the same.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/ccache"
chmod +x "$scratch/bin/ccache"
noCache() { CCACHE_DIR="" PATH="$scratch/bin:$PATH" "$@"; }
check "noCache byRealHome" 0 "" "true"
check "noCache byRealHome" 1 "  appeared: $home/uusi" "echo x >'$home/uusi'"

if [ "$(id -u)" -eq 0 ] && unshare --mount --propagation private true 2>/dev/null; then
  both byShield
  check byShield 1 "  changed: $home/.profile" "echo new >>'$home/.profile'"
  check byShield 1 "  changed: $home/.config/" "touch '$home/.config/hetki' && rm '$home/.config/hetki'"
  # The command's own status comes back when it wrote nothing.
  check byShield 3 "" "exit 3"
  # What the command wrote stays out of the real home, but for the kept folders.
  fresh
  byShield "echo new >>'$home/.profile'; echo x >'$home/uusi'; echo y >'$home/checkout/build/tulos'" >/dev/null || true
  if [ "$(cat "$home/.profile")" != old ] || [ -e "$home/uusi" ] || [ ! -s "$home/checkout/build/tulos" ]; then
    echo "FAIL: the shield let a write through, or kept one from the checkout"
    failures=$((failures + 1))
  fi
else
  echo "not root: shieldedhome.sh left unchecked"
fi
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
