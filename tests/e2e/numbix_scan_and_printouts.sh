#!/usr/bin/env bash
# A new lottery from the builder, three drawings typed with "post another",
# a winning-ticket scan with printing, saved; the printouts land in
# printouts/ and the status window follows the scan history.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"

start a "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
add_lottery a scan7 7 6 47                 # FILES > ADD, through the builder
keys a M-f Enter                            # FILES > LOAD
wait_for a "SCAN7"
keys a End Enter
wait_for a "LOTTERY DATAFILE:SCAN7.LOT"

# drawing DATE NUMBERS...: types one drawing into the open form (every
# field is two digits wide and moves on by itself when full).
drawing() {
  keys a "$1"
  shift
  keys a "$@"
  wait_for a "Accept"
  keys a a
  wait_for a "DO YOU WISH TO POST ANOTHER?"
}
keys a M-t Enter                            # TICKET > ENTER DRAWING
wait_for a "WINNING TICKET INPUT MODE"
drawing 010595 30 31 32 33 34 35 36
keys a y
wait_gone a "DO YOU WISH TO POST ANOTHER?"
drawing 011295 37 38 39 40 41 42 43
keys a y
wait_gone a "DO YOU WISH TO POST ANOTHER?"
# The last one stays in slot 0 for the scan: numbers never drawn before,
# so the low hitters of every wheel size hold it.
drawing 011995 01 02 03 04 05 06 07
keys a n

wait_for a "Print Winning Tickets"
keys a y
wait_for a "Do You Want to Print the Screen" 60
keys a y
wait_for a "Save Entry"
keys a s
wait_for a "Do You Want to Review History"
keys a n
wait_for a "Alt + First Menu Letter"
wait_for a "STRATEGY:Lowest Hit"
wait_gone a "WHEEL SIZE:None"

test -f lotto/SCAN7.HIS
test "$(grep -c . lotto/SCAN7.HIS)" -eq $((7 * 4 * (6 - 2)))
# Two drawings were posted by "post another" and the scanned one on saving.
grep -q '"01/19/95", 1 , 2 , 3 ' lotto/SCAN7.LOT
ls printouts/*winning-tickets.txt >/dev/null
ls printouts/*synaptor-history.txt >/dev/null
grep -q "Tickets with  3  Winning Numbers" printouts/*winning-tickets.txt
grep -q "Low Hitters with Bias - Wheel Size 12" printouts/*winning-tickets.txt
grep -q "LOW +B" printouts/*synaptor-history.txt

keys a M-p Enter                            # PRINT > DRAWING HISTORY
wait_for a "PLEASE SET PRINTER AT THE TOP OF THE PAGE"
keys a x
wait_for a "Alt + First Menu Letter"
ls printouts/*drawing-history.txt >/dev/null
grep -q "01/19/95     1   2   3   4   5   6   7" printouts/*drawing-history.txt
grep -q "01/05/95    30  31  32  33  34  35  36" printouts/*drawing-history.txt

keys a Escape
wait_for a "EXITED-0"
echo "numbix scan and printouts: passed"
