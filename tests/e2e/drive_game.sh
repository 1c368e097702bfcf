#!/usr/bin/env bash
# Inside an X server: starts the game, answers each message box it shows, and waits for it to
# end by itself. Usage: drive_game.sh GAME OUTPUT ANSWER_KEY SECONDS
set -u
game=$1 output=$2 answer=$3 seconds=$4
"$game" >>"$output" 2>&1 &
pid=$!
deadline=$((SECONDS + seconds))
while kill -0 "$pid" 2>/dev/null; do
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "e2e: the game did not end within ${seconds}s" >>"$output"
    kill -9 "$pid"
    exit 124
  fi
  # A box shows up as a top-level window with its caption as the name.
  box=$(xwininfo -root -tree 2>/dev/null | grep -E '"(Warning|Error|Quit)"' | awk '{print $1}' | head -n 1)
  if [ -n "$box" ]; then
    echo "e2e: answered box $(xwininfo -root -tree | grep -oE "$box \"[^\"]*\"" | cut -d'"' -f2) with $answer" >>"$output"
    xdotool key --window "$box" "$answer" 2>/dev/null
    sleep 1
  fi
  sleep 0.2
done
wait "$pid"
