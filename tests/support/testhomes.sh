#!/usr/bin/env bash
# Makes afresh the home CTest gives each test (cmake/MirvanoTest.cmake, mirvano_isolate_test):
# ROOT/<test>/ with the home, the XDG base folders and the program folder, for every test named in
# LIST (one a line), so that no run starts with what another left.
# Usage: testhomes.sh ROOT LIST
set -euo pipefail
root="${1:?usage: testhomes.sh ROOT LIST}"
list="${2:?usage: testhomes.sh ROOT LIST}"
[ -s "$list" ] || { echo "testhomes: no list of tests in $list (configure again)" >&2; exit 1; }
rm -rf "$root"
while IFS= read -r test; do
  [ -n "$test" ] || continue
  mkdir -p "$root/$test"/{home,config,data,state,cache,runtime,program}
  # The runtime folder is the user's alone, or Qt refuses it.
  chmod 700 "$root/$test/runtime"
done <"$list"
echo "testhomes: $(find "$root" -mindepth 1 -maxdepth 1 | wc -l) homes in $root"
