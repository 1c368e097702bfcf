#!/usr/bin/env bash
# Inside an X server: starts the game, holds Enter through the splash, the cutscenes and the
# title into the first gameplay section, then plays one of two ways and waits for the end.
#   quit:     walk, punch and kick, take a screenshot before and after, then Esc and Yes.
#   gameover: stand still until the game is over; the program ends by itself.
#   keys:     Esc and the N key (the game goes on), then Esc and the Y key.
# Usage: drive_play.sh GAME OUTPUT MODE SHOT_DIR SECONDS
set -u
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

win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  alive || fail "the game ended before its window showed"
  sleep 0.1
done
[ -n "$win" ] || fail "no game window"
xdotool windowfocus --sync "$win" 2>/dev/null

# Splash, opening, scene one and the title, skipped with Enter held.
xdotool keydown Return
for i in $(seq 1 "${HOLD_ENTER_SECONDS:-25}"); do
  sleep 1
  alive || fail "the game ended while Enter was held"
  [ -n "$(box_named 'Warning|Error|Quit')" ] && fail "a message box showed while Enter was held"
  [ $((i % 5)) -eq 0 ] && shot "enter-$i"
done
xdotool keyup Return
shot gameplay-start

if [ "$mode" = quit ]; then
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
  box=""
  while [ -z "$box" ]; do
    [ "$SECONDS" -ge "$deadline" ] && fail "no quit question"
    alive || fail "the game ended without asking"
    box=$(box_named Quit)
    sleep 0.2
  done
  shot quit-question
  log "answered the quit question with Yes"
  xdotool key --window "$box" Return
fi

if [ "$mode" = keys ]; then
  wait_for_box() {
    box=""
    while [ -z "$box" ]; do
      [ "$SECONDS" -ge "$deadline" ] && fail "no quit question"
      alive || fail "the game ended without asking"
      box=$(xwininfo -root -tree 2>/dev/null | grep -E '"Quit"' | grep -v unmapped | awk '{print $1}' | head -n 1)
      sleep 0.2
    done
  }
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

last_shot=$SECONDS
while alive; do
  [ "$SECONDS" -ge "$deadline" ] && fail "the game did not end within ${seconds}s"
  [ -n "$(box_named 'Warning|Error|Quit')" ] && fail "an unexpected message box showed"
  # A shot a second while standing: the last five are kept (the game-over screen among them),
  # and one every ten seconds.
  if [ "$mode" = gameover ] && [ $((SECONDS - last_shot)) -ge 1 ]; then
    shot "standing-$(printf %04d "$SECONDS")"
    last_shot=$SECONDS
    ls "$shots"/standing-*.png | grep -v '0\.png$' | head -n -5 | xargs -r rm -f
  fi
  sleep 0.5
done
wait "$pid"
