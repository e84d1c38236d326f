#!/usr/bin/env bash
# Runs a command (a whole test run) with the user's homes behind a copy-on-write layer, in a mount
# namespace of its own: what the command and its children write under a home lands in a folder of
# the run's own, and the real home stays as it was. Afterwards it fails naming every entry the
# command wrote or removed there. Other programs writing in the home meanwhile go past the layer,
# so they are not counted. The KEEP folders (the checkout, the build tree) and the compiler cache
# stay the real ones, written through. Needs root for the namespace; without it the command runs
# as it is, and CTest's own watch of the real home (realhome.sh) checks the run.
# Usage: shieldedhome.sh KEEP... -- COMMAND [ARGS...]
set -euo pipefail
support="$(dirname "${BASH_SOURCE[0]}")"
# shellcheck source=homefolders.sh
source "$support/homefolders.sh"
inside=""
if [ "${1:-}" = "--inside" ]; then
  inside="$2"
  shift 2
fi
keeps=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  keeps+=("$(realpath -m "$1")")
  shift
done
[ $# -ge 2 ] || { echo "usage: shieldedhome.sh KEEP... -- COMMAND [ARGS...]" >&2; exit 2; }
shift

if [ -n "$inside" ]; then
  # In the namespace: each home becomes an overlay of itself, and the kept folders in it are the
  # real ones again.
  layer="$inside"
  mapfile -d '' caches < <(build_caches)
  i=0
  while IFS= read -r home; do
    mkdir -p "$layer/$i"/{real,upper,work}
    mount --bind "$home" "$layer/$i/real"
    mount -t overlay overlay -o "lowerdir=$layer/$i/real,upperdir=$layer/$i/upper,workdir=$layer/$i/work" "$home"
    printf '%s' "$home" >"$layer/$i/home"
    for keep in "${keeps[@]}" "${caches[@]}"; do
      if [[ "$keep" == "$home/"* ]] && [ -d "$layer/$i/real/${keep#"$home"/}" ]; then
        mount --bind "$layer/$i/real/${keep#"$home"/}" "$keep"
      fi
    done
    i=$((i + 1))
  done < <(user_homes)
  : >"$layer/shielded"
  # Tells realhome.sh that the shield does its work.
  export MIRVANO_HOME_SHIELD="$layer"
  exec "$@"
fi

if [ "$(id -u)" -ne 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
  echo "shieldedhome: no mount namespace of our own (it needs root); the run is not shielded"
  exec "$@"
fi
layer="$(mktemp -d /tmp/mirvano-home-layer.XXXXXX)"
trap 'rm -rf "$layer"' EXIT
status=0
unshare --mount --propagation private bash "$0" --inside "$layer" "${keeps[@]}" -- "$@" || status=$?
if [ ! -e "$layer/shielded" ]; then
  echo "shieldedhome: the homes could not be layered; the run is not shielded"
  rm -rf "$layer"
  exec "$@"
fi

# What the run left in each layer: a whiteout (a character device 0/0) is an entry it removed. A
# folder the real home has is brought up whenever something in it is written, so it counts only when
# it holds nothing else: what was made in it was removed again.
found=""
for part in "$layer"/*; do
  [ -f "$part/home" ] || continue
  home="$(cat "$part/home")"
  while IFS= read -r -d '' entry; do
    path="$home/${entry#"$part"/upper/}"
    # The namespace is gone: the home seen here is the real one.
    if [ -c "$entry" ] && [ "$(stat -c '%t %T' "$entry")" = "0 0" ]; then
      found+="  went away: $path"$'\n'
    elif [ -d "$entry" ] && [ ! -L "$entry" ]; then
      if [ ! -e "$path" ]; then
        found+="  appeared: $path/"$'\n'
      elif [ -z "$(find "$entry" -mindepth 1 -print -quit)" ]; then
        # Brought up with nothing left in it: an entry was made in it and removed again.
        found+="  changed: $path/"$'\n'
      fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
      found+="  changed: $path"$'\n'
    else
      found+="  appeared: $path"$'\n'
    fi
  done < <(find "$part/upper" -mindepth 1 -print0)
done
if [ -n "$found" ]; then
  echo "FAIL: the test run wrote under the real home (kept from it by the shield):"
  printf '%s' "$found"
  exit 1
fi
echo "shieldedhome: the run wrote nothing under the real home"
exit "$status"
