#!/usr/bin/env bash
# Builds the fuzz targets with clang in BUILD_DIR and runs each of them.
#   fuzz/run-fuzzers.sh BUILD_DIR long [SECONDS]   every target for SECONDS (30), all at once;
#                                                  new inputs are kept in BUILD_DIR/corpus/<target>
#   fuzz/run-fuzzers.sh BUILD_DIR smoke [RUNS]     every target for RUNS inputs (5000) from its seeds
# Seeds come from fuzz/corpus/<target>/ and are never written to. A failing
# input is kept in BUILD_DIR/artifacts/ and named in the output. Without
# clang and its fuzzer runtime the smoke run is skipped (exit 0).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
mode=${2:-smoke}
amount=${3:-}
jobs=$(nproc)

have_fuzzer_toolchain() {
  command -v clang >/dev/null && command -v clang++ >/dev/null || return 1
  local probe
  probe=$(mktemp -d) || return 1
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
  local ok=$?
  rm -rf "$probe"
  return $ok
}

if ! have_fuzzer_toolchain; then
  if [ "$mode" = smoke ]; then
    echo "fuzz smoke run skipped: clang with its fuzzer runtime (packages clang, libclang-rt-14-dev) is not installed"
    exit 0
  fi
  echo "make fuzz needs clang with its fuzzer runtime (packages clang, libclang-rt-14-dev)" >&2
  exit 1
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON \
    -DSUITE_BENCH=OFF >/dev/null || exit 1
fi
cmake --build "$build" -j "$jobs" --target fuzzers || exit 1

targets=$(sed -n 's/^suite_fuzzer(\([a-z0-9_]*\).*/\1/p' "$root/fuzz/CMakeLists.txt")
mkdir -p "$build/artifacts" "$build/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Targets that write files (the journal recovery flushes every change to
# disk) run many times faster on a memory file system.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local t=$1 work=$2
  shift 2
  mkdir -p "$work"
  local seeds=()
  [ -d "$root/fuzz/corpus/$t" ] && seeds=("$root/fuzz/corpus/$t")
  "$build/bin/$t" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 \
    "$@" "$work" "${seeds[@]}" >"$build/logs/$t.log" 2>&1
}

pids=()
for t in $targets; do
  if [ "$mode" = long ]; then
    run_one "$t" "$build/corpus/$t" -max_total_time="${amount:-30}" &
  else
    rm -rf "$build/smoke/$t"
    run_one "$t" "$build/smoke/$t" -runs="${amount:-5000}" &
  fi
  pids+=("$!:$t")
done

failed=0
passed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  t=${entry#*:}
  if wait "$pid"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
    echo "fuzz $t: ok (${runs:-?} inputs)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz $t: FAILED, see $build/logs/$t.log"
    grep -E 'ERROR|runtime error|Test unit written' "$build/logs/$t.log" | head -5
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
