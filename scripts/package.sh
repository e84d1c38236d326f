#!/usr/bin/env bash
# Builds the Debian package build-package/mirvano_<version>_amd64.deb from the optimised program
# (CMake preset "package": the run build, installed under /usr) and checks it with lintian, whose
# findings are printed; it fails on any but those scripts/lintian-expected.txt names with a reason.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
# dpkg-dev: dpkg-shlibdeps, which reads the package's dependencies off its shared libraries.
missing=()
for p in dpkg-dev lintian file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
cmake --preset package
cmake --build --preset package
cpack --preset package >/dev/null
deb="$(ls build-package/mirvano_*_amd64.deb)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends
# Each line of the overrides is "tag  reason"; lintian's own override files need a source package.
expected="$(sed -n 's/^\([a-z0-9-]*\) .*/\1/p' scripts/lintian-expected.txt | sort -u)"
# Kept and printed rather than passed through tee /dev/stderr, which would empty a log file that
# stderr goes to.
report="$(lintian --tag-display-limit 0 "$deb" || true)"
echo "lintian:"
printf '%s\n' "$report"
found="$(printf '%s\n' "$report" | awk '{print $3}' | sort -u)"
unexpected="$(comm -23 <(printf '%s\n' "$found" | sed '/^$/d') <(printf '%s\n' "$expected"))"
if [ -n "$unexpected" ]; then
  echo "lintian: unexpected findings: $unexpected" >&2
  exit 1
fi
echo "lintian: nothing but the expected findings"
