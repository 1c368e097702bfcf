#!/usr/bin/env bash
# Inside an X server: starts the real program once per signal, waits for its window and a
# second of frames, sends the signal and checks that the process is gone within 2 s, killed
# by that signal. The program is started with the signals' default actions, as a shell in the
# foreground would start it. Usage: signal_ends_game.sh GAME
set -u
game=$1
cd "$(dirname "$game")/.."
for signal in TERM INT; do
  env --default-signal=INT,TERM "$game" >/dev/null 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 1 300); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "e2e: the game ended before its window showed"; exit 1; }
    sleep 0.1
  done
  [ -n "$win" ] || { kill -9 "$pid"; echo "e2e: no game window"; exit 1; }
  sleep 1
  kill -s "$signal" "$pid"
  sent=$(date +%s%N)
  while kill -0 "$pid" 2>/dev/null; do
    if [ $(( $(date +%s%N) - sent )) -ge 2000000000 ]; then
      kill -9 "$pid"
      wait "$pid" 2>/dev/null
      echo "e2e: SIG$signal: still running 2 s after the signal"
      exit 1
    fi
    sleep 0.05
  done
  wait "$pid"
  rc=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$rc" -eq "$expected" ] || { echo "e2e: SIG$signal: exit code $rc, not $expected"; exit 1; }
  echo "e2e: SIG$signal ended the game"
done
echo "e2e: ok"
