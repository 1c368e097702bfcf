#!/usr/bin/env bash
# Plays the real program under Xvfb from the build folder, where the resource set is, checks
# that it ends with exit code 0 and judges its screenshots: walking moved the picture outside
# the frame-rate text (quit), "GAME OVER" stood at the centre before the end (gameover); or,
# recorded through OpenAL's wave-file output into SHOT_DIR/sound.wav, its sound (listen). In
# the signal mode the driver judges the end by SIGTERM itself.
# Usage: play_game.sh GAME MODE SHOT_DIR SECONDS
set -u
game=$1 mode=$2 shots=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots/window"
cd "$(dirname "$game")/.."
if [ "$mode" = listen ]; then
  rm -f "$shots/sound.wav"
  printf '[wave]\nfile = %s\n' "$shots/sound.wav" >"$shots/alsoft.conf"
  export ALSOFT_DRIVERS=wave ALSOFT_CONF="$shots/alsoft.conf"
fi
timeout $((seconds + 30)) xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$here/drive_play.sh" "$game" "$output" "$mode" "$shots" "$seconds"
rc=$?
cat "$output"
if [ "$rc" -ne 0 ]; then
  echo "e2e: exit code $rc"
  exit 1
fi
window=$(cat "$shots/window")
if [ "$mode" = quit ]; then
  if ! python3 "$here/judge_shots.py" moved "$window" "$shots/gameplay-start.png" "$shots/walked.png"; then
    echo "e2e: the picture did not move while the player walked"
    exit 1
  fi
elif [ "$mode" = gameover ] && ! python3 "$here/judge_shots.py" caption "$window" "$shots/gameplay-start.png" "$shots"/standing-*.png; then
  echo "e2e: \"GAME OVER\" was not seen before the game ended"
  exit 1
fi
if [ "$mode" = listen ] && ! python3 "$here/judge_sound.py" listen "$shots/sound.wav" "$shots/moments"; then
  echo "e2e: the recorded sound does not hold"
  exit 1
fi
echo "e2e: ok"
