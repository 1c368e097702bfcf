#!/usr/bin/env bash
# Sets up, builds and starts the game in the build folder, where the build writes its resources.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWLER_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build
exec ./bin/game
