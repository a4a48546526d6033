#!/usr/bin/env bash
# The printouts through a real print queue: a CUPS server of this test's own
# (its own configuration, port and spool, started and stopped here) with a
# printer that makes PDF files. The analyser's ticket printout and drawing
# history and the tracker's trading sheet are printed once into printouts/
# and once through `queue TSPDF` in printer.conf, and every line of each
# printout, box characters included, must be in the PDF's text. Skipped,
# saying why, without CUPS, its text filter, pdftotext or root.
source "$(dirname "$0")/lib.bash"
HERE="$(cd "$(dirname "$0")/.." && pwd)"
skip() { echo "print_queue_cups: skipped: $*"; exit 0; }
for tool in cupsd lpadmin lp lpstat pdftotext fc-match; do
  command -v "$tool" >/dev/null || skip "no $tool (scripts/install-deps installs CUPS and poppler-utils)"
done
[[ -x /usr/lib/cups/filter/texttopdf ]] || skip "no CUPS text filter texttopdf (cups-filters)"
/usr/bin/python3 -c "import fontTools" 2>/dev/null || skip "no python3-fonttools"
[[ $(id -u) -eq 0 ]] || skip "a CUPS server of its own needs root here"
getent passwd lp >/dev/null || skip "no user lp for CUPS's filters"

# The server: everything under $WORK/cups, listening on a port of its own.
C="$WORK/cups"
mkdir -p "$C/conf" "$C/spool/tmp" "$C/cache" "$C/state" "$C/log" "$C/out"
port=$((20000 + $$ % 20000))
cat >"$C/conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$C/conf/cups-files.conf" <<CONF
FileDevice Yes
RequestRoot $C/spool
TempDir $C/spool/tmp
CacheDir $C/cache
StateDir $C/state
ServerRoot $C/conf
ErrorLog $C/log/error_log
AccessLog $C/log/access_log
PageLog $C/log/page_log
User lp
Group lp
Sandboxing Relaxed
CONF
chmod 755 "$WORK" "$C"
chmod -R go-w "$C/conf"
chown -R root:lp "$C/spool"
chmod 710 "$C/spool"
chmod 1770 "$C/spool/tmp"
chmod 777 "$C/out"
cupsd -f -c "$C/conf/cupsd.conf" -s "$C/conf/cups-files.conf" >"$C/log/stdout" 2>&1 &
cupsd_pid=$!
trap 'kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; cleanup' EXIT
export CUPS_SERVER="127.0.0.1:$port"
for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || { cat "$C/log/stdout" "$C/log/error_log" >&2; echo "FAILED: cupsd did not start" >&2; exit 1; }
lpadmin -p TSPDF -E -v "file://$C/out/job.pdf" -P "$HERE/print/pdf.ppd" 2>/dev/null
lpstat -p TSPDF | grep -q "enabled" || { echo "FAILED: no printer TSPDF" >&2; exit 1; }
FONT="$(fc-match -f '%{file}' monospace)"

# take_job N: waits for the Nth job to be completed and keeps its PDF.
take_job() {
  for _ in $(seq 300); do
    [[ $(lpstat -W completed -o TSPDF 2>/dev/null | wc -l) -ge $1 ]] && break
    sleep 0.1
  done
  [[ $(lpstat -W completed -o TSPDF | wc -l) -ge $1 ]] || { tail "$C/log/error_log" >&2; echo "FAILED: job $1 not printed" >&2; exit 1; }
  cp "$C/out/job.pdf" "$WORK/job-$1.pdf"
}

# print_all SESSION: the three printouts, from the programs' menus.
print_all() {
  local s="$1"
  start "$s-lotto" "CUPS_SERVER=$CUPS_SERVER $BIN/numbix; sleep 60"
  wait_for "$s-lotto" "Ballvane"
  keys "$s-lotto" M-f Enter
  wait_for "$s-lotto" "FIVE69PB"
  keys "$s-lotto" Enter
  wait_for "$s-lotto" "LOTTERY DATAFILE:FIVE69PB.LOT"
  keys "$s-lotto" M-t Down Enter                 # TICKET > PRINT TICKETS
  wait_for "$s-lotto" "SELECT THE DESIRED SIZE OF THE WHEEL"
  keys "$s-lotto" a
  wait_for "$s-lotto" "PRESS F1 TO PRINT THE MARKED TICKETS"
  keys "$s-lotto" Enter Down Enter Down Down Enter F1
  wait_for "$s-lotto" "Alt + First Menu Letter"
  [[ "$s" == file ]] || take_job 1
  keys "$s-lotto" M-p Enter                      # PRINT > DRAWING HISTORY
  wait_for "$s-lotto" "PLEASE SET PRINTER AT THE TOP OF THE PAGE"
  keys "$s-lotto" x
  wait_for "$s-lotto" "Alt + First Menu Letter"
  [[ "$s" == file ]] || take_job 2
  keys "$s-lotto" Escape
  wait_gone "$s-lotto" "Ballvane"
  start "$s-stock" "CUPS_SERVER=$CUPS_SERVER $BIN/tickex; sleep 60"
  wait_for "$s-stock" "SELECT DESIRED ACTION"
  keys "$s-stock" p
  wait_for "$s-stock" "Trading Sheet Module"
  keys "$s-stock" p
  wait_for "$s-stock" "TRADING SHEET PRINTED"
  keys "$s-stock" Enter
  wait_for "$s-stock" "SELECT DESIRED ACTION"
  [[ "$s" == file ]] || take_job 3
  keys "$s-stock" q
  wait_gone "$s-stock" "SELECT DESIRED ACTION"
}

"$BIN/mkdata" "$WORK/data" >/dev/null
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"
print_all file
tickets=$(compgen -G "printouts/*-lottery-tickets.txt")
history=$(compgen -G "printouts/*-drawing-history.txt")
sheet=$(compgen -G "printouts/*-trading-sheet-*.txt")
grep -q "│" "$sheet" || { echo "FAILED: no box characters in the trading sheet to look for" >&2; exit 1; }
mkdir "$WORK/expected"
for f in "$tickets" "$history" "$sheet"; do mv "$f" "$WORK/expected/"; done
tickets="$WORK/expected/$(basename "$tickets")"
history="$WORK/expected/$(basename "$history")"
sheet="$WORK/expected/$(basename "$sheet")"
rm -rf printouts
printf 'queue TSPDF\r\n' >printer.conf
print_all queue
[[ ! -e printouts || -z "$(compgen -G 'printouts/*.txt')" ]] || { echo "FAILED: a job stayed a file:" >&2; ls printouts >&2; exit 1; }
/usr/bin/python3 "$HERE/print/pdf_lines.py" "$tickets" "$WORK/job-1.pdf" "$FONT"
/usr/bin/python3 "$HERE/print/pdf_lines.py" "$history" "$WORK/job-2.pdf" "$FONT"
/usr/bin/python3 "$HERE/print/pdf_lines.py" "$sheet" "$WORK/job-3.pdf" "$FONT"
echo "print queue through CUPS: passed"
