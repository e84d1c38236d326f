#!/usr/bin/env bash
# Runs a command with a CUPS scheduler of its own: a queue "Mirvano-testi" that writes each job's
# data to a file job-N in $MIRVANO_PRINT_OUTPUT, made the default through CUPS_SERVER and PRINTER, so a
# test prints on a real queue without touching the machine's printers. As root, and where cups-pdf
# is installed, a second queue "Mirvano-pdf" prints through cups-pdf's own driver and filters (named
# in $MIRVANO_PDF_QUEUE); cups-pdf writes where its configuration says, which is made a folder of
# the run's own. The scheduler stops with the command. Exits 77 (skipped) when CUPS is not installed.
set -euo pipefail
for tool in /usr/sbin/cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# cups-pdf must be started as root (it then drops to the job's user), which only a scheduler run by
# root does. It takes its settings from the system's cups-pdf.conf alone, which sends the files into
# the user's home; so the scheduler and the command run in a mount namespace of their own, in which a
# copy of that file sends them into this run's folder. Without a namespace there is no cups-pdf queue.
pdfBackend=/usr/lib/cups/backend/cups-pdf
pdfDriver=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
pdfConfig=/etc/cups/cups-pdf.conf
pdfQueue=""
if [ "$(id -u)" -eq 0 ] && [ -x "$pdfBackend" ] && [ -f "$pdfDriver" ] && [ -f "$pdfConfig" ]; then
  pdfQueue=Mirvano-pdf
  if [ -z "${MIRVANO_CUPS_NAMESPACE:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
    export MIRVANO_CUPS_NAMESPACE=1
    exec unshare --mount --propagation private bash "$0" "$@"
  fi
fi
root="$(mktemp -d /tmp/mirvano-cups.XXXXXX)"
mkdir -p "$root"/{etc,spool,cache,state,tmp,log,out,bin/backend}
# The scheduler's programs are the system's, but for a backend of our own that writes each job's
# data to a file named after the job.
for part in /usr/lib/cups/*; do
  [ "$(basename "$part")" = backend ] || ln -s "$part" "$root/bin/"
done
cat >"$root/bin/backend/mirvanotest" <<'BACKEND'
#!/bin/sh
# Without arguments a backend names the devices it offers.
[ $# -eq 0 ] && { echo 'direct mirvanotest "Mirvano" "Mirvano test queue"'; exit 0; }
out="${DEVICE_URI#mirvanotest:}"
umask 022
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$out/job-$1.part" && mv "$out/job-$1.part" "$out/job-$1"
BACKEND
chmod 755 "$root/bin/backend/mirvanotest"
if [ -n "$pdfQueue" ]; then
  mkdir -m 700 "$root/pdf"
  sed "/^[[:space:]]*Out[[:space:]]/d" "$pdfConfig" >"$root/cups-pdf.conf"
  echo "Out $root/pdf" >>"$root/cups-pdf.conf"
  if [ -n "${MIRVANO_CUPS_NAMESPACE:-}" ] && mount --bind "$root/cups-pdf.conf" "$pdfConfig"; then
    ln -s "$pdfBackend" "$root/bin/backend/cups-pdf"
  else
    echo "withcups: no mount namespace of our own, so no cups-pdf queue (it would write into the home)"
    pdfQueue=""
  fi
fi
# The backend runs as the scheduler's user; it writes where anyone may.
chmod 755 "$root"
chmod 1777 "$root/out" "$root/tmp"
cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultPolicy default
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
ServerBin $root/bin
Sandboxing Relaxed
CONF
/usr/sbin/cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
scheduler=$!
trap 'kill "$scheduler" 2>/dev/null || true; wait "$scheduler" 2>/dev/null || true; rm -rf "$root"' EXIT
export CUPS_SERVER="$root/cups.sock"
for _ in $(seq 100); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.1
done
lpadmin -p Mirvano-testi -v "mirvanotest:$root/out" -E
lpadmin -d Mirvano-testi
if [ -n "$pdfQueue" ]; then
  lpadmin -p "$pdfQueue" -v cups-pdf:/ -P "$pdfDriver" -E
  export MIRVANO_PDF_QUEUE="$pdfQueue"
fi
export PRINTER=Mirvano-testi
export MIRVANO_PRINT_OUTPUT="$root/out"
"$@"
