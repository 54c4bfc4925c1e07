#!/usr/bin/env bash
# A private CUPS server with one queue that turns every job into a PDF file, for the printing
# tests under Wine. Nothing outside its temporary folder is touched: its own configuration, spool,
# logs and a Unix socket instead of a port; the system's CUPS (running or not) is left alone.
#   eval "$(tools/print_queue.sh start)"   # prints the exports: CUPS_SERVER, NL_PRINT_QUEUE,
#                                          # NL_PRINT_DIR (a folder per job: PDF, text, pages)
#   tools/print_queue.sh stop              # ends that server (by its pid) and removes the folder
# Wine reads CUPS_SERVER through libcups and lists the queue as a printer of the same name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
state="$root/build/.print-queue"
queue="NoctilanePDF"

stop() {
  [ -f "$state" ] || return 0
  local dir pid
  dir="$(sed -n 1p "$state")"
  pid="$(sed -n 2p "$state")"
  # Only the cupsd of that folder: after a reboot the pid may belong to another program.
  if [ -n "$pid" ] && tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q "cupsd.*$dir/"; then
    kill "$pid" 2>/dev/null || true
    local _
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  case "$dir" in
    /tmp/nl-print-queue.*) rm -rf "$dir" ;;
  esac
  rm -f "$state"
}

start() {
  for tool in cupsd lpadmin gs pdftotext pdftoppm; do
    command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || {
      echo "print_queue.sh: $tool is missing (tools/setup.sh installs it)" >&2
      return 1
    }
  done
  stop
  mkdir -p "$root/build"
  local dir
  dir="$(mktemp -d /tmp/nl-print-queue.XXXXXX)"
  chmod 755 "$dir"
  mkdir -p "$dir"/{etc,etc/ppd,etc/ssl,spool,spool/tmp,cache,run,log,lib,lib/backend,out}
  # Filters and helpers are the system's; the only back end is ours.
  local sys=/usr/lib/cups part
  for part in cgi-bin daemon filter monitor notifier driver; do
    [ -e "$sys/$part" ] && ln -s "$sys/$part" "$dir/lib/$part"
  done
  cat > "$dir/lib/backend/nlpdf" <<'BACKEND'
#!/bin/sh
# nlpdf:/DIR - each job becomes the folder DIR/job-ID: doc.pdf, its text doc.txt (pages apart by
# form feeds), each word's box in points doc.bbox.html and one picture a page, page-1.png...
# (programs under Wine cannot run pdftotext themselves). The folder is made aside and renamed: one
# that is there is complete.
# Without arguments: the device list of cups-deviced.
if [ $# -eq 0 ]; then
  echo 'file nlpdf "Unknown" "PDF files"'
  exit 0
fi
out="${DEVICE_URI#nlpdf:}"
input="${6:--}"
tmp="$out/.job-$1"
fail() {
  echo "ERROR: job $1: $2" >&2
  rm -rf "$tmp"
  exit 1
}
rm -rf "$tmp" && mkdir -p "$tmp" || fail "$1" "cannot create $tmp"
if [ "$input" = - ]; then
  cat > "$tmp/job.in" || fail "$1" "cannot read the job"
  input="$tmp/job.in"
fi
if head -c 5 "$input" | grep -q '%PDF-'; then
  cp "$input" "$tmp/doc.pdf" || fail "$1" "cannot copy the PDF"
else
  gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$tmp/doc.pdf" "$input" ||
    fail "$1" "ghostscript could not convert the job"
fi
rm -f "$tmp/job.in"
pdftotext -layout "$tmp/doc.pdf" "$tmp/doc.txt" || fail "$1" "pdftotext failed"
pdftotext -bbox "$tmp/doc.pdf" "$tmp/doc.bbox.html" || fail "$1" "pdftotext -bbox failed"
pdftoppm -r 100 -png "$tmp/doc.pdf" "$tmp/page" || fail "$1" "pdftoppm failed"
# pdftoppm pads the page numbers to the width of the last one: page-01.png... Plain numbers here.
for f in "$tmp"/page-*.png; do
  n="${f##*/page-}"
  n="${n%.png}"
  n="$(echo "$n" | sed 's/^0*//')"
  [ "$f" = "$tmp/page-$n.png" ] || mv "$f" "$tmp/page-$n.png"
done
chmod -R a+rX "$tmp"
mv "$tmp" "$out/job-$1"
BACKEND
  # Run as the server's owner (root when started as root: CUPS refuses group/other access then).
  chmod 700 "$dir/lib/backend/nlpdf"

  local group
  group="$(id -gn)"
  cat > "$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
ServerBin $dir/lib
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/run/printcap
SystemGroup $group
FileDevice No
EOF
  cat > "$dir/etc/cupsd.conf" <<EOF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  /usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    >"$dir/log/cupsd.out" 2>&1 &
  local pid=$!
  printf '%s\n%s\n' "$dir" "$pid" > "$state"
  export CUPS_SERVER="$dir/cups.sock"
  local _
  for _ in $(seq 1 100); do
    [ -S "$CUPS_SERVER" ] && lpstat -r 2>/dev/null | grep -q "is running" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    echo "print_queue.sh: cupsd did not start (see $dir/log)" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    return 1
  fi
  /usr/sbin/lpadmin -p "$queue" -E -v "nlpdf:$dir/out" -D "PDF files of the tests" >&2
  /usr/sbin/lpadmin -d "$queue" >&2
  echo "export CUPS_SERVER='$CUPS_SERVER'"
  echo "export NL_PRINT_QUEUE='$queue'"
  echo "export NL_PRINT_DIR='$dir/out'"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
