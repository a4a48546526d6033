#!/usr/bin/env bash
# The tracker's outside programs in a real terminal, each started from the
# tracker's menu and handing back to it: HALVER splits a stock, tickedit
# corrects a day.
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
wait_for a "DEMO AIR was split 2:1."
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

keys a q
wait_for a "EXITED-0"
echo "outside programs end-to-end: passed"
