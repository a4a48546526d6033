#!/usr/bin/env bash
# The portfolio manager in a real terminal: the table of a holding and its
# totals, a dividend written through the screen, the refusal of a missing
# tracker; and, once the tracker is built, the trip tracker -> (B)egin ->
# folio -> Quit -> tracker with the trading date kept, the data folder's lock
# handed on at every start and a second program refused.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"
printf '1\r\n"ACME","01/15/92",10,7,100,12,5\r\n' > stock/folio.dat

# On its own: folio enters "stock" itself and lists no stocks to add.
start a "$BIN/folio; echo EXITED-\$?; sleep 60"
wait_for a "STOCK PORTFOLIO"
wait_for a "ACME        01/15/92      10     7.00   100.00    5.00   12.00    25.00"
wait_for a '$25.00    25.00%'
keys a a
wait_for a "LISTED STOCKS"
keys a Escape
wait_gone a "LISTED STOCKS"
keys a + Enter
wait_for a "DIVIDEND RECEIVED:"
keys a 1.5 Enter
wait_for a "Add To"
keys a a
wait_for a "ACME        01/15/92      10     7.00   100.00    6.50   12.00    26.50"
grep -q '"ACME","01/15/92",10,7,100,12,6.5' stock/folio.dat

if [[ ! -x "$BIN/tickex" ]]; then
  # Without the tracker beside it, Quit says so and the screen stays.
  keys a q
  wait_for a "The stock tracker cannot be started"
  keys a Enter
  wait_for a "STOCK PORTFOLIO"
  echo "folio end-to-end: passed (tracker not built: round trip skipped)"
  exit 0
fi

# A second program on the same data folder is refused in one line and
# touches no file.
before=$(ls -l --full-time stock | md5sum)
start b "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for b "EXITED-1"
screen_of b | tr -d '\n' | grep -qF "tickex: the data folder $WORK/data/stock is in use by folio (process" ||
  { echo "FAILED: the refusal does not name the holder" >&2; screen_of b >&2; exit 1; }
[[ "$(ls -l --full-time stock | md5sum)" == "$before" ]] || { echo "FAILED: the refused tickex changed stock/" >&2; exit 1; }

# Quit hands the folder's lock on to the tracker it starts: a trading date of
# its own, one stock, then (B)egin.
keys a q
wait_for a "THE MARKETEER"
keys a c
wait_for a "MARKETEER DATE SETTING"
keys a 03 Enter 04 Enter 95 Enter a
wait_for a "TRADING DATE BEING USED - 03/04/95"
keys a a
wait_for a "New Stock Name:"
keys a ACME Enter
wait_for a "Full Price Entry"
keys a Enter
wait_for a "Todays High:"
keys a 12 Enter 10 Enter 11.5 Enter 5000 Enter a
wait_for a "INDEX SETTING"
keys a 12 Enter 5 Enter 3 Enter a
wait_for a "ACME      11.5"
keys a b
wait_for a "STOCK PORTFOLIO"
wait_for a "ACME        01/15/92"
# Add a purchase of the listed stock: it takes the tracker's last close.
keys a a
wait_for a "LISTED STOCKS"
keys a Enter
wait_for a "STOCK DATA"
keys a 02/02/95 Enter 4 Enter 46 Enter 1 Enter
wait_for a "Accept"
keys a a
wait_for a "ACME        02/02/95       4     1.00    46.00    0.00   11.50"
grep -q '"ACME","02/02/95",4,1,46,11.5,0' stock/folio.dat
keys a q
wait_for a "THE MARKETEER"
wait_for a "TRADING DATE BEING USED - 03/04/95"
wait_for a "ACME      11.5"
# A new close posted in the tracker reaches folio through the hand-over:
# Calc copies it into both holdings of the stock. The day posted comes after
# the one the stock was added on.
open_posting a ACME 03 06 95
keys a 12.2 Enter 11 Enter 11.9 Enter 700 Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "Stock Update Module"
keys a Escape
wait_for a "ACME      11.9"
keys a b
wait_for a "STOCK PORTFOLIO"
keys a c
wait_for a "ACME        02/02/95       4     1.00    46.00    0.00   11.90"
wait_for a "ACME        01/15/92      10     7.00   100.00    6.50   11.90"
grep -q '"ACME","01/15/92",10,7,100,11.9,6.5' stock/folio.dat
grep -q '"ACME","02/02/95",4,1,46,11.9,0' stock/folio.dat
keys a q
wait_for a "TRADING DATE BEING USED - 03/06/95"  # the posting's Change It kept
echo "folio end-to-end: passed"
