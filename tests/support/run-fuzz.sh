#!/bin/bash
# run-fuzz.sh TARGET BUILD_DIR SECONDS: builds the fuzz target TARGET (with its seed writer
# TARGET-seeds) with clang under the address and undefined-behaviour sanitizers in BUILD_DIR,
# writes its seed corpus and fuzzes for SECONDS, inputs as long as its longest seed, then
# prints the inputs run and the rate. Exits non-zero on any crash, leak or input that runs
# longer than a few seconds.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: $0 TARGET BUILD_DIR SECONDS" >&2
  exit 2
fi
target=$1
mkdir -p "$2"
build_dir=$(cd "$2" && pwd)
seconds=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBRAWLER_FUZZ=ON -DBRAWLER_SANITIZE=ON
cmake --build "$build_dir" -j4 --target "$target" "$target-seeds"

corpus="$build_dir/$target-corpus"
rm -rf "$corpus" && mkdir -p "$corpus"
"$build_dir/bin/$target-seeds" "$corpus"
# Every seed reaches the fuzzer whole.
max_len=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1)
[ "$max_len" -ge 65536 ] || max_len=65536
cd "$build_dir"
# Findings (crash-*, leak-*) land in BUILD_DIR.
log="$build_dir/$target.log"
status=0
# A hang is reported within the run: no input may take 5 s (a seed takes milliseconds).
"$build_dir/bin/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" 2>&1 | tee "$log" || status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
echo "$target: ${runs:-?} inputs in ${seconds} s, ${rate:-?} exec/s (one core)"
exit "$status"
