#!/usr/bin/env bash
# Sets up, builds and runs every test: the model loader's and the wave reader's fuzzers, a
# plain build, a build under the address and undefined-behaviour sanitizers, and the threaded
# tests under the thread sanitizer. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
started=$SECONDS
phase() { echo "test.sh: $1 at $((SECONDS - started)) s"; }

# A minute each of fuzzing the model loader and the wave reader (clang, with the sanitizers),
# beside the plain build; a crash fails the run.
mkdir -p build-fuzz
(bash tests/support/run-fuzz.sh mdl-fuzz build-fuzz 60 && bash tests/support/run-fuzz.sh wav-fuzz build-fuzz 60) \
  >build-fuzz/fuzzing.log 2>&1 &
fuzzing=$!

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
phase "plain build done"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)
phase "plain tests done"
# The benchmark, briefly, so that it keeps running; its figures are not judged here.
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" build/bin/bench --quick

fuzz_status=0
wait "$fuzzing" || fuzz_status=$?
cat build-fuzz/fuzzing.log
[ "$fuzz_status" -eq 0 ] || { echo "test.sh: the fuzzers failed"; exit 1; }
phase "fuzzers done"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBRAWLER_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
phase "sanitizer build done"
(cd build-sanitize && ctest --output-on-failure -j"$jobs" --timeout 600)
phase "sanitizer tests done"

# The threaded parts of the application frame and of the audio under the thread sanitizer.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DBRAWLER_TSAN=ON
cmake --build build-tsan -j"$jobs" --target app_tests platform_tests audio_tests
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j"$jobs" -L threads)
phase "thread sanitizer tests done"
