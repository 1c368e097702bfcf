#!/usr/bin/env bash
# Inside an X server: starts the real program once per signal and moment, waits for its window,
# sends the signal at once (the splash) or after holding Enter for 2 s (the first cutscene, whose
# frames are drawn without a pause) and checks that the process is gone within 2 s, killed by
# that signal, after its teardown ran: the window layer reports the window it closed, and the
# sound device was closed (OpenAL's wave output fills in the sizes in its file's header only
# then). The program is started with the signals' default actions, as a shell in the foreground
# would start it. Usage: signal_ends_game.sh GAME
set -u
game=$1
source "$(dirname "$0")/ended_within.sh"
cd "$(dirname "$game")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[wave]\nfile = %s/out.wav\n' "$work" >"$work/alsoft.conf"

# The RIFF size field of the wave file: 4294967295 while the device is still open.
riff_size() {
  python3 -c 'import struct,sys; print(struct.unpack("<I", open(sys.argv[1], "rb").read(8)[4:8])[0])' "$1" 2>/dev/null
}

for signal in TERM INT; do
  for moment in splash cutscene; do
    rm -f "$work/out.wav"
    case_name="SIG$signal in the $moment"
    ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" env --default-signal=INT,TERM "$game" >"$work/stdout" 2>&1 &
    pid=$!
    win=""
    for _ in $(seq 1 300); do
      win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
      [ -n "$win" ] && break
      kill -0 "$pid" 2>/dev/null || { echo "e2e: the game ended before its window showed"; exit 1; }
      sleep 0.1
    done
    [ -n "$win" ] || { kill -9 "$pid"; echo "e2e: no game window"; exit 1; }
    if [ "$moment" = cutscene ]; then
      xdotool windowfocus --sync "$win"
      xdotool keydown Return
      sleep 2
    fi
    kill -s "$signal" "$pid"
    ended_within "$pid"
    rc=$?
    if [ "$rc" -eq 124 ]; then
      xdotool keyup Return
      echo "e2e: $case_name: still running 2 s after the signal"
      exit 1
    fi
    [ "$moment" = cutscene ] && xdotool keyup Return
    cat "$work/stdout"
    number=$(kill -l "$signal")
    [ "$rc" -eq $((128 + number)) ] || { echo "e2e: $case_name: exit code $rc, not $((128 + number))"; exit 1; }
    grep -qE "^Ended by signal $number: 1 window\(s\) closed" "$work/stdout" ||
      { echo "e2e: $case_name: the window layer reports no window closed"; exit 1; }
    [ -s "$work/out.wav" ] || { echo "e2e: $case_name: no sound output was opened"; exit 1; }
    size=$(riff_size "$work/out.wav")
    [ "$size" = $(( $(stat -c %s "$work/out.wav") - 8 )) ] ||
      { echo "e2e: $case_name: the sound device was never closed (RIFF size $size)"; exit 1; }
    echo "e2e: $case_name ended the game in order"
  done
done
echo "e2e: ok"
