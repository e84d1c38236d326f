#!/usr/bin/env bash
# Runs the README's commands on a clean clone of this checkout's HEAD inside a fresh Debian 12 made
# with debootstrap, which shares the host's network (and so any CUPS scheduler the host runs on
# localhost:631) but none of its packages: scripts/test.sh; scripts/run.sh on a display of its own
# until the main window shows, whose picture is left in FOLDER/root/run.png; scripts/package.sh,
# which builds the Debian package and prints lintian's findings; and scripts/package-check.sh,
# which installs the package with apt-get, asks the installed program its version and opens the
# sample card file with the desktop entry's Exec line (its picture: FOLDER/root/package.png).
# Each step's time is printed, and all of them again at the end. Run as root:
#   scripts/fresh-debian-check.sh FOLDER [--host-cups]
# FOLDER is made (debootstrap) when it holds no system yet, and reused otherwise. --host-cups
# starts the host's own scheduler with a cups-pdf queue as its default for the run, to show that
# the tests print only on schedulers of their own. The mounts are undone at the end.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: fresh-debian-check.sh FOLDER [--host-cups]}"
hostCups="${2:-}"
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian-check: run as root" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap

# shellcheck source=scripts/steps.sh
source "$here/scripts/steps.sh"

if [ ! -x "$target/bin/bash" ]; then
  step "debootstrap" debootstrap --variant=minbase bookworm "$target" http://deb.debian.org/debian
fi
cat >"$target/etc/apt/sources.list" <<'SOURCES'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
cp /etc/resolv.conf "$target/etc/resolv.conf"

mounted=()
bind() {
  mkdir -p "$target$2"
  mount "${@:3}" "$1" "$target$2"
  mounted=("$target$2" "${mounted[@]}")
}
startedCups=""
finish() {
  for m in "${mounted[@]}"; do umount -l "$m" || true; done
  if [ -n "$startedCups" ]; then
    lpadmin -x Mirvano-host-pdf 2>/dev/null || true
    kill "$startedCups" 2>/dev/null || true
  fi
}
trap finish EXIT
# The new system's root is a private mount point of its own, as in a container, so that mount
# namespaces can be made inside it (the tests shield the home and give cups-pdf its settings so).
bind "$target" "" --bind
mount --make-private "$target"
bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --bind
bind devpts /dev/pts -t devpts
bind tmpfs /dev/shm -t tmpfs

if [ "$hostCups" = "--host-cups" ]; then
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    /usr/sbin/cupsd -f &
    startedCups=$!
    for _ in $(seq 100); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.1
    done
  fi
  lpadmin -p Mirvano-host-pdf -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
  lpadmin -d Mirvano-host-pdf
  lpstat -r -d
fi

rm -rf "$target/root/mirvano"
git clone --quiet "$here" "$target/root/mirvano"
# A command in the clone inside the new system. No locale, as in a bare container: the tests and
# scripts set the one they need themselves.
inside() {
  chroot "$target" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin CI=true \
    bash -c "cd /root/mirvano && $1"
}
# Each step runs whatever became of the one before, so that one run tells about all of them.
failed=()
step "scripts/test.sh" inside 'bash scripts/test.sh' || failed+=("scripts/test.sh")
step "scripts/run.sh" inside 'bash scripts/shows-window.sh Mirvano 900 /root/run.png /root/run.log bash scripts/run.sh' ||
  failed+=("scripts/run.sh")
if step "scripts/package.sh" inside 'bash scripts/package.sh'; then
  step "scripts/package-check.sh" inside 'bash scripts/package-check.sh /root' ||
    failed+=("scripts/package-check.sh")
else
  failed+=("scripts/package.sh")
fi
print_step_times
if [ ${#failed[@]} -gt 0 ]; then
  echo "fresh-debian-check: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fresh-debian-check: every step passed"
