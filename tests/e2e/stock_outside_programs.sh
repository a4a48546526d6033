#!/usr/bin/env bash
# The tracker's outside programs in a real terminal, each started from the
# tracker's menu and handing back to it: HALVER splits a stock.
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

keys a q
wait_for a "EXITED-0"
echo "outside programs end-to-end: passed"
