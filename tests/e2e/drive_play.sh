#!/usr/bin/env bash
# Inside an X server: starts the game, holds Enter through the splash, the cutscenes and the
# title into the first gameplay section, then plays one of four ways and waits for the end.
#   quit:     once the camera rests, walk, punch and kick, take a screenshot before and
#             after, then Esc and Yes.
#   gameover: stand still until the game is over; the program ends by itself.
#   keys:     Esc and the N key (the game goes on), then Esc and the Y key.
#   signal:   Esc, then SIGTERM while the quit question shows: the game must end within 2 s
#             by the signal after its teardown, its box gone with it.
#   listen:   stand for a few seconds while the music plays and the enemies come, fight them
#             with hand beats and kicks, then Esc and Yes. The moments the sound is judged by
#             go to SHOT_DIR/moments, in seconds since the game window showed.
# Screenshots of the root screen go to SHOT_DIR, the game window's geometry on it to
# SHOT_DIR/window as WIDTHxHEIGHT+X+Y; judge_shots.py beside this script reads them.
# Usage: drive_play.sh GAME OUTPUT MODE SHOT_DIR SECONDS
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/ended_within.sh"
game=$1 output=$2 mode=$3 shots=$4 seconds=$5
mkdir -p "$shots"
"$game" >>"$output" 2>&1 &
pid=$!
deadline=$((SECONDS + seconds))
log() { echo "e2e: $*" >>"$output"; }
shot() { xwd -root -silent | /usr/bin/convert xwd:- "$shots/$1.png" 2>>"$output"; }
alive() { kill -0 "$pid" 2>/dev/null; }
box_named() { xwininfo -root -tree 2>/dev/null | grep -E "\"$1\"" | awk '{print $1}' | head -n 1; }
fail() {
  log "$*"
  shot failure
  kill -9 "$pid" 2>/dev/null
  exit 1
}
# Holds a key for long enough that at least two frames see it.
press() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}
# Waits for the quit question's box; its window id in `box`.
wait_for_box() {
  box=""
  while [ -z "$box" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "no quit question"
    alive || fail "the game ended without asking"
    box=$(box_named Quit)
    sleep 0.2
  done
}

win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  alive || fail "the game ended before its window showed"
  sleep 0.1
done
[ -n "$win" ] || fail "no game window"
shown_at=$(date +%s%N)
moment() {
  local ms=$((($(date +%s%N) - shown_at) / 1000000))
  printf '%s %d.%03d\n' "$1" $((ms / 1000)) $((ms % 1000)) >>"$shots/moments"
}
rm -f "$shots/moments"
xdotool windowfocus --sync "$win" 2>/dev/null
geometry=$(xwininfo -id "$win" 2>>"$output" | awk '
  /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
  /Width:/ { w = $NF } /Height:/ { h = $NF } END { if (w) print w "x" h "+" x "+" y }')
[ -n "$geometry" ] || fail "no geometry for the game window"
echo "$geometry" >"$shots/window"

# Splash, opening, scene one and the title, skipped with Enter held until the frame-rate text
# shows that gameplay has begun, before the enemies come near.
xdotool keydown Return
playing=""
for i in $(seq 1 "${HOLD_ENTER_SECONDS:-25}"); do
  sleep 1
  alive || fail "the game ended while Enter was held"
  [ -n "$(box_named 'Warning|Error|Quit')" ] && fail "a message box showed while Enter was held"
  shot "enter-$i"
  if python3 "$here/judge_shots.py" rate "$geometry" "$shots/enter-$i.png" >>"$output"; then
    playing=yes
    break
  fi
done
xdotool keyup Return
[ -n "$playing" ] || fail "gameplay did not begin within ${HOLD_ENTER_SECONDS:-25}s of Enter"
moment gameplay
shot gameplay-start

if [ "$mode" = listen ]; then
  sleep "${STAND_SECONDS:-3}"
  moment fight
  for _ in $(seq 1 "${FIGHT_ROUNDS:-12}"); do
    for key in u i; do
      press "$key" 0.2
      sleep 0.2
    done
  done
  alive || fail "the game ended during the fight"
  moment quit
  press Escape
  wait_for_box
  log "answered the quit question with Yes"
  xdotool key --window "$box" Return
fi

if [ "$mode" = quit ]; then
  # The camera flies in to the player as the section begins: the walk starts from a picture
  # that has come to rest, so that what moves it is the walk.
  resting=""
  for _ in $(seq 1 20); do
    sleep 0.5
    alive || fail "the game ended before the picture came to rest"
    shot resting
    python3 "$here/judge_shots.py" still "$geometry" "$shots/gameplay-start.png" "$shots/resting.png" \
      >>"$output" && resting=yes
    mv "$shots/resting.png" "$shots/gameplay-start.png"
    [ -n "$resting" ] && break
  done
  [ -n "$resting" ] || fail "the picture did not come to rest"
  press w 1.5
  shot walked
  for key in u i u i; do
    press "$key" 0.3
    sleep 0.3
  done
  press a 0.5
  press w 1.0
  shot fought
  alive || fail "the game ended during play"
  press Escape
  wait_for_box
  shot quit-question
  log "answered the quit question with Yes"
  xdotool key --window "$box" Return
fi

if [ "$mode" = keys ]; then
  press Escape
  wait_for_box
  shot quit-question
  log "answered the quit question with the N key"
  xdotool key n
  while [ -n "$(box_named Quit)" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "N left the quit question open"
    sleep 0.2
  done
  sleep 1
  alive || fail "the game ended after No"
  # The game has the keys again: Esc asks once more.
  press Escape
  wait_for_box
  log "answered the quit question with the Y key"
  xdotool key y
fi

if [ "$mode" = signal ]; then
  press Escape
  wait_for_box
  log "sent SIGTERM while the quit question showed"
  kill -s TERM "$pid"
  ended_within "$pid"
  rc=$?
  [ "$rc" -eq 124 ] && fail "still running 2 s after SIGTERM"
  [ "$rc" -eq 143 ] || fail "exit code $rc after SIGTERM, not 143"
  grep -qE "^Ended by signal 15: 1 window\(s\) closed" "$output" || fail "the window layer reports no window closed"
  [ -z "$(box_named Quit)" ] || fail "the quit question outlived the game"
  exit 0
fi

standing=0
while alive; do
  [ "$SECONDS" -ge "$deadline" ] && fail "the game did not end within ${seconds}s"
  [ -n "$(box_named 'Warning|Error|Quit')" ] && fail "an unexpected message box showed"
  # About two shots a second while standing, so that the three seconds of the game-over screen
  # are caught even on a busy machine: the last twelve are kept, and every twentieth.
  if [ "$mode" = gameover ]; then
    shot "standing-$(printf %04d "$standing")"
    standing=$((standing + 1))
    ls "$shots"/standing-*.png | grep -v '[02468]0\.png$' | head -n -12 | xargs -r rm -f
    sleep 0.3
  else
    sleep 0.5
  fi
done
wait "$pid"
