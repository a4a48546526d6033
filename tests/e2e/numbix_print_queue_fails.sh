#!/usr/bin/env bash
# printer.conf names a queue whose lp takes nothing and fails: the scan's
# printouts are reported in a box each and kept as files, the analyser goes
# on (no SIGPIPE), and the drawing is still saved when the user says so.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"
mkdir "$WORK/fake"
printf '#!/bin/sh\nexit 1\n' >"$WORK/fake/lp"
chmod +x "$WORK/fake/lp"
printf 'queue office\n' >printer.conf

start a "PATH=$WORK/fake:\$PATH $BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
add_lottery a queue7 7 6 47
keys a M-f Enter                            # FILES > LOAD
wait_for a "QUEUE7"
keys a End Enter
wait_for a "LOTTERY DATAFILE:QUEUE7.LOT"
keys a M-t Enter                            # TICKET > ENTER DRAWING
wait_for a "WINNING TICKET INPUT MODE"
keys a 011995 01 02 03 04 05 06 07
wait_for a "Accept"
keys a a
wait_for a "DO YOU WISH TO POST ANOTHER?"
keys a n
wait_for a "Print Winning Tickets"
keys a y
wait_for a "NOT PRINTED" 60
wait_for a "The print queue office refused the job."
wait_for a "The job is kept as printouts/"
keys a Enter
wait_for a "Do You Want to Print the Screen" 60
keys a y
wait_for a "NOT PRINTED"
keys a Enter
wait_for a "Save Entry"
keys a s
wait_for a "Do You Want to Review History"
keys a n
wait_for a "Alt + First Menu Letter"
grep -q '"01/19/95", 1 , 2 , 3 ' lotto/QUEUE7.LOT
grep -q "Tickets with  3  Winning Numbers" printouts/*winning-tickets.txt
grep -q "LOW +B" printouts/*synaptor-history.txt
keys a Escape
wait_for a "EXITED-0"
echo "numbix with a failing print queue: passed"
