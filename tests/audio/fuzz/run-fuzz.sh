#!/bin/bash
# run-fuzz.sh BUILD_DIR SECONDS: builds the wave reader's fuzz target with clang under the
# address and undefined-behaviour sanitizers in BUILD_DIR, writes a seed corpus of byte-built
# waves and fuzzes the reader for SECONDS. Exits non-zero on any crash or leak.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
mkdir -p "$1"
build_dir=$(cd "$1" && pwd)
seconds=$2
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBRAWLER_FUZZ=ON -DBRAWLER_SANITIZE=ON
cmake --build "$build_dir" -j4 --target wav-fuzz wav-fuzz-seeds

corpus="$build_dir/wav-fuzz-corpus"
rm -rf "$corpus" && mkdir -p "$corpus"
"$build_dir/bin/wav-fuzz-seeds" "$corpus"
cd "$build_dir"
# Findings (crash-*, leak-*) land in BUILD_DIR.
"$build_dir/bin/wav-fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
