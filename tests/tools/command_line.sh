#!/usr/bin/env bash
# Every program and tool answers --help and --version on stdout with exit 0
# before doing anything else (no folder made, no terminal touched: stdin is
# no terminal here), and a wrong command line with "NAME: why" and the usage
# on stderr and exit 2. The first argument is the folder holding the built
# programs.
set -uo pipefail
BIN="$(cd "$1" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# A wrong line for each: one argument too many or an unknown option.
declare -A wrong=(
  [numbix]="stray" [numbfile]="stray" [remaker]="a b" [lottostats]="--bogus"
  [tickex]="stray" [folio]="--data" [marketeer]="stray" [quotefeed]="--bogus a b c"
  [HALVER]="stray" [PRESETS]="stray" [tickedit]="stray" [tickprint]="stray"
  [stockstats]="--bogus" [termdemo]="stray" [mkdata]="a b" [samplestocks]="a b" [drawings2lot]="a" [clipbuild]="a" [stockchart]="a b"
)
version=""
for program in "${!wrong[@]}"; do
  [[ -x "$BIN/$program" ]] || { fail "$program was not built"; continue; }
  timeout 10 "$BIN/$program" --help </dev/null >out.txt 2>err.txt
  status=$?
  [[ $status -eq 0 ]] || fail "$program --help gave $status"
  head -1 out.txt | grep -q "^usage: $program" || fail "$program --help printed: $(head -2 out.txt)"
  grep -q -- "--version" out.txt || fail "$program --help does not name --version"
  [[ ! -s err.txt ]] || fail "$program --help wrote on stderr: $(cat err.txt)"

  timeout 10 "$BIN/$program" --version </dev/null >out.txt 2>err.txt
  status=$?
  [[ $status -eq 0 ]] || fail "$program --version gave $status"
  line=$(cat out.txt)
  [[ "$line" =~ ^$program\ \(textsuite\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed \"$line\""
  [[ -z "$version" || "${line##* }" == "$version" ]] || fail "$program has version ${line##* }, others $version"
  version=${line##* }

  # shellcheck disable=SC2086
  timeout 10 "$BIN/$program" ${wrong[$program]} </dev/null >out.txt 2>err.txt
  status=$?
  [[ $status -eq 2 ]] || fail "$program ${wrong[$program]} gave $status (wanted 2): $(cat err.txt)"
  grep -q "^usage: $program\|^       $program" err.txt || fail "$program ${wrong[$program]} gave no usage: $(cat err.txt)"
  [[ ! -s out.txt ]] || fail "$program ${wrong[$program]} wrote on stdout"
done

# Nothing was laid out or written by any of the above (mkdata --version once
# made a folder of that name).
leftovers=$(ls -A | grep -v '^out.txt$\|^err.txt$')
[[ -z "$leftovers" ]] || fail "the calls above left: $leftovers"

# numbfile on its own says what it is for, and ends with 2.
timeout 10 "$BIN/numbfile" </dev/null >out.txt 2>err.txt
status=$?
[[ $status -eq 2 ]] || fail "numbfile alone gave $status"
grep -q "start numbix" err.txt || fail "numbfile alone said: $(cat err.txt)"

if ((failures > 0)); then
  echo "$failures failed"
  exit 1
fi
echo "command lines: passed"
