# Helpers for the end-to-end runs: a private tmux server, waiting for text.
# Sourced by the scripts of this folder; the first argument of each script is
# the folder holding the built programs.
set -euo pipefail
BIN="$(cd "$1" && pwd)"
WORK="$(mktemp -d)"
# One tmux server of this run's own, on a socket in its own folder, kept up
# until the end even while it has no session: a server left without sessions
# shuts down, and a session started while it does so fails with "server
# exited unexpectedly".
T=(tmux -S "$WORK/tmux.socket")
cleanup() { "${T[@]}" kill-server 2>/dev/null || true; chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
"${T[@]}" start-server \; set-option -g exit-empty off

# start NAME COMMAND: runs COMMAND in an 80x25 terminal.
start() {
  "${T[@]}" new-session -d -s "$1" -x 80 -y 25 "$2"
}
screen_of() { "${T[@]}" capture-pane -p -t "$1"; }
keys() { local s="$1"; shift; "${T[@]}" send-keys -t "$s" "$@"; }
# wait_for SESSION TEXT [SECONDS]: until the screen shows TEXT.
wait_for() {
  local s="$1" text="$2" limit="${3:-10}"
  local end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    if screen_of "$s" 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "FAILED: \"$text\" did not appear; the screen was:" >&2
  screen_of "$s" >&2 || true
  exit 1
}
# wait_gone SESSION TEXT: until the screen no longer shows TEXT.
wait_gone() {
  local s="$1" text="$2" end=$((SECONDS + 10))
  while ((SECONDS < end)); do
    if ! screen_of "$s" 2>/dev/null | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "FAILED: \"$text\" stayed on the screen:" >&2
  screen_of "$s" >&2 || true
  exit 1
}

# add_lottery SESSION NAME DRAWN PICKED HIGHEST: FILES > ADD in a running
# analyser builds a lottery without a power ball and hands back.
add_lottery() {
  local s="$1"
  keys "$s" M-f Down Enter
  wait_for "$s" "LOTTERY FILE BUILDING MODE"
  keys "$s" "$2" Enter
  wait_for "$s" "DRAW HOW MANY NUMBERS?"
  keys "$s" "$3" Enter "$4" Enter "$5" Enter
  wait_for "$s" "ARE ALL CORRECT (Y/N)?"
  keys "$s" y Enter
  wait_for "$s" "Alt + First Menu Letter"
}

# open_posting SESSION NAME [MM DD YY]: (U)pdate Stock by manual entry in a
# running tracker, the first stock picked, the date kept (or changed to the
# one given, which must come after the stock's newest day), up to the price
# form of NAME.
open_posting() {
  local s="$1"
  keys "$s" u
  wait_for "$s" "DATA LOADING METHOD"
  keys "$s" m
  wait_for "$s" "Stock Update Module"
  keys "$s" Enter
  wait_for "$s" "Accept  Cancel  Retry"
  keys "$s" a
  wait_for "$s" "THE CURRENT DATE IS"
  if [[ $# -ge 5 ]]; then
    keys "$s" c
    wait_for "$s" "MARKETEER DATE SETTING"
    keys "$s" "$3" Enter "$4" Enter "$5" Enter a
  else
    keys "$s" k
  fi
  wait_for "$s" "Posting $2 stock"
}

# as_reader PROGRAM FOLDER: sets `run` to start PROGRAM as a user who may
# read FOLDER but not write it: nobody (through setpriv) when the tests run
# as root, else the folder is made read-only. Without setpriv the script
# ends there, saying so.
as_reader() {
  if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null || { echo "$(basename "$0"): read-only part skipped (no setpriv)"; exit 0; }
    chmod -R a+rX "$WORK"
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$1")
  else
    run=("$1")
    chmod a-w "$2"
  fi
}
