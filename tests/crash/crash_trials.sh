#!/usr/bin/env bash
# Crash trials: every save of the suite killed at each of its writes,
# flushes, renames, unlinks and truncations in turn (strace's fault
# injection sends SIGKILL as the call is entered, so the call itself never
# happens), then a start as the programs make it (the folders' locks with
# their recovery, the stock files opened). After every kill the data folder
# must hold exactly the files of before the save or exactly those of after
# it: every file old or every file new, no temporary left over.
#
#   crash_trials.sh BIN [quick|all]
#
# quick tries the middle point of each call of each save; all
# tries every point. The figures (points tried, files checked, anything
# lost) end the output. Then the damaged-file trials: a lottery's scan
# history and the clip library in many damaged forms through the programs'
# routines that read them.
set -uo pipefail
BIN="$(cd "$1" && pwd)"
MODE="${2:-all}"
DRIVER="$BIN/crash_driver"
command -v strace >/dev/null || { echo "crash trials need strace (scripts/install-deps installs it)" >&2; exit 1; }
# The leak checker of a sanitizer build cannot run under ptrace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
CALLS=(write pwrite64 fsync fdatasync rename renameat renameat2 link linkat unlink unlinkat ftruncate)
source "$(dirname "$0")/trial_folder.bash"
make_start_folder "$WORK/start" || exit 1

points=0 files=0 lost=0 undone=0 named=0
for save in "${SAVES[@]}"; do
  fresh "$WORK/start" "$WORK/old"
  state "$WORK/old" >"$WORK/old.state"
  fresh "$WORK/old" "$WORK/new"
  "$DRIVER" "$WORK/new" "$save" || { echo "FAILED: the save $save does not run" >&2; exit 1; }
  state "$WORK/new" >"$WORK/new.state"
  if cmp -s "$WORK/old.state" "$WORK/new.state"; then echo "FAILED: the save $save changes nothing" >&2; exit 1; fi
  # How often the save makes each call.
  fresh "$WORK/old" "$WORK/count"
  strace -f -qq -o "$WORK/calls" -e trace="$(IFS=,; echo "${CALLS[*]}")" "$DRIVER" "$WORK/count" "$save" || exit 1
  trials=()
  for call in "${CALLS[@]}"; do
    n=$(grep -cE "^[0-9]+ +$call\(" "$WORK/calls")
    ((n == 0)) && continue
    case "$MODE" in
      quick) picks=$(((n + 1) / 2)) ;;
      *) picks=$(seq 1 "$n") ;;
    esac
    for k in $picks; do trials+=("$call:$k"); done
  done
  for trial in "${trials[@]}"; do
    call=${trial%%:*} k=${trial##*:}
    fresh "$WORK/old" "$WORK/run"
    (strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:signal=KILL:when=$k" \
      "$DRIVER" "$WORK/run" "$save"; :) >/dev/null 2>&1
    report=$("$DRIVER" "$WORK/run" check 2>&1) || { echo "FAILED: $save killed at $call #$k: $report" >&2; lost=$((lost + 1)); }
    state "$WORK/run" >"$WORK/run.state"
    points=$((points + 1))
    files=$((files + $(wc -l <"$WORK/run.state")))
    if ! cmp -s "$WORK/run.state" "$WORK/old.state" && ! cmp -s "$WORK/run.state" "$WORK/new.state"; then
      echo "LOST: $save killed at $call #$k leaves neither the old nor the new files:" >&2
      diff "$WORK/old.state" "$WORK/run.state" | sed 's/^/  /' >&2
      lost=$((lost + 1))
    fi
    # An undone stock change is named for the user: the change and its stock.
    if [[ "$report" == *"has been undone"* ]]; then
      undone=$((undone + 1))
      [[ "$report" =~ the\ (posting|adding|deleting|renaming|recalculation|import|correction|[0-9]+:[0-9]+\ split)\ of\ .*(DEMO|ZETA) ]] && named=$((named + 1)) ||
        echo "UNNAMED: $save killed at $call #$k was undone as: $report" >&2
    fi
  done
  echo "$save: ${#trials[@]} kill points"
done

tried=0 read=0 refused=0
malformed_trials "$WORK"
echo "damaged files ($tried: a lottery's scan history through the scan's Save Entry, the clip library through" \
  "the notice clip): $read read, $refused refused or left unplayed with the file as it was"

echo "crash trials ($MODE): $points kill points tried, $files files checked, $lost left anything lost or half" \
  "written; $undone stock changes undone on restart, $named of them named with their stock"
((lost == 0 && undone == named))
