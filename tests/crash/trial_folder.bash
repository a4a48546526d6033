# What the crash and full-disk trials share: the saves the crash driver
# makes, the data folder every save starts from, and the state of a folder.
# Sourced; BIN and DRIVER must be set.

SAVES=(scan lottery create settings post add delete rename recalc portfolio import split correct)

# make_start_folder DIR: laid out, three stocks, a history, a purchase of
# the first stock in folio.dat, and 130 weekdays of prices for the first
# stock after its newest day (05/17/95).
make_start_folder() {
  local dir=$1
  "$BIN/mkdata" "$dir" >/dev/null || return 1
  "$BIN/samplestocks" "$dir/stock" >/dev/null || return 1
  "$DRIVER" "$dir" scan || return 1
  "$DRIVER" "$dir" portfolio || return 1
  mkdir -p "$dir/import"
  {
    echo "Date,Open,High,Low,Close,Adj Close,Volume"
    local d=1995-05-18 n=0 close
    while ((n < 130)); do
      if (($(date -d "$d" +%u) < 6)); then
        close=$(awk -v n="$n" 'BEGIN { printf "%.2f", 29.3 + 0.4 * sin(n / 5) }')
        echo "$d,$close,$(awk -v c="$close" 'BEGIN { printf "%.2f,%.2f", c + 0.2, c - 0.2 }'),$close,$close,$((9000 + n))"
        n=$((n + 1))
      fi
      d=$(date -d "$d + 1 day" +%F)
    done
  } >"$dir/import/prices.csv"
}

# The state of a data folder: every file but the lock files, with its bytes.
state() { (cd "$1" && find lotto stock -type f ! -name .folder-lock -print0 | sort -z | xargs -0 md5sum); }
fresh() { rm -rf "$2" && cp -a "$1" "$2"; }
