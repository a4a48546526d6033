#!/usr/bin/env bash
# An outside program of the tracker that cannot start tickex again says so
# and ends with status 1, leaving the stock folder as it found it: a
# .folder-lock it made goes with it, one that was there stays.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
# HALVER starts the tracker from its own folder: a folder of its own, without tickex.
mkdir "$WORK/bin"
cp "$BIN/HALVER" "$WORK/bin/"
cd "$WORK/data"

# run_without_tracker SESSION: HALVER from its stock list straight back, to no tracker.
run_without_tracker() {
  start "$1" "$WORK/bin/HALVER; echo EXITED-\$?; sleep 60"
  wait_for "$1" "Stock Split Module"
  keys "$1" Escape
  wait_for "$1" "The stock tracker cannot be started"
  keys "$1" Enter
  wait_for "$1" "EXITED-1"
}

before=$(cat stock/.folder-lock)
run_without_tracker a
[[ -f stock/.folder-lock ]] || { echo "FAILED: the lock file that was there before went" >&2; exit 1; }
[[ "$(cat stock/.folder-lock)" != "$before" ]] || { echo "FAILED: HALVER did not name itself in the lock file" >&2; exit 1; }

rm stock/.folder-lock
listing=$(ls -A stock)
run_without_tracker b
[[ ! -e stock/.folder-lock ]] || { echo "FAILED: HALVER left the lock file it made behind" >&2; exit 1; }
[[ "$(ls -A stock)" == "$listing" ]] || { echo "FAILED: stock/ changed:" >&2; ls -A stock >&2; exit 1; }
echo "outside program without the tracker: passed"
