#!/usr/bin/env bash
# A screen reader's view of the program: on a display and an accessibility bus of their own, the
# program starts with its welcome window, and screenreader.py reads it through AT-SPI.
# Arguments: the program, the folder of the built kort.dat and mallit.mdb.
set -euo pipefail
program="$1"
data="$2"
tools="dbus-run-session"
# The system's Python, which the distribution's python3-pyatspi is for, may not be the first one.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import pyatspi' 2>/dev/null; then python="$candidate"; break; fi
done
[ -n "$python" ] || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
# A session bus of its own, on which the accessibility bus starts.
if [ -z "${MIRVANO_SCREENREADER_BUS:-}" ]; then
  export MIRVANO_SCREENREADER_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
# shellcheck source=common.sh
source "$(dirname "$0")/common.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" >"$work/program.log" 2>&1 &
pids+=($!)
appears "Tervetuloa!" >/dev/null || fail "the welcome window does not show"
"$python" "$(dirname "$0")/screenreader.py" || fail "the screen reader reads otherwise"
echo "PASS"
