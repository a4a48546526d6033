#!/usr/bin/env bash
# The stock chart in a terminal without sixel graphics (tmux): half blocks,
# a PNG saved with S, and back to the stock choice and the main menu.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"

start a "$BIN/tickex; echo EXITED-\$?; sleep 60"
wait_for a "THE MARKETEER"
wait_for a "DEMO AIR"
keys a g
wait_for a "Stock Graphing Module"
keys a Enter
wait_for a "Accept"
keys a Enter
wait_for a "▀"
keys a s
for _ in $(seq 50); do compgen -G "stock/chart-*.png" >/dev/null && break; sleep 0.1; done
compgen -G "stock/chart-*.png" >/dev/null || { echo "FAILED: no chart picture saved"; screen_of a; exit 1; }
keys a x
wait_for a "Stock Graphing Module"
keys a Escape
wait_for a "SELECT DESIRED ACTION"
keys a q
wait_for a "EXITED-0"
echo "tickex chart end-to-end: passed"
