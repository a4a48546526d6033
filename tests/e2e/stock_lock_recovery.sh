#!/usr/bin/env bash
# A stock folder holding a journal of the multi-file change (the stock
# programs keep their own changes in stock.jnl, but a folder can be handed
# one: lottery files copied in, a folder put together by hand): taking the
# folder's lock finishes that change or sets the journal aside, and the
# program that took the lock says so in a box, as it says what stock.jnl
# undid. Before, the files changed without a word. Through marketeer (the
# lock is handed to tickex, which then finds nothing left), tickex, an
# outside program and folio started on their own, and on a folder the
# tracker may not write.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
stock="$WORK/data/stock"

# A scan's save killed between its renames leaves lotto/ with a journal,
# the new history and the temporary of the new lottery file (as in
# numbix_interrupted_save.sh); those, copied into stock/, are the change
# the lock finds there.
"$BIN/crash_driver" "$WORK/data" scan
(strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=3 \
  "$BIN/crash_driver" "$WORK/data" scan || true) >/dev/null 2>&1
[ -f "$WORK/data/lotto/.file-change.jnl" ] || { echo "FAILED: the kill left no change journal" >&2; exit 1; }
mkdir "$WORK/change"
(cd "$WORK/data/lotto" && cp -a .file-change.jnl FIVE69PB.LOT FIVE69PB.HIS FIVE69PB.LOT.tmp-* "$WORK/change/")
lay_change() { cp -a "$WORK/change/." "$stock/"; }

for program in marketeer tickex tickedit folio; do
  lay_change
  [ -f "$stock/.file-change.jnl" ] || { echo "FAILED: no journal laid for $program" >&2; exit 1; }
  start "$program" "cd $WORK/data && $BIN/$program; sleep 60"
  wait_for "$program" "INTERRUPTED CHANGE"
  wait_for "$program" "An interrupted save was completed: FIVE69PB.HIS, FIVE69PB.LOT."
  [ -f "$stock/.file-change.jnl" ] && { echo "FAILED: $program left the journal" >&2; exit 1; }
  ls "$stock"/FIVE69PB.LOT.tmp-* >/dev/null 2>&1 && { echo "FAILED: $program left the temporary" >&2; exit 1; }
  keys "$program" Enter
  case "$program" in
    marketeer | tickex) wait_for "$program" "SELECT DESIRED ACTION" ;;
    tickedit) wait_for "$program" "DEMO AIR" ;;
    folio) wait_for "$program" "STOCK PORTFOLIO" ;;
  esac
  wait_gone "$program" "INTERRUPTED CHANGE"
  "${T[@]}" kill-session -t "$program"
done

printf 'not a journal' >"$stock/.file-change.jnl"
start bad "cd $WORK/data && $BIN/tickex; sleep 60"
wait_for bad "INTERRUPTED CHANGE"
wait_for bad "A damaged change journal was set aside as"
[ -f "$stock/.file-change.jnl.bad" ] || { echo "FAILED: the journal was not set aside" >&2; exit 1; }
keys bad Enter
wait_for bad "SELECT DESIRED ACTION"
"${T[@]}" kill-session -t bad

# On a folder the tracker may not write nothing is finished, and it says so.
lay_change
cd "$WORK/data"
as_reader "$BIN/tickex" stock
before=$(cd stock && md5sum .file-change.jnl FIVE69PB.* stock.*)
start ro "${run[*]}; sleep 60"
wait_for ro "INTERRUPTED CHANGE"
wait_for ro "An interrupted save waits to be finished in this folder, which"
keys ro Enter
wait_for ro "SELECT DESIRED ACTION"
[[ "$(cd stock && md5sum .file-change.jnl FIVE69PB.* stock.*)" == "$before" ]] || { echo "FAILED: the read-only tracker changed stock/" >&2; exit 1; }
echo "stock_lock_recovery: passed"
