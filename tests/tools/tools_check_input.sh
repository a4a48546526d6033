#!/usr/bin/env bash
# The tools on input they cannot use: each says what is wrong on stderr and
# ends with exit 1, writing nothing it should not; a pipe given in place of a
# file is refused, never waited on; a data folder another program holds is
# left alone. The first argument is the folder holding the built programs.
set -uo pipefail
BIN="$(cd "$1" && pwd)"
PROBE="$BIN/lock_probe"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
cd "$WORK"
failures=0

# expect STATUS TEXT COMMAND...: runs COMMAND (20 s at most) and checks its
# exit status and that stderr holds TEXT.
expect() {
  local status=$1 text=$2
  shift 2
  timeout 20 "$@" >out.txt 2>err.txt
  local got=$?
  if [[ $got -ne $status ]] || { [[ -n "$text" ]] && ! grep -qF -- "$text" err.txt; }; then
    echo "FAILED: $* gave $got (wanted $status) and said: $(cat err.txt) (wanted: $text)" >&2
    failures=$((failures + 1))
  fi
}

# A 16-bit PCM WAV of COUNT samples at RATE Hz, mono.
le32() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))\\$(printf %03o $(($1 >> 16 & 255)))\\$(printf %03o $(($1 >> 24 & 255)))"; }
le16() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))"; }
wav() {
  local rate=$1 count=$2 bytes=$(($2 * 2))
  { printf RIFF; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16; le16 1; le16 1; le32 "$rate"; le32 $((rate * 2))
    le16 2; le16 16; printf data; le32 "$bytes"; head -c "$bytes" /dev/zero | tr '\0' '\020'; }
}
wav 8000 800 >ok.wav
wav 1 100000 >slow.wav
wav 8000 0 >empty.wav
mkfifo pipe.wav pipe.csv

# clipbuild
expect 1 "--buffers takes two word counts" "$BIN/clipbuild" --buffers x y a.slb A=ok.wav
expect 1 "--emphasis takes a number from 0 to 1" "$BIN/clipbuild" --emphasis 2 a.slb A=ok.wav
expect 1 "sample rate of 1 Hz is outside" "$BIN/clipbuild" a.slb A=slow.wav
expect 1 "holds no samples" "$BIN/clipbuild" a.slb A=empty.wav
expect 1 "given twice" "$BIN/clipbuild" a.slb A=ok.wav a=ok.wav
expect 1 "not a regular file" "$BIN/clipbuild" a.slb A=pipe.wav
[[ ! -e a.slb ]] || { echo "FAILED: clipbuild wrote a.slb after refusing" >&2; failures=$((failures + 1)); }
expect 0 "" "$BIN/clipbuild" a.slb A=ok.wav

# drawings2lot: a drawing of more numbers than the lottery draws, a word in
# place of a number, a pipe in place of the results.
printf 'date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10,n11,n12\n01/02/2020,1,2,3,4,5,6,7,8,9,10,11,12\n' >twelve.csv
printf 'date,n1,n2,n3,n4,n5,n6\n01/02/2020,1,2,x,4,5,6\n01/03/2020,1,2,3,4,5,6\n' >word.csv
expect 1 "12 numbers where the lottery draws 11" "$BIN/drawings2lot" twelve.csv TWELVE.LOT 6 11 49
[[ ! -e TWELVE.LOT ]] || { echo "FAILED: drawings2lot left TWELVE.LOT" >&2; failures=$((failures + 1)); }
expect 1 '"x" in "n3" is not a number' "$BIN/drawings2lot" word.csv WORD.LOT 6 6 49
expect 1 "not a regular file" "$BIN/drawings2lot" pipe.csv PIPE.LOT 6 6 49

# samplestocks: twice, a folder that is no stock folder, a folder in use.
"$BIN/mkdata" data >/dev/null
expect 0 "" "$BIN/samplestocks" data/stock
index=$(cat data/stock/stock.idx)
expect 1 "already holds DEMO AIR; nothing was added" "$BIN/samplestocks" data/stock
[[ "$(cat data/stock/stock.idx)" == "$index" ]] || { echo "FAILED: a second samplestocks changed stock.idx" >&2; failures=$((failures + 1)); }
mkdir empty
expect 1 "is not a stock folder" "$BIN/samplestocks" empty
[[ -z "$(ls empty)" ]] || { echo "FAILED: samplestocks made files in a folder that is no stock folder" >&2; failures=$((failures + 1)); }
expect 1 "is not there" "$BIN/samplestocks" missing

