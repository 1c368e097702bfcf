#!/usr/bin/env bash
# Runs the real program with no display and no video driver asked for: it must not settle for
# a driver that shows nothing, but end by itself with the window error on standard output and
# the reason on standard error. Usage: no_display.sh GAME SECONDS
set -u
game=$1 seconds=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
cd "$(dirname "$game")/.."
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -s KILL "$seconds" "$game" >"$out" 2>"$err"
rc=$?
echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; echo "---"
if [ "$rc" -eq 137 ]; then
  echo "e2e: the program was still running after ${seconds}s"
  exit 1
fi
[ "$rc" -eq 0 ] || { echo "e2e: exit code $rc"; exit 1; }
grep -qx "the window could not be created!" "$out" || { echo "e2e: no window error"; exit 1; }
grep -q "No display to show the window on" "$err" || { echo "e2e: no reason on stderr"; exit 1; }
echo "e2e: ok"
