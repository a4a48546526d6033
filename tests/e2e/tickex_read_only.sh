#!/usr/bin/env bash
# The tracker on a stock folder it may not write: it starts and shows the
# stocks, a command that would change them says why it cannot, and no file
# is touched. (Run as root, the tracker runs as nobody, for whom the folder
# is read-only.)
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"
as_reader "$BIN/tickex" stock
before=$(ls -l --full-time stock | md5sum)
start a "${run[*]}; echo EXITED-\$?; sleep 60"
wait_for a "THE MARKETEER"
wait_for a "DEMO AIR  29.28"
keys a u
wait_for a "READ-ONLY"
wait_for a "The stock files cannot be changed:"
wait_for a "cannot be written"
keys a Enter
wait_gone a "READ-ONLY"
keys a q
wait_for a "EXITED-0"
[[ "$(ls -l --full-time stock | md5sum)" == "$before" ]] || { echo "FAILED: the read-only tracker changed stock/" >&2; exit 1; }
echo "tickex on a read-only folder: passed"

# The same with the folder writable but the stock files read-only (their
# owner protected them): the tracker used to stop, saying the files cannot
# be read. The lock file is rewritten with its holder's name; the stock
# files must not change.
"${T[@]}" kill-session -t a
cp -a "$WORK/data" "$WORK/data2"
cd "$WORK/data2"
if [[ $(id -u) -eq 0 ]]; then
  chown 65534:65534 stock stock/.folder-lock  # the stock files stay root's: nobody may only read them
else
  chmod u+w stock && chmod a-w stock/stock.idx stock/stock.hdr stock/stock.dat  # the copy kept the folder read-only
fi
files() { (cd stock && ls -l --full-time stock.* && md5sum stock.*) | md5sum; }
before=$(files)
start b "${run[*]}; echo EXITED-\$?; sleep 60"
wait_for b "DEMO AIR  29.28"
keys b u
wait_for b "READ-ONLY"
wait_for b "cannot be written (Permission denied)"
keys b Enter
wait_gone b "READ-ONLY"
keys b q
wait_for b "EXITED-0"
[[ "$(files)" == "$before" ]] || { echo "FAILED: the tracker changed the read-only stock files" >&2; exit 1; }
echo "tickex on read-only stock files: passed"
