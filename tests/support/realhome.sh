#!/usr/bin/env bash
# Watches the real home around a test run. "list WATCH [SKIP...]" lists every file and folder under
# the user's home with its kind, inode, size and change times into the folder WATCH; "compare WATCH"
# lists them again and fails naming each entry that appeared, changed or went away in between.
# Folders are listed too, so a file made and removed again still shows in its folder's times.
# The homes are those of user_homes (homefolders.sh). Left out: the SKIP folders (the checkout and
# the build tree when they lie in the home) and the compiler cache, which builds beside the tests
# write; and other file systems mounted inside the home, where a network or FUSE mount could hang
# the walk. Other programs that write in the home during the run are named too: scripts/test.sh
# runs the tests under shieldedhome.sh, which tells the run's own writes from theirs.
# Usage: realhome.sh list WATCH [SKIP...] | realhome.sh compare WATCH
set -euo pipefail
# One order for sort and comm, whatever the caller's locale.
export LC_ALL=C
usage="usage: realhome.sh list WATCH [SKIP...] | realhome.sh compare WATCH"
mode="${1:?$usage}"
watch="${2:?$usage}"
shift 2
# shellcheck source=homefolders.sh
source "$(dirname "${BASH_SOURCE[0]}")/homefolders.sh"
# Under shieldedhome.sh the home seen here also shows other programs' writes, and the shield
# itself tells the run's own.
if [ -n "${MIRVANO_HOME_SHIELD:-}" ]; then
  echo "realhome: the run's shield (shieldedhome.sh) checks the home"
  exit 0
fi

# Every entry under the homes but the skipped folders as "kind inode size mtime ctime path",
# NUL-separated so that any name passes.
listing() {
  local prune=()
  while IFS= read -r -d '' skip; do
    prune+=(-path "$skip" -prune -o)
  done <"$watch/skipped"
  while IFS= read -r home; do
    # An entry that goes away during the walk, or a folder the user cannot read, is no write of ours.
    find "$home" -xdev "${prune[@]}" -printf '%y %i %s %T@ %C@ %p\0' 2>/dev/null || true
  done < <(user_homes) | sort -z
}

case "$mode" in
  list)
    rm -rf "$watch"
    mkdir -p "$watch"
    {
      for skip in "$@"; do printf '%s\0' "$(realpath -m "$skip")"; done
      build_caches
    } >"$watch/skipped"
    listing >"$watch/before"
    echo "realhome: $(tr -cd '\0' <"$watch/before" | wc -c) entries under $(user_homes | tr '\n' ' ')"
    ;;
  compare)
    [ -f "$watch/before" ] || { echo "realhome: no listing in $watch: run 'list' first" >&2; exit 1; }
    listing >"$watch/after"
    # The paths of the entries that differ, on either side; the fields before a path hold no space.
    paths() { sed -z 's/^[^ ]* [^ ]* [^ ]* [^ ]* [^ ]* //' | sort -z -u; }
    comm -z -23 "$watch/before" "$watch/after" | paths >"$watch/was"
    comm -z -13 "$watch/before" "$watch/after" | paths >"$watch/is"
    report() { comm -z "$2" "$watch/was" "$watch/is" | tr '\0' '\n' | sed "s|^|  $1: |"; }
    found="$(report changed -12; report appeared -13; report "went away" -23)"
    if [ -n "$found" ]; then
      echo "FAIL: the test run wrote under the real home (listings kept in $watch):"
      echo "$found"
      exit 1
    fi
    rm -rf "$watch"
    echo "realhome: the real home is as it was"
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
