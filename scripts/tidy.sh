#!/usr/bin/env bash
# Runs clang-tidy (root .clang-tidy, every finding an error) over the sources of the libraries
# named below, with the flags the test build compiles them with (its compile_commands.json):
# configure that build first (cmake --preset test).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-test}"
[ -s "$build/compile_commands.json" ] || { echo "tidy: configure $build first" >&2; exit 1; }

# The libraries whose sources are checked; CMake writes each one's list.
targets=(core gui)
# Sources of those libraries left out, each with its reason.
excluded=()

files=()
for target in "${targets[@]}"; do
  list="$build/source-lists/$target.txt"
  [ -s "$list" ] || { echo "tidy: no source list $list" >&2; exit 1; }
  while IFS= read -r file; do
    # Generated sources (moc) live in the build folder and are not ours to check.
    [[ "$file" == "$here/src/"* ]] || continue
    for skip in "${excluded[@]}"; do
      [ "$file" = "$here/$skip" ] && continue 2
    done
    files+=("$file")
  done <"$list"
done
[ ${#files[@]} -gt 0 ] || { echo "tidy: no files to check" >&2; exit 1; }

echo "clang-tidy: ${#files[@]} files"
# Each file's findings are printed in one piece, so the parallel jobs do not interleave.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" sh -c \
    'out=$(clang-tidy -p "$0" --quiet "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' "$build"
echo "clang-tidy: no findings"
