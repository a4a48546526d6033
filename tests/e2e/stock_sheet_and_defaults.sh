#!/usr/bin/env bash
# The stock programs through their launcher in a real terminal: marketeer
# starts the tracker; (P)rint Trading Sheet prints the sheet and saves the
# charts beside it; (M)odify Defaults changes a colour of the tracker and the
# lengths a new stock is offered; the tracker shows the new colour at once,
# and so does the next start through the launcher. make run-stock goes
# through the launcher too.
source "$(dirname "$0")/lib.bash"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"
"$BIN/mkdata" "$WORK/data" >/dev/null
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
printf '1\r\n"DEMO AIR","01/15/95",40,20,900,27.125,0\r\n' >"$WORK/data/stock/folio.dat"
cd "$WORK/data"
# The colour of the menu's highlighted "(A)DD A STOCK": F4 on B3.
highlight() { "${T[@]}" capture-pane -e -p -t "${1:-a}" | grep -o $'\e\[[0-9;]*m  (A)DD A STOCK' | head -1; }
# A PC colour as the terminal gets it: the ANSI colour, the nearest of the
# 256 (tmux's own TERM has them) or, under COLORTERM=truecolor, its RGB value.
is_colour() { [[ "$1" == *"[$2m"* || "$1" == *"38;5;$3m"* || "$1" == *"38;2;$4m"* ]]; }

start a "$BIN/marketeer; echo EXITED-\$?; sleep 60"
wait_for a "SELECT DESIRED ACTION"
wait_for a "DEMO AIR  29.28"
red=$(highlight)
is_colour "$red" 31 124 "170;0;0" || { echo "FAILED: the highlight is not red at first: $red" >&2; exit 1; }

# While the tracker holds the stock folder, each program started beside it
# gives the lock's message and touches nothing.
for program in tickprint PRESETS marketeer; do
  if "$BIN/$program" 2>"$WORK/err.txt"; then echo "FAILED: $program ran on a folder in use" >&2; exit 1; fi
  grep -q "^$program: the data folder .*stock is in use by tickex" "$WORK/err.txt" ||
    { echo "FAILED: $program said:" >&2; cat "$WORK/err.txt" >&2; exit 1; }
done

# (P)rint Trading Sheet: the sheet and three pictures in printouts/, and back.
keys a p
wait_for a "Trading Sheet Module"
wait_for a "3 stocks, 1 purchase in the portfolio."
keys a p
wait_for a "TRADING SHEET PRINTED"
wait_for a "The charts of the 3 stocks are beside it, in printouts/:"
sheet=$(compgen -G "printouts/*-trading-sheet-*.txt")
grep -q "THE MARKETEER TRADING SHEET FOR" "$sheet"
grep -q "│DEMO AIR  │01/15/95│        40│     22.00│    29.28│    1171.20│    +271.20│" "$sheet" ||
  { echo "FAILED: the holding is not on the sheet" >&2; cat "$sheet" >&2; exit 1; }
[[ $(compgen -G "${sheet%.txt}-DEMO*.png" | wc -l) == 3 ]] || { echo "FAILED: not three charts" >&2; ls printouts >&2; exit 1; }
keys a Enter
wait_for a "SELECT DESIRED ACTION"

# (M)odify Defaults: F4 one colour on (magenta), the lengths 30 10 5, saved.
keys a m
wait_for a "MARKETEER DEFAULTS"
wait_for a "F4   4 Red"
keys a Down Down Down Down Right
wait_for a "F4   5 Magenta"
for _ in $(seq 28); do keys a Down; done
keys a 30 Enter 10 Enter 5 Enter
keys a S
wait_for a "DEFAULTS SAVED"
keys a Enter
wait_for a "SELECT DESIRED ACTION"
grep -q "^foreground 0 1 2 3 5 5 6" stock/presets.cfg
grep -q "^lengths 30 10 5" stock/presets.cfg
is_colour "$(highlight)" 35 127 "170;0;170" || { echo "FAILED: the tracker did not take the new colour: $(highlight)" >&2; exit 1; }

# A new stock is offered the lengths.
keys a a
wait_for a "STOCK LISTING ADD MODULE"
keys a ZED Enter Enter 12 Enter 11 Enter 11.5 Enter 100 Enter a
wait_for a "LONG INDEX LENGTH: 30"
# Esc goes back a step at a time: to the prices' confirmation, then out.
keys a Escape
wait_for a "Todays Close: 11.5"
keys a Escape
wait_for a "SELECT DESIRED ACTION"
keys a q
wait_for a "EXITED-0"

# The next start through the launcher has the saved colour from the start.
start b "$BIN/marketeer; echo EXITED-\$?; sleep 60"
wait_for b "SELECT DESIRED ACTION"
is_colour "$(highlight b)" 35 127 "170;0;170" || { echo "FAILED: the launcher did not hand the saved colour over" >&2; exit 1; }
keys b q
wait_for b "EXITED-0"

# Given a data folder without stock/, the launcher says where it is missing.
if (cd "$WORK" && DATA="$WORK" "$BIN/marketeer" 2>"$WORK/err.txt"); then echo "FAILED: no stock folder gave 0" >&2; exit 1; fi
grep -q 'marketeer: cannot enter the data directory "stock"' "$WORK/err.txt"

# make run-stock starts the tracker through the launcher: read from the
# Makefile's own text (its run-stock recipe), as a dry run of make would
# still build the tree.
recipe="$(awk '/^run-stock:/ { inside = 1; next } inside && /^\t/ { print; next } { inside = 0 }' "$SRC/Makefile")"
grep -q 'cd $(DATA) && .*/bin/marketeer$' <<<"$recipe" ||
  { echo "FAILED: make run-stock does not go through the launcher: ${recipe:-no recipe}" >&2; exit 1; }
echo "stock sheet and defaults end-to-end: passed"
