#!/usr/bin/env bash
# Plays the real program under Xvfb from the build folder, where the resource set is, and
# checks that it ends with exit code 0. Usage: play_game.sh GAME MODE SHOT_DIR SECONDS
set -u
game=$1 mode=$2 shots=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
cd "$(dirname "$game")/.."
timeout $((seconds + 30)) xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$here/drive_play.sh" "$game" "$output" "$mode" "$shots" "$seconds"
rc=$?
cat "$output"
if [ "$rc" -ne 0 ]; then
  echo "e2e: exit code $rc"
  exit 1
fi
if [ "$mode" = quit ] && cmp -s "$shots/gameplay-start.png" "$shots/walked.png"; then
  echo "e2e: nothing moved on the screen while the player walked"
  exit 1
fi
echo "e2e: ok"
