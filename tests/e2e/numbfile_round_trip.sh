#!/usr/bin/env bash
# FILES > ADD hands over to the builder, which hands back to a fresh analyser
# in the same terminal; LOAD then lists and loads the new lottery; DELETE
# removes it again. The lotto folder's lock goes with every hand-over: a
# second analyser is refused while the builder runs and after it handed back.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"

start a "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
add_lottery a pick7 7 6 47                 # FILES > ADD, through the builder
test -f lotto/PICK7.LOT
head -c 26 lotto/PICK7.LOT | grep -q '" 6"," 7"," 47"'

keys a M-f Enter                            # FILES > LOAD
wait_for a "LOTTERIES"
wait_for a "PICK7"
keys a End Enter
wait_for a "LOTTERY DATAFILE:PICK7.LOT"

keys a M-f Down Down Enter                  # FILES > DELETE
# The builder's own list: its instructions are on no screen of the analyser.
wait_for a "Select the data file that you wish to"
wait_for a "PICK7"
refused_by() {
  start "$1" "$BIN/numbix; echo EXITED-\$?; sleep 60"
  wait_for "$1" "EXITED-1"
  screen_of "$1" | tr -d '\n' | grep -qF "numbix: the data folder $WORK/data/lotto is in use by $2 (process" ||
    { echo "FAILED: the second analyser does not name $2" >&2; screen_of "$1" >&2; exit 1; }
}
refused_by b numbfile
keys a End Enter
wait_for a "FILE DELETE WARNING"
keys a o
wait_for a "Alt + First Menu Letter"
test ! -e lotto/PICK7.LOT
refused_by c numbix
keys a Escape
wait_for a "EXITED-0"
echo "numbix and numbfile round trip: passed"
