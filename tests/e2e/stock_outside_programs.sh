#!/usr/bin/env bash
# The tracker's outside programs in a real terminal, each started from the
# tracker's menu and handing back to it: HALVER splits a stock, tickedit
# corrects a day, quotefeed imports a price file (and, without a terminal,
# another one).
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"

start a "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for a "SELECT DESIRED ACTION"
wait_for a "DEMO AIR  29.28"
keys a c
wait_for a "MARKETEER DATE SETTING"
keys a 05 Enter 06 Enter 07 Enter a
wait_for a "TRADING DATE BEING USED - 05/06/07"

# While the tracker holds the stock folder, each outside program started on
# its own names it and leaves, touching nothing.
for program in HALVER tickedit quotefeed; do
  if "$BIN/$program" 2>lock.txt; then echo "FAILED: $program ran beside the tracker" >&2; exit 1; fi
  grep -q "^$program: the data folder .*/stock is in use by tickex (process " lock.txt || { cat lock.txt >&2; exit 1; }
done
if "$BIN/quotefeed" . "DEMO AIR" stock/stock.idx 2>lock.txt; then echo "FAILED: an import beside the tracker" >&2; exit 1; fi
grep -q "is in use by tickex" lock.txt

# (S)plit Stock: DEMO AIR 2:1, back in the tracker with the new close.
keys a s
wait_for a "Stock Split Module"
keys a Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "SPLIT RATIO"
keys a Enter
wait_for a "The last close 29.28 becomes 14.64,"
keys a s
wait_for a "Its last close 29.28 is now 14.64."
keys a Enter
wait_for a "Stock Split Module"
keys a Escape
wait_for a "DEMO AIR  14.64"
wait_for a "TRADING DATE BEING USED - 05/06/07"
[[ ! -e stock/stock.jnl ]]

# (E)dit History: DEMO BANK's newest close becomes 53.5.
keys a e
wait_for a "Stock History Editor"
keys a Down Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "History of DEMO BANK"
wait_for a "100 05/17/95    53.56    52.84    53.32      12046"
keys a Enter
wait_for a "Editing day 100 of DEMO BANK"
keys a Enter Enter Enter 53.5 Enter Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "100 05/17/95    53.56    52.84     53.5      12046"
keys a Escape
wait_for a "Stock History Editor"
keys a Escape
wait_for a "DEMO BANK 53.5"
[[ ! -e stock/stock.jnl ]]

# (U)pdate Stock > Import ASCII File: three days of DEMO CHIPS from import/.
mkdir -p import
printf 'Date,Open,High,Low,Close,Adj Close,Volume\r\n1995-05-18,12,12.2,11.9,12.1,12.1,"10,500"\r\n' > import/chips.csv
printf '1995-05-19,12,12.3,12,12.25,12.25,"9,800"\r\n1995-05-22,12,12.4,12.1,12.3,12.3,"11,000"\r\n' >> import/chips.csv
keys a u
wait_for a "DATA LOADING METHOD"
keys a i
wait_for a "Price Import Module"
keys a Down Down Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "PRICE FILE FOR DEMO CHIPS"
wait_for a "import/chips.csv"
keys a Enter
wait_for a "Import into DEMO CHIPS from import/chips.csv"
wait_for a "3 days after it will be posted (05/18/1995 to 05/22/1995)."
keys a a
wait_for a "PRICES IMPORTED"
wait_for a "3 days posted (05/18/1995 to 05/22/1995), 0 days skipped"
keys a Enter
wait_for a "Price Import Module"
keys a Escape
wait_for a " 12.3 "  # the grid shows the new close of DEMO CHIPS
[[ ! -e stock/stock.jnl ]]
keys a q
wait_for a "EXITED-0"

# The same importer for scripts: one line, exit 0; again, nothing new.
printf 'Date,High,Low,Close,Volume\n1995-05-23,12.5,12.2,12.4,8000\n' > import/chips2.csv
out=$("$BIN/quotefeed" . "DEMO CHIPS" import/chips2.csv)
[[ "$out" == "quotefeed: DEMO CHIPS: 1 day posted (05/23/1995), 0 days skipped (on or before 05/22/1995), 0 lines refused" ]] || { echo "FAILED: $out" >&2; exit 1; }
out=$("$BIN/quotefeed" . "DEMO CHIPS" import/chips2.csv)
[[ "$out" == *"0 days posted, 1 day skipped"* ]] || { echo "FAILED: $out" >&2; exit 1; }
if "$BIN/quotefeed" . "NO SUCH" import/chips2.csv 2>err.txt; then echo "FAILED: a missing stock gave 0" >&2; exit 1; fi
grep -q 'there is no stock named "NO SUCH"' err.txt
echo "outside programs end-to-end: passed"
