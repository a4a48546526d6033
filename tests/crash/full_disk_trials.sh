#!/usr/bin/env bash
# Full-disk trials: every save of the crash trials made on a small memory
# file system left with 0, 4, 8, 16, 32, 64 and 128 KiB free. A save that
# fails must say so (exit 1; a full-screen program's save, in its fault
# box) and leave every file old; one that succeeds
# must leave every file new; a start afterwards on the still full disk (the
# folders' locks, the stock files opened) must succeed and find nothing to
# mend wrongly, and no temporary or journal may stay behind.
#
#   full_disk_trials.sh BIN
#
# Mounts a tmpfs, so it runs as root only (`make full-disk-trials`); the
# figures end the output.
set -uo pipefail
BIN="$(cd "$1" && pwd)"
DRIVER="$BIN/crash_driver"
[[ $(id -u) -eq 0 ]] || { echo "full-disk trials mount a small file system: run them as root" >&2; exit 1; }
WORK="$(mktemp -d)"
DISK="$WORK/disk"
mkdir "$DISK"
trap 'umount "$DISK" 2>/dev/null; rm -rf "$WORK"' EXIT
mount -t tmpfs -o size=4m tmpfs "$DISK" || exit 1
source "$(dirname "$0")/trial_folder.bash"
make_start_folder "$WORK/start" || exit 1

tried=0 refused=0 completed=0 wrong=0
for save in "${SAVES[@]}"; do
  fresh "$WORK/start" "$WORK/new"
  "$DRIVER" "$WORK/new" "$save" >/dev/null || { echo "FAILED: the save $save does not run" >&2; exit 1; }
  state "$WORK/new" >"$WORK/new.state"
  state "$WORK/start" >"$WORK/old.state"
  for free in 0 4 8 16 32 64 128; do
    fresh "$WORK/start" "$DISK/run"
    # Fill the disk, then give back FREE KiB.
    dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null
    ((free > 0)) && truncate -s "-$((free * 1024))" "$DISK/filler"
    said=$("$DRIVER" "$DISK/run" "$save" 2>&1)
    rc=$?
    tried=$((tried + 1))
    # The start comes while the disk is still full: a program must start
    # there (a refused save that left its undo for later would block it).
    check=$("$DRIVER" "$DISK/run" check 2>&1)
    checked=$?
    rm -f "$DISK/filler"
    if ((checked != 0)); then
      echo "WRONG: $save with ${free} KiB free: the start after it failed: $check" >&2
      wrong=$((wrong + 1))
      continue
    fi
    state "$DISK/run" >"$WORK/run.state"
    left=$(cd "$DISK/run" && find lotto stock \( -name '*.tmp-*' -o -name '*.jnl*' \) | tr '\n' ' ')
    if [[ -n "$left" ]]; then
      echo "WRONG: $save with ${free} KiB free left $left" >&2
      wrong=$((wrong + 1))
    elif cmp -s "$WORK/run.state" "$WORK/old.state" && ((rc == 1)); then
      refused=$((refused + 1))
    elif cmp -s "$WORK/run.state" "$WORK/new.state" && ((rc == 0)); then
      completed=$((completed + 1))
    else
      echo "WRONG: $save with ${free} KiB free (exit $rc: $said) leaves:" >&2
      diff "$WORK/old.state" "$WORK/run.state" | sed 's/^/  /' >&2
      wrong=$((wrong + 1))
    fi
  done
  echo "$save: 7 fillings"
done

echo "full-disk trials: $tried saves tried, $refused refused with every file old, $completed completed," \
  "$wrong wrong (lost, half written, failure not told, or left behind)"
((wrong == 0))
