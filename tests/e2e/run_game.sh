#!/usr/bin/env bash
# Runs the real program under Xvfb and checks that it starts, prints the system check and
# ends by itself with exit code 0. Usage: run_game.sh GAME ANSWER_KEY EXPECTED_LINE_REGEX...
set -u
game=$1 answer=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
# From the build folder, where the resource set is, unless BRAWLER_RUN_DIR names another.
cd "${BRAWLER_RUN_DIR:-$(dirname "$game")/..}"
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/drive_game.sh" "$game" "$output" "$answer" 90
rc=$?
cat "$output"
if [ "$rc" -ne 0 ]; then
  echo "e2e: exit code $rc"
  exit 1
fi
for line in "$@"; do
  if ! grep -qxE -- "$line" "$output"; then
    echo "e2e: missing line: $line"
    exit 1
  fi
done
echo "e2e: ok"
