#!/usr/bin/env bash
# The stock tracker in a real terminal: add a stock, post a day, see the
# grid change, and see it again after a restart.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
cd "$WORK/data"

start a "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for a "THE MARKETEER"
wait_for a "SELECT DESIRED ACTION"
# The stock is added on a trading date of its own, so that a later day (no
# day after today) can be posted.
keys a c
wait_for a "MARKETEER DATE SETTING"
keys a 03 Enter 04 Enter 95 Enter a
wait_for a "TRADING DATE BEING USED - 03/04/95"
keys a a
wait_for a "New Stock Name:"
keys a A C M E Enter
wait_for a "Close Only"
keys a Down Down Enter
wait_for a "Todays Close:"
keys a 1 1 . 5 Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "LONG INDEX LENGTH:"
keys a 1 2 Enter 5 Enter 3 Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "ACME      11.5"

open_posting a ACME 03 06 95
keys a 1 1 . 8 Enter
wait_for a "Accept  Cancel  Retry"
keys a a
wait_for a "Stock Update Module"
keys a Escape
wait_for a "ACME      11.8"
keys a q
wait_for a "EXITED-0"

start b "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for b "ACME      11.8"
keys b Escape
wait_for b "EXITED-0"

# A --data folder without stock/: a clear message and no screen.
cd "$WORK"
out="$("$BIN/tickex" --data "$WORK" </dev/null 2>&1 || true)"
echo "$out" | grep -q 'cannot enter the data directory "stock"'
echo "tickex end-to-end: passed"
