#!/usr/bin/env bash
# The suite installed into a scratch prefix and moved elsewhere, as a user gets it: the commands
# from PATH in a fresh HOME and an empty working folder. numbix lays out the
# user's own data folder under XDG and says so once, its FILE CONVERSION
# starts the installed remaker, the tracker's (S)plit starts HALVER from
# lib/textsuite; every installed program answers --version and --help, and
# every manual page renders without a warning.
source "$(dirname "$0")/lib.bash"
BUILD="$(cd "$BIN/.." && pwd)"
P="$WORK/prefix"
cmake --install "$BUILD" --prefix "$WORK/staged" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; exit 1; }
# Relocatable: the tree works wherever it is moved to.
mv "$WORK/staged" "$P"

for program in numbix numbfile remaker lottostats tickex folio marketeer quotefeed mkdata samplestocks \
               drawings2lot stockchart stockstats; do
  [[ -x "$P/bin/$program" ]] || { echo "FAILED: bin/$program was not installed" >&2; exit 1; }
done
for program in HALVER PRESETS tickedit tickprint; do
  [[ -x "$P/lib/textsuite/$program" ]] || { echo "FAILED: lib/textsuite/$program was not installed" >&2; exit 1; }
  [[ ! -e "$P/bin/$program" ]] || { echo "FAILED: $program, started only by the tracker, is in bin/" >&2; exit 1; }
done
for program in "$P"/bin/* "$P"/lib/textsuite/*; do
  name=$(basename "$program")
  # Whole answers first: a pipe closed early would end the program by SIGPIPE.
  version=$("$program" --version) help=$("$program" --help)
  grep -qx "$name (textsuite) [0-9.]*" <<<"$version" || { echo "FAILED: $name --version: $version" >&2; exit 1; }
  [[ "$help" == "usage: $name"* ]] || { echo "FAILED: $name --help: $help" >&2; exit 1; }
done

# Every page of bin/'s commands is there, and renders without a warning.
for program in "$P"/bin/*; do
  [[ -f "$P/share/man/man1/$(basename "$program").1.gz" ]] || { echo "FAILED: no page for $program" >&2; exit 1; }
done
for page in "$P"/share/man/man1/*.gz "$P"/share/man/man5/*.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "FAILED: $page: $warnings" >&2; exit 1; }
done
ls "$P"/share/man/man5/presets.cfg.5.gz "$P"/share/man/man5/printer.conf.5.gz >/dev/null

# A new user: fresh HOME, nothing in the working folder, the suite on PATH.
mkdir -p "$WORK/home" "$WORK/empty"
RUN="cd '$WORK/empty' && env -u DATA -u XDG_DATA_HOME HOME='$WORK/home' PATH='$P/bin:/usr/bin:/bin'"
start a "$RUN numbix 2>'$WORK/said.txt'; echo EXITED-\$?; sleep 60"
wait_for a "Ballvane"
OWN="$WORK/home/.local/share/textsuite"
for file in lotto/FIVE69PB.LOT lotto/RANDOMNO.DAT stock/stock.idx; do
  [[ -f "$OWN/$file" ]] || { echo "FAILED: $OWN/$file was not laid out" >&2; exit 1; }
done
keys a M-u f                                   # UTILITIES > FILE CONVERSION
wait_for a "LOTTERY FILE CONVERSION AND DRAWING IMPORT"
wait_for a "FIVE69PB"
keys a Escape
wait_for a "Alt + First Menu Letter"
keys a Escape
wait_for a "EXITED-0"
grep -q "^numbix: no data folder here; laid out your own: $OWN (--data DIR takes another)$" "$WORK/said.txt" || { echo "FAILED: said: $(cat "$WORK/said.txt")" >&2; exit 1; }
[[ $(grep -c "laid out" "$WORK/said.txt") -eq 1 ]] || { echo "FAILED: said more than once" >&2; exit 1; }
[[ -z "$(ls -A "$WORK/empty")" ]] || { echo "FAILED: the working folder was written" >&2; exit 1; }

# Started again: the same folder, nothing said.
start b "$RUN numbix 2>'$WORK/said2.txt'; echo EXITED-\$?; sleep 60"
wait_for b "Ballvane"
keys b Escape
wait_for b "EXITED-0"
[[ ! -s "$WORK/said2.txt" ]] || { echo "FAILED: the second start said: $(cat "$WORK/said2.txt")" >&2; exit 1; }

# The tracker on the same folder: (S)plit Stock starts the installed HALVER.
"$P/bin/samplestocks" "$OWN/stock" >/dev/null
start c "$RUN tickex; echo EXITED-\$?; sleep 60"
wait_for c "DEMO AIR"
keys c s
wait_for c "Stock Split Module"
keys c Escape
wait_for c "SELECT DESIRED ACTION"
keys c q
wait_for c "EXITED-0"
echo "installed suite: passed"
