#!/usr/bin/env bash
# scripts/check-layers on a small tree: passes on includes that follow the
# layers, and fails on each kind of include against them, one at a time.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree that follows the layers.
tree() {
  rm -rf "$work/repo" && mkdir -p "$work/repo" && cd "$work/repo"
  git init -q .
  mkdir -p kits/dos kits/window_kit lottery/common lottery/analysis lottery/screens lottery/numbix \
           lottery/numbfile stock/common stock/chart stock/tickex tools tests/lottery
  echo '#include "kits/dos/dos_services.h"' > kits/window_kit/window_kit.h
  printf '#include "kits/dos/dos_services.h"\n#include <vector>\n' > lottery/common/lottery_data.h
  echo '#include "lottery/common/lottery_data.h"' > lottery/analysis/ranking.h
  printf '#include "lottery/common/lottery_data.h"\n#include "kits/window_kit/window_kit.h"\n' \
    > lottery/screens/notice_box.h
  printf '#include "lottery/analysis/ranking.h"\n#include "lottery/screens/notice_box.h"\n' \
    > lottery/numbix/numbix_app.h
  echo '#include "lottery/numbix/numbix_app.h"' > lottery/numbix/main.cpp
  echo '#include "lottery/screens/notice_box.h"' > lottery/numbfile/numbfile_app.h
  echo '#include "kits/dos/dos_services.h"' > stock/common/stock_files.h
  echo '#include "stock/common/stock_files.h"' > stock/chart/stock_chart.h
  echo '#include "stock/chart/stock_chart.h"' > stock/tickex/tickex_app.h
  printf '#include "lottery/common/lottery_data.h"\n#include "stock/chart/stock_chart.h"\n' > tools/mkdata.cpp
  printf '#include "lottery/numbix/numbix_app.h"\n#include "stock/tickex/tickex_app.h"\n' > tests/lottery/t.cpp
}

tree
"$check" "$work/repo" > /dev/null || { echo "FAIL: a tree that follows the layers was refused"; exit 1; }

failed=0
# file | include planted into it | what it shows
while IFS='|' read -r file include what; do
  tree
  mkdir -p "$(dirname "$file")"
  echo "#include \"$include\"" >> "$file"
  if "$check" "$work/repo" > /dev/null 2> "$work/out"; then
    echo "FAIL: not refused: $what ($file includes $include)"
    failed=1
  elif ! grep -q "^$file:" "$work/out"; then
    echo "FAIL: refused without naming $file: $(cat "$work/out")"
    failed=1
  fi
done <<'CASES'
kits/window_kit/window_kit.h|lottery/common/lottery_data.h|a kit includes the lottery side
lottery/analysis/ranking.h|stock/common/stock_files.h|lottery includes stock
stock/tickex/tickex_app.h|lottery/common/lottery_data.h|stock includes lottery
lottery/common/lottery_data.h|kits/window_kit/window_kit.h|the data layer includes the window kit
stock/chart/stock_chart.h|kits/terminal/terminal_face.h|the logic layer includes the terminal
lottery/common/lottery_data.h|lottery/screens/notice_box.h|common includes a layer above it
lottery/common/lottery_data.h|lottery/numbix/numbix_app.h|common includes a program
lottery/screens/notice_box.h|lottery/numbix/numbix_app.h|screens include a program
lottery/numbfile/numbfile_app.h|lottery/numbix/numbix_app.h|one program includes another
stock/halver/halver_app.h|stock/tickex/tickex_app.h|a new program folder includes another program
tools/mkdata.cpp|lottery/numbix/numbix_app.h|a tool includes a program
lottery/numbix/main.cpp|tests/lottery/t.cpp|a program includes test code
CASES
exit $failed
