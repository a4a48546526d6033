#!/usr/bin/env bash
# The stock chart in half blocks (tmux offers no graphics), at 80 x 25 and
# at 160 x 50: every text of the saved picture reads on the screen as real
# text, and so do the key hint and where S saved the picture.
source "$(dirname "$0")/lib.bash"
"$BIN/mkdata" "$WORK/data" >/dev/null
"$BIN/samplestocks" "$WORK/data/stock" >/dev/null
cd "$WORK/data"
"$BIN/stockchart" --labels . "DEMO AIR" "$WORK/air.png" >"$WORK/labels"
[ "$(wc -l <"$WORK/labels")" -gt 20 ] || { echo "FAILED: the chart has too few texts"; cat "$WORK/labels"; exit 1; }

for size in 80x25 160x50; do
  session="chart${size}"
  "${T[@]}" new-session -d -s "$session" -x "${size%x*}" -y "${size#*x}" "$BIN/tickex; echo EXITED-\$?; sleep 60"
  wait_for "$session" "DEMO AIR"
  keys "$session" g
  wait_for "$session" "Stock Graphing Module"
  keys "$session" Enter
  wait_for "$session" "Accept"
  keys "$session" Enter
  wait_for "$session" "other keys: back"
  screen_of "$session" >"$WORK/screen"
  while IFS= read -r label; do
    grep -qwF -- "$label" "$WORK/screen" ||
      { echo "FAILED at $size: \"$label\" cannot be read on the screen"; cat "$WORK/screen"; exit 1; }
  done <"$WORK/labels"
  keys "$session" s
  # The whole path, or as much of its end as the line has room for.
  wait_for "$session" "/data/stock/chart-DEMOAIR-"
  screen_of "$session" | grep -qE "Saved as ($WORK|\.\.\.)" ||
    { echo "FAILED at $size: the folder is not named"; screen_of "$session"; exit 1; }
  keys "$session" x
  wait_for "$session" "Stock Graphing Module"
  # Quit, so the stock folder's lock is free for the next size's tracker.
  keys "$session" Escape
  wait_for "$session" "SELECT DESIRED ACTION"
  keys "$session" q
  wait_for "$session" "EXITED-0"
  "${T[@]}" kill-session -t "$session"
done
echo "tickex chart labels in half blocks: passed"
