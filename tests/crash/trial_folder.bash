# What the crash and full-disk trials share: the saves the crash driver
# makes, the data folder every save starts from, and the state of a folder.
# Sourced; BIN and DRIVER must be set.

SAVES=(scan drawing lottery create settings post add delete rename recalc portfolio import split correct presets folio halver
  numbix-scan)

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

# damaged_variants FILE OUT: the damaged forms of FILE the malformed-file
# trials feed the programs, one file each in OUT (named 01-..., in order).
damaged_variants() {
  local file=$1 out=$2 size
  size=$(stat -c %s "$file")
  mkdir -p "$out"
  : >"$out/01-empty"
  head -c $((size / 2)) "$file" >"$out/02-cut-at-half"
  head -c $((size - 3)) "$file" >"$out/03-cut-before-its-end"
  awk 'BEGIN { srand(7); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 256) }' >"$out/04-random-bytes"
  cp "$file" "$out/05-zeros-at-the-start" && dd if=/dev/zero of="$out/05-zeros-at-the-start" bs=1 count=16 conv=notrunc 2>/dev/null
  cp "$file" "$out/06-ff-at-the-start" && printf '\377%.0s' $(seq 32) | dd of="$out/06-ff-at-the-start" bs=1 conv=notrunc 2>/dev/null
  cp "$file" "$out/07-ff-in-the-middle" && printf '\377%.0s' $(seq 32) |
    dd of="$out/07-ff-in-the-middle" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null
  { cat "$file"; head -c $((1 << 20)) /dev/zero | tr '\0' '7'; } >"$out/08-a-megabyte-appended"
  sed '1s/.*/-5/' "$file" >"$out/09-first-line-negative"
  sed '2s/.*/99999999999/' "$file" >"$out/10-second-line-huge"
  mkfifo "$out/11-a-pipe"
  mkdir "$out/12-a-folder"
}

# malformed_trials: every damaged form of FIVE69PB.HIS through the scan's
# Save Entry (which merges the history first), and of lottery.slb through
# the notice clip's loading and playing. Each must end by itself (no
# signal, no hang), the damaged file left as it was unless it was read as
# a history; the figures go to tried, read and refused.
malformed_trials() {
  local work=$1 kind name variant rc said
  for kind in his slb; do
    name=$([[ $kind == his ]] && echo FIVE69PB.HIS || echo lottery.slb)
    rm -rf "$work/variants"
    damaged_variants "$work/start/lotto/$name" "$work/variants"
    for variant in "$work/variants"/*; do
      fresh "$work/start" "$work/bad"
      rm -f "$work/bad/lotto/$name"
      if [[ -p $variant ]]; then mkfifo "$work/bad/lotto/$name"; elif [[ -d $variant ]]; then mkdir "$work/bad/lotto/$name"; else cp "$variant" "$work/bad/lotto/$name"; fi
      local before
      before=$(cd "$work/bad/lotto" && { [[ -f $name ]] && md5sum "$name" || echo "not a file"; })
      said=$(timeout 20 "$DRIVER" "$work/bad" "$([[ $kind == his ]] && echo scan || echo clips)" 2>&1)
      rc=$?
      tried=$((tried + 1))
      if ((rc > 1)); then
        echo "LOST: $name as $(basename "$variant"): the program ended with $rc ($said)" >&2
        lost=$((lost + 1))
        continue
      fi
      local after
      after=$(cd "$work/bad/lotto" && { [[ -f $name ]] && md5sum "$name" || echo "not a file"; })
      if [[ "$said" == *"history refused"* || $kind == slb ]]; then
        if [[ "$after" != "$before" ]]; then
          echo "LOST: $name as $(basename "$variant") was refused but changed" >&2
          lost=$((lost + 1))
        else
          refused=$((refused + 1))
        fi
      elif ((rc == 0)); then
        read=$((read + 1))
      else
        echo "LOST: $name as $(basename "$variant"): the save failed: $said" >&2
        lost=$((lost + 1))
      fi
    done
  done
}
