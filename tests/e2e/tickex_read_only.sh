#!/usr/bin/env bash
# The tracker on a stock folder it may not write: it starts and shows the
# stocks, a command that would change them says why it cannot, and no file
# is touched. (Run as root, the tracker runs as nobody, for whom the folder
# is read-only.)
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data"
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"
run=("$BIN/tickex")
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || { echo "tickex read-only: skipped (no setpriv to run as another user)"; exit 0; }
  chmod -R a+rX "$WORK"
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$BIN/tickex")
else
  chmod a-w stock
fi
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
