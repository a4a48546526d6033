#!/usr/bin/env bash
# UTILITIES > FILE CONVERSION hands over to the converter: an older file cut
# short is converted, a new lottery of five of 69 and a power ball gets the
# drawings of a published results file, and back in the analyser both
# lotteries load and the scan runs. Then the import for scripts.
source "$(dirname "$0")/lib.bash"
RESULTS="$(cd "$(dirname "$0")/../../assets/results" && pwd)"
"$BIN/mkdata" "$WORK/data"
cd "$WORK/data"
mkdir import
cp "$RESULTS/powerball-draws.csv" import/
# An older file: the header, no hit counts, and only the newest 30 drawings
# of the sample lottery.
{
  head -n 1 lotto/FIVE70PB.LOT
  sed -n '72,101p' lotto/FIVE70PB.LOT
} >lotto/CUTSHORT.LOT
cp lotto/CUTSHORT.LOT "$WORK/CUTSHORT.orig"

start a "$BIN/numbix; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
keys a M-u f                                   # UTILITIES > FILE CONVERSION
wait_for a "LOTTERY FILE CONVERSION AND DRAWING IMPORT"
wait_for a "CUTSHORT     older      no hit counts; 30 drawings, the file ends early"

keys a Home Enter                              # the older file
wait_for a "Converting rebuilds the position hit counts"
keys a c
wait_for a "FILE CONVERTED"
wait_for a "30 drawings kept"
keys a Enter
wait_for a "CUTSHORT     current    5 of 70 and a power ball, 30 drawings"
cmp lotto/CUTSHORT.OLD "$WORK/CUTSHORT.orig"

keys a n                                       # New Lottery, through the builder's questions
wait_for a "LOTTERY FILE BUILDING MODE"
keys a power Enter
wait_for a "DRAW HOW MANY NUMBERS?"
keys a 6 Enter
wait_for a "A POWERBALL TYPE LOTTERY(Y/N)?"
keys a y
wait_gone a "TWO MACHINE SPECIAL WINDOW"
keys a 6 Enter 69 Enter
wait_for a "ARE ALL CORRECT (Y/N)?"
keys a y Enter
wait_for a "RESULTS FILES"
wait_for a "../import/powerball-draws.csv"
keys a Enter
wait_for a "IMPORT INTO POWER.LOT"
wait_for a "Power ball: column 3 \"red_ball\""
wait_for a "Rows read: 1390.  New drawings to post: 1390 (10/07/2015 to 08/05/2026)."
keys a i
wait_for a "1390 drawings posted into POWER.LOT"
keys a Enter
wait_for a "POWER        current    5 of 69 and a power ball, 104 drawings"
# The sample lottery was made by posting the same drawings one by one.
cmp lotto/POWER.LOT lotto/FIVE69PB.LOT

keys a Escape                                  # back to the analyser
wait_for a "Alt + First Menu Letter"
keys a M-f Enter                               # FILES > LOAD the converted file
wait_for a "LOTTERIES"
keys a Home Enter
wait_for a "LOTTERY DATAFILE:CUTSHORT.LOT"
keys a M-f Enter                               # and the imported one
wait_for a "LOTTERIES"
keys a End Enter
wait_for a "LOTTERY DATAFILE:POWER.LOT"
wait_gone a "STRATEGY:None"

keys a M-t Enter                               # TICKET > ENTER DRAWING: the scan runs
wait_for a "WINNING TICKET INPUT MODE"
keys a 081026 Enter 04 11 23 38 60 12          # after the newest stored drawing (08/05/26); 26 ends with Enter
wait_for a "Accept"
keys a a
wait_for a "DO YOU WISH TO POST ANOTHER?"
keys a n
wait_for a "Print Winning Tickets"
keys a n
wait_for a "Do You Want to Print the Screen" 60
keys a n
wait_for a "Save Entry"
keys a d
wait_for a "Alt + First Menu Letter"
cmp lotto/POWER.LOT lotto/FIVE69PB.LOT          # not saved: unchanged
# While the analyser holds the folder the import for scripts writes nothing.
if "$BIN/remaker" "$WORK/data" POWER.LOT import/powerball-draws.csv 2>"$WORK/err"; then exit 1; fi
grep -q "is in use by numbix" "$WORK/err"
keys a Escape
wait_for a "EXITED-0"

# The import for scripts: one summary line, exit 0; a fault: exit 1 and why.
out=$("$BIN/remaker" "$WORK/data" POWER.LOT import/powerball-draws.csv)
test "$out" = "POWER.LOT: 0 drawings posted, 1390 skipped (104 already held, 1286 older than the newest stored), 0 rows refused"
if "$BIN/remaker" "$WORK/data" POWER.LOT import/missing.csv 2>"$WORK/err"; then exit 1; fi
grep -q "import/missing.csv: No such file or directory; nothing was written" "$WORK/err"
echo "numbix and remaker round trip: passed"