# A folder another program holds: the writers refuse, naming it.
sleep 30 | "$PROBE" data/stock exclusive tickex wait >/dev/null &
for _ in $(seq 100); do grep -q tickex data/stock/.folder-lock 2>/dev/null && break; sleep 0.05; done
expect 1 "is in use by tickex (process" "$BIN/samplestocks" data/stock
expect 1 "is in use by tickex (process" "$BIN/stockchart" data "DEMO AIR" chart.png
expect 1 "is in use by tickex (process" "$BIN/mkdata" data
sleep 30 | "$PROBE" data/lotto exclusive numbix wait >/dev/null &
for _ in $(seq 100); do grep -q numbix data/lotto/.folder-lock 2>/dev/null && break; sleep 0.05; done
printf 'date,n1,n2,n3,n4,n5,n6\n01/03/2020,1,2,3,4,5,6\n' >six.csv
expect 1 "is in use by numbix (process" "$BIN/drawings2lot" six.csv data/lotto/SIX.LOT 6 6 49
rm data/lotto/.folder-lock  # the lock is the folder's: removing its lock file lets nobody in
expect 1 "is in use by" "$BIN/drawings2lot" six.csv data/lotto/SIX.LOT 6 6 49
[[ ! -e data/lotto/SIX.LOT ]] || { echo "FAILED: drawings2lot wrote into a folder in use" >&2; failures=$((failures + 1)); }
kill %1 %2 2>/dev/null
wait 2>/dev/null
expect 0 "" "$BIN/stockchart" data "DEMO AIR" chart.png
# Names reach the terminal with their control characters shown as '?'.
expect 1 'no stock named "DEMO?[2JBANK"' "$BIN/stockchart" data $'DEMO\e[2JBANK' chart2.png
! grep -q $'\e' err.txt || { echo "FAILED: stockchart wrote an escape sequence from a name" >&2; failures=$((failures + 1)); }
expect 1 '?]0;title?.csv' "$BIN/drawings2lot" $'\e]0;title\a.csv' TITLE.LOT 6 6 49
! grep -q $'[\e\a]' err.txt || { echo "FAILED: drawings2lot wrote control characters from a name" >&2; failures=$((failures + 1)); }
# A full-screen program that cannot start says why with the folder's name as '?' where it has control characters.
mkdir $'odd\e]0;title\a'
expect 1 'cannot enter the data directory "stock" in' bash -c "cd \$'odd\\e]0;title\\a' && exec \"$BIN/tickex\" --data . </dev/null"
! grep -q $'[\e\a]' err.txt || { echo "FAILED: tickex wrote control characters from a folder name" >&2; failures=$((failures + 1)); }
expect 0 "" "$BIN/drawings2lot" six.csv data/lotto/SIX.LOT 6 6 49
# Outside a data folder it makes no lock file.
expect 0 "" "$BIN/drawings2lot" six.csv SIX.LOT 6 6 49
[[ ! -e .folder-lock ]] || { echo "FAILED: drawings2lot left a lock file outside a data folder" >&2; failures=$((failures + 1)); }
# drawings2lot makes only a lottery the builder would make.
expect 1 "the highest number is 12 to 104 (the smallest wheel holds 12 numbers), not 11" \
  "$BIN/drawings2lot" six.csv ELEVEN.LOT 6 6 11
expect 1 "a lottery draws 5 to 11 numbers, not 4" "$BIN/drawings2lot" six.csv FOUR.LOT 4 4 49
expect 1 "a ticket holds 5 to 6 numbers when 6 are drawn, not 7" "$BIN/drawings2lot" six.csv SEVEN.LOT 7 6 49
expect 1 "TICKET, DRAW and HIGHEST are whole numbers" "$BIN/drawings2lot" six.csv SIXDRAWN.LOT 6 six 49
expect 1 '"A.B.LOT" is no lottery file name' "$BIN/drawings2lot" six.csv A.B.LOT 6 6 49
expect 1 '"SIX.CSV" is no lottery file name' "$BIN/drawings2lot" six.csv SIX.CSV 6 6 49
for made in ELEVEN.LOT FOUR.LOT SEVEN.LOT SIXDRAWN.LOT A.B.LOT SIX.CSV; do
  [[ ! -e $made ]] || { echo "FAILED: drawings2lot wrote $made after refusing" >&2; failures=$((failures + 1)); }
done

# mkdata over names taken by what no program reads as that file (a folder,
# a pipe, a link to nothing, a settings file cut to nothing): each is said,
# with exit 1, and nothing is laid out, the lock files it made not either.
mkdir -p taken/lotto taken/stock/stock.idx
mkfifo taken/lotto/lottery.slb
ln -s nowhere taken/stock/folio.dat
expect 1 "taken/stock/stock.idx is a folder, not a file: nothing was laid out" "$BIN/mkdata" taken
grep -qF "taken/lotto/lottery.slb is not a regular file" err.txt &&
  grep -qF "taken/stock/folio.dat is a link to nothing" err.txt ||
  { echo "FAILED: mkdata did not name every taken name: $(cat err.txt)" >&2; failures=$((failures + 1)); }
[[ "$(ls -A taken/lotto taken/stock | tr '\n' ' ')" == "taken/lotto: lottery.slb  taken/stock: folio.dat stock.idx " ]] ||
  { echo "FAILED: mkdata laid out files beside taken names: $(ls -A taken/*)" >&2; failures=$((failures + 1)); }
mkdir -p cut/lotto && : >cut/lotto/RANDOMNO.DAT
expect 1 "cut/lotto/RANDOMNO.DAT is 0 bytes long, too short for the 5000 records" "$BIN/mkdata" cut
[[ -z "$(ls -A cut/stock)" && "$(ls -A cut/lotto)" == RANDOMNO.DAT ]] ||
  { echo "FAILED: mkdata laid out beside a damaged RANDOMNO.DAT" >&2; failures=$((failures + 1)); }

if ((failures > 0)); then
  echo "tools: $failures case(s) failed" >&2
  exit 1
fi
echo "tools: every case passed"
