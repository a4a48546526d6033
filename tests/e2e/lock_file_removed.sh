#!/usr/bin/env bash
# The folder lock is the folder's own: removing .folder-lock while a program
# runs lets no second writer in (a command-form import is refused, nothing
# posted), and the hand-overs go on as ever.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"
printf 'Date,High,Low,Close,Volume\n2027-01-04,30.00,29.00,29.50,1000\n' > "$WORK/prices.csv"

start a "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
rm lotto/.folder-lock
out=$("$BIN/lock_probe" lotto exclusive tickex) && { echo "FAILED: a second writer took the lotto folder: $out" >&2; exit 1; }
[[ "$out" == "in use "* ]] || { echo "FAILED: the second writer was not refused as such: $out" >&2; exit 1; }
keys a M-u Up Enter                          # UTILITIES > FILE CONVERSION
wait_for a "LOTTERY FILE CONVERSION AND DRAWING IMPORT"
keys a Escape                                # Back to Ballvane
wait_for a "Alt + First Menu Letter"
keys a Escape
wait_for a "EXITED-0"
echo "lotto lock file removed: passed"

start b "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for b "THE MARKETEER"
before=$(md5sum stock/stock.dat stock/stock.hdr)
rm stock/.folder-lock
if "$BIN/quotefeed" "$WORK/data" "DEMO AIR" "$WORK/prices.csv" --yes 2>"$WORK/err.txt"; then
  echo "FAILED: quotefeed imported into a folder tickex holds" >&2; exit 1
fi
grep -q "is in use by" "$WORK/err.txt" || { echo "FAILED: the refusal does not say the folder is in use: $(cat "$WORK/err.txt")" >&2; exit 1; }
[[ "$(md5sum stock/stock.dat stock/stock.hdr)" == "$before" ]] || { echo "FAILED: the stock files changed" >&2; exit 1; }
keys b b                                     # (B)egin: hands over to folio
wait_for b "STOCK PORTFOLIO"
keys b q
wait_for b "THE MARKETEER"
keys b q
wait_for b "EXITED-0"
echo "stock lock file removed: passed"
