#!/usr/bin/env bash
# Starting another program: one of the suite's own (numbfile) takes the
# alternate screen over as it stands; any other program of the name the menu
# starts (here a stand-in script as "remaker") gets the terminal as it was
# found, and the shell after it is back on its own screen with its modes.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
# The programs start their siblings from their own folder: a folder of
# copies holds the stand-in without touching the build.
mkdir "$WORK/bin"
cp "$BIN/numbix" "$BIN/numbfile" "$WORK/bin/"
cat >"$WORK/bin/remaker" <<'SCRIPT'
#!/bin/sh
stty -a | grep -o -- '-icanon\|icanon' | head -1 | sed 's/^/REMAKER-MODES /'
echo REMAKER-RAN
SCRIPT
chmod +x "$WORK/bin/remaker"
cd "$WORK/data"
alternate() { "${T[@]}" display-message -p -t "$1" '#{alternate_on}'; }

start a "$WORK/bin/numbix; stty -a | grep -o -- '-echo\b\|\becho\b' | head -1 | sed 's/^/SHELL-MODES /'; sleep 60"
wait_for a "Alt + First Menu Letter"
[ "$(alternate a)" = 1 ] || { echo "FAILED: numbix is not on the alternate screen"; exit 1; }

keys a M-f Down Enter                       # FILES > ADD hands over to numbfile
wait_for a "LOTTERY FILE BUILDING MODE"
[ "$(alternate a)" = 1 ] || { echo "FAILED: the hand-over to numbfile left the alternate screen"; exit 1; }
keys a Escape
wait_for a "Alt + First Menu Letter"

keys a M-u Up Enter                         # UTILITIES > FILE CONVERSION starts "remaker"
wait_for a "REMAKER-RAN"
wait_for a "SHELL-MODES echo"
screen_of a | grep -q "REMAKER-MODES icanon" || { echo "FAILED: remaker started in raw mode"; screen_of a; exit 1; }
[ "$(alternate a)" = 0 ] || { echo "FAILED: the shell stayed on the alternate screen"; screen_of a; exit 1; }
echo "outside program hand-over: passed"
