#!/usr/bin/env bash
# Inside an X server, in a folder without the resource set: starts the real program, waits for
# the missing-resources error box, sends SIGTERM and checks that within 2 s the program ended by
# that signal and left no window and no process behind. Once with the program's own box, once
# with no font it could draw one with, so that the window system library's box shows, in a
# child process. Usage: signal_during_box.sh GAME
set -u
game=$1
source "$(dirname "$0")/ended_within.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/fontcache"
cat >"$work/no-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/fontcache</cachedir></fontconfig>
CONF
cd "$work/run"

error_box() { xwininfo -root -tree 2>/dev/null | grep -E '"Error"' | awk '{print $1}' | head -n 1; }

for box_kind in own library; do
  fonts=()
  [ "$box_kind" = library ] && fonts=(FONTCONFIG_FILE="$work/no-fonts.conf")
  env --default-signal=INT,TERM "${fonts[@]}" ALSOFT_DRIVERS=null "$game" >"$work/stdout" 2>&1 &
  pid=$!
  box=""
  for _ in $(seq 1 300); do
    box=$(error_box)
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/stdout"; echo "e2e: $box_kind box: the game ended before its box showed"; exit 1; }
    sleep 0.1
  done
  [ -n "$box" ] || { kill -9 "$pid"; echo "e2e: $box_kind box: no error box"; exit 1; }
  children=$(pgrep -P "$pid" | tr '\n' ' ')
  if [ "$box_kind" = library ] && [ -z "$children" ]; then
    kill -9 "$pid"
    echo "e2e: the library's box shows in no child process: this case tests nothing"
    exit 1
  fi
  if [ "$box_kind" = own ] && [ -n "$children" ]; then
    kill -9 "$pid" $children
    echo "e2e: with fonts at hand the error box shows in a child process, not as the program's own"
    exit 1
  fi
  sleep 0.5
  kill -s TERM "$pid"
  ended_within "$pid"
  rc=$?
  if [ "$rc" -eq 124 ]; then
    kill -9 $children 2>/dev/null
    echo "e2e: $box_kind box: still running 2 s after the signal"
    exit 1
  fi
  cat "$work/stdout"
  [ "$rc" -eq 143 ] || { kill -9 $children 2>/dev/null; echo "e2e: $box_kind box: exit code $rc, not 143"; exit 1; }
  left=""
  for child in $children; do
    kill -0 "$child" 2>/dev/null && left="$left $child"
  done
  if [ -n "$left" ]; then
    kill -9 $left
    echo "e2e: $box_kind box: processes left behind:$left"
    exit 1
  fi
  # A window the server still lists a moment later outlived the program.
  sleep 0.3
  [ -z "$(error_box)" ] || { echo "e2e: $box_kind box: its window outlived the game"; exit 1; }
  echo "e2e: SIGTERM during the $box_kind box left nothing behind"
done
echo "e2e: ok"
