#!/usr/bin/env bash
# The portfolio manager in a real terminal: the table of a holding and its
# totals, a dividend written through the screen, the refusal of a missing
# tracker; and, once the tracker is built, the trip tracker -> (B)egin ->
# folio -> Quit -> tracker with the trading date kept.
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

# The tracker: a trading date of its own, one stock, then (B)egin.
start b "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for b "THE MARKETEER"
keys b c
wait_for b "MARKETEER DATE SETTING"
keys b 03 Enter 04 Enter 95 Enter a
wait_for b "TRADING DATE BEING USED - 03/04/95"
keys b a
wait_for b "New Stock Name:"
keys b ACME Enter
wait_for b "Full Price Entry"
keys b Enter
wait_for b "Todays High:"
keys b 12 Enter 10 Enter 11.5 Enter 5000 Enter a
wait_for b "INDEX SETTING"
keys b 12 Enter 5 Enter 3 Enter a
wait_for b "ACME      11.5"
keys b b
wait_for b "STOCK PORTFOLIO"
wait_for b "ACME        01/15/92"
# Add a purchase of the listed stock: it takes the tracker's last close.
keys b a
wait_for b "LISTED STOCKS"
keys b Enter
wait_for b "STOCK DATA"
keys b 02/02/95 Enter 4 Enter 46 Enter 1 Enter
wait_for b "Accept"
keys b a
wait_for b "ACME        02/02/95       4     1.00    46.00    0.00   11.50"
grep -q '"ACME","02/02/95",4,1,46,11.5,0' stock/folio.dat
keys b q
wait_for b "THE MARKETEER"
wait_for b "TRADING DATE BEING USED - 03/04/95"
wait_for b "ACME      11.5"
# A new close posted in the tracker reaches folio through the hand-over:
# Calc copies it into both holdings of the stock.
keys b u
wait_for b "DATA LOADING METHOD"
keys b m
wait_for b "Stock Update Module"
keys b Enter
wait_for b "Accept  Cancel  Retry"
keys b a
wait_for b "THE CURRENT DATE IS"
keys b k
wait_for b "Posting ACME stock"
keys b 12.2 Enter 11 Enter 11.9 Enter 700 Enter
wait_for b "Accept  Cancel  Retry"
keys b a
wait_for b "Stock Update Module"
keys b Escape
wait_for b "ACME      11.9"
keys b b
wait_for b "STOCK PORTFOLIO"
keys b c
wait_for b "ACME        02/02/95       4     1.00    46.00    0.00   11.90"
wait_for b "ACME        01/15/92      10     7.00   100.00    6.50   11.90"
grep -q '"ACME","01/15/92",10,7,100,11.9,6.5' stock/folio.dat
grep -q '"ACME","02/02/95",4,1,46,11.9,0' stock/folio.dat
keys b q
wait_for b "TRADING DATE BEING USED - 03/04/95"
echo "folio end-to-end: passed"
