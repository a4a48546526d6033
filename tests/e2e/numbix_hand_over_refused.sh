#!/usr/bin/env bash
# A start that could not take the lotto folder's lock over is refused in the
# analyser itself, which says why and goes on: here the lock file was removed
# while the analyser ran and another program holds the new one. Once that
# program is gone, FILE CONVERSION hands over as ever.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"

start a "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
rm lotto/.folder-lock
sleep 60 | "$BIN/lock_probe" lotto exclusive tickex wait >/dev/null &
for _ in $(seq 100); do grep -q tickex lotto/.folder-lock 2>/dev/null && break; sleep 0.05; done

keys a M-u Up Enter                          # UTILITIES > FILE CONVERSION
wait_for a "PROGRAM NOT AVAILABLE"
wait_for a "The program \"remaker\" cannot be started: the data folder"
wait_for a "is in use by tickex (process"
keys a Enter
wait_for a "Alt + First Menu Letter"

kill %1 2>/dev/null
wait 2>/dev/null || true
keys a M-u Up Enter
wait_for a "LOTTERY FILE CONVERSION AND DRAWING IMPORT"
keys a Escape                                # Back to Ballvane
wait_for a "Alt + First Menu Letter"
keys a Escape
wait_for a "EXITED-0"
echo "numbix hand-over refused: passed"
