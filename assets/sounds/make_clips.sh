#!/usr/bin/env bash
# Remakes the clip recordings and the two clip libraries in this folder.
#   make_clips.sh CLIPBUILD [--wav]
# CLIPBUILD is the built clipbuild tool (build/bin/clipbuild). With --wav
# the recordings are made afresh first (needs espeak-ng and sox, which are
# only needed here, not to build or run the programs).
set -euo pipefail
clipbuild=$(realpath "$1")
cd "$(dirname "$0")"

if [ "${2:-}" = "--wav" ]; then
  speak() {  # speak NAME TEXT
    espeak-ng -v en-us -s 165 -p 45 -a 180 -w "$1.raw.wav" "$2"
    # Trimmed at both ends, mono 16-bit at 22 050 Hz, levelled.
    sox "$1.raw.wav" -r 22050 -c 1 -b 16 "$1.wav" \
      silence 1 0.02 1% reverse silence 1 0.02 1% reverse norm -1
    rm -f "$1.raw.wav"
  }
  speak file "Please load a lottery file."
  speak wheel "Please choose a wheel size."
  speak strategy "Please choose a strategy."
  # The alert: two short falling tones.
  sox -n -r 22050 -c 1 -b 16 error.wav \
    synth 0.16 square 988 vol 0.7 : synth 0.04 sine 0 vol 0 : synth 0.26 square 659 vol 0.7 \
    fade 0.005 0.26 0.02
fi

# The buffers the programs load these clips into (16-bit words, less one).
"$clipbuild" --buffers 9000 9000 --emphasis 0 lottery.slb error=error.wav
"$clipbuild" --buffers 4864 4449 help.slb file=file.wav wheel=wheel.wav strategy=strategy.wav
