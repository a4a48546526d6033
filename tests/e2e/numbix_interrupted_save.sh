#!/usr/bin/env bash
# A scan's save killed between its renames (history new, lottery file old)
# is finished when the analyser starts, and the analyser says so in a box;
# a change journal too damaged to act on is set aside and the box says that
# nothing was changed; on a folder it may not write, the analyser says the
# save waits to be finished. Before, all three happened without a word.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
lotto="$WORK/data/lotto"
"$BIN/crash_driver" "$WORK/data" scan
cp -a "$WORK/data" "$WORK/new" && "$BIN/crash_driver" "$WORK/new" scan
# The first rename puts the journal in place, the second the history: the
# kill at the third leaves the lottery file old beside the new history.
(strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=3 \
  "$BIN/crash_driver" "$WORK/data" scan || true) >/dev/null 2>&1
[ -f "$lotto/.file-change.jnl" ] || { echo "FAILED: the kill left no change journal" >&2; exit 1; }
cmp -s "$lotto/FIVE69PB.LOT" "$WORK/new/lotto/FIVE69PB.LOT" && { echo "FAILED: the lottery file was already new" >&2; exit 1; }
cp -a "$WORK/data" "$WORK/readonly"

start a "cd $WORK/data && $BIN/numbix; sleep 60"
wait_for a "INTERRUPTED SAVE"
wait_for a "An interrupted save was completed: FIVE69PB.HIS, FIVE69PB.LOT."
for f in FIVE69PB.LOT FIVE69PB.HIS; do
  cmp -s "$lotto/$f" "$WORK/new/lotto/$f" || { echo "FAILED: $f is not the saved one" >&2; exit 1; }
done
keys a Enter
wait_for a "Alt + First Menu Letter"
keys a Escape
"${T[@]}" kill-session -t a

printf 'not a journal' >"$lotto/.file-change.jnl"
start b "cd $WORK/data && $BIN/numbix; sleep 60"
wait_for b "INTERRUPTED SAVE"
wait_for b "A damaged change journal was set aside as .file-change.jnl.bad;"
wait_for b "nothing was changed."
[ -f "$lotto/.file-change.jnl.bad" ] || { echo "FAILED: the journal was not set aside" >&2; exit 1; }
keys b Enter
wait_for b "Alt + First Menu Letter"
"${T[@]}" kill-session -t b

# The same interrupted save on a folder the analyser may not write (run as
# root, it runs as nobody): nothing can be finished there, the user is told.
cd "$WORK/readonly"
as_reader "$BIN/numbix" lotto
before=$(cd lotto && md5sum .file-change.jnl FIVE69PB.*)
start c "${run[*]}; sleep 60"
wait_for c "INTERRUPTED SAVE"
wait_for c "An interrupted save waits to be finished in this folder, which"
[[ "$(cd lotto && md5sum .file-change.jnl FIVE69PB.*)" == "$before" ]] || { echo "FAILED: the read-only analyser changed lotto/" >&2; exit 1; }
keys c Enter
wait_for c "Alt + First Menu Letter"
echo "numbix_interrupted_save: passed"
