#!/usr/bin/env bash
# Watches the real home around a test run. "list WATCH [SKIP...]" lists every file and folder under
# the user's home with its kind, inode, size and change times into the folder WATCH; "compare WATCH"
# lists them again and fails naming each entry that appeared, changed or went away in between.
# Folders are listed too, so a file made and removed again still shows in its folder's times.
# The home is HOME, and also the one the system gives the user when that differs (system services such as
# a printer driver write there). Left out: the SKIP folders (the checkout and the build tree when they
# lie in the home) and the compiler cache, which builds beside the tests write; and other file systems
# mounted inside the home, where a network or FUSE mount could hang the walk.
# Usage: realhome.sh list WATCH [SKIP...] | realhome.sh compare WATCH
set -euo pipefail
# One order for sort and comm, whatever the caller's locale.
export LC_ALL=C
usage="usage: realhome.sh list WATCH [SKIP...] | realhome.sh compare WATCH"
mode="${1:?$usage}"
watch="${2:?$usage}"
shift 2

# The homes to watch, each once, as real paths.
homes() {
  local system
  system="$(getent passwd "$(id -u)" | cut -d: -f6 || true)"
  for home in "${HOME:-}" "$system"; do
    [ -n "$home" ] && [ -d "$home" ] && realpath "$home"
  done | sort -u
}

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
  done < <(homes) | sort -z
}

case "$mode" in
  list)
    rm -rf "$watch"
    mkdir -p "$watch"
    : >"$watch/skipped"
    cache=""
    if command -v ccache >/dev/null; then cache="$(ccache -k cache_dir 2>/dev/null || true)"; fi
    for skip in "$@" "${CCACHE_DIR:-}" "$cache"; do
      [ -n "$skip" ] && printf '%s\0' "$(realpath -m "$skip")" >>"$watch/skipped"
    done
    listing >"$watch/before"
    echo "realhome: $(tr -cd '\0' <"$watch/before" | wc -c) entries under $(homes | tr '\n' ' ')"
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
