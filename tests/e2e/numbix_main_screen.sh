#!/usr/bin/env bash
# The analyser in a real terminal: main screen, a menu, a setting that
# survives a restart, and the two ways out.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"

start a "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
wait_for a "LOTTERY DATAFILE:None"
keys a M-u
wait_for a "SOUND ON"
keys a Down Down Enter          # SOUND ON
wait_for a "Alt + First Menu Letter"
keys a Escape
wait_for a "EXITED-0"

start b "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for b "Ballvane"
keys b M-u
wait_for b "SOUND OFF"            # the setting came back from the settings file
keys b Escape
wait_gone b "SOUND OFF"
keys b M-q Enter                  # EXIT TO DOS
wait_for b "EXITED-0"

# A --data folder without lotto/: a clear message and no screen.
cd "$WORK"
out="$("$BIN/numbix" --data "$WORK" </dev/null 2>&1 || true)"
echo "$out" | grep -q 'cannot enter the data directory "lotto"'
echo "numbix end-to-end: passed"
