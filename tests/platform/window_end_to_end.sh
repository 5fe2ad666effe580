#!/bin/bash
# The window in a real X server (Xvfb): keys typed through xdotool reach the program as
# PC keys, the window shows what the display memory holds (screenshots compared with the
# rendering of the same picture), and closing the window, SIGTERM and a lost display
# connection each end the program in order with status 0.
#   window_end_to_end.sh WINDOW_TEST_PROGRAM WINDOW_CLOSE_REQUEST
set -u
program=$1
closer=$2
for tool in Xvfb xdotool import setxkbmap; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
xvfb=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in "$work"/*/err; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# An X server on a display number of its own choosing.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

wait_for() {  # FILE: waits up to 20 s for it
  for _ in $(seq 200); do [ -e "$1" ] && return 0; sleep 0.1; done
  fail "timed out waiting for $1"
}

# Starts the program with its states in $work/$1; sets pid and window.
start() {
  dir=$work/$1
  mkdir -p "$dir"
  "$program" "$dir" 3 >"$dir/out" 2>"$dir/err" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  [ -n "$window" ] || fail "no window appeared"
  xdotool windowfocus --sync "$window" || fail "cannot focus the window"
}

# Waits up to 20 s for the program's end; checks its status.
expect_end() {  # STATUS
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid"
  status=$?
  pid=
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}

shot() {  # STATE: the window against the picture the program showed
  wait_for "$dir/$1.ready"
  import -window "$window" "$dir/$1.png" || fail "no screenshot"
  "$program" --compare "$dir/$1.picture" "$dir/$1.png" || fail "state $1: the window differs from its picture"
}

# 1: the text screen and typing.
start main
shot 1
xdotool type --delay 40 'Hi '
# Layouts type what their keys say: e acute on the French 2 key; sharp s, u umlaut,
# AltGr+Q's @ and AltGr+E's euro sign (not a PC character) on the German keyboard.
setxkbmap fr && xdotool type 'é' || fail "no French layout"
setxkbmap de && xdotool key --delay 40 ssharp udiaeresis at EuroSign || fail "no German layout"
setxkbmap us
xdotool type '!'
xdotool key --delay 40 F1 ctrl+a alt+x Left KP_Home ctrl+Pause Return
shot 2
# 3 and 4: the four-colour screen, palette 1 on blue, then palette 0 on brown.
xdotool key space
shot 3
xdotool key a
shot 4
expected='72 35
105 23
32 57
130 3
225 12
129 26
64 3
33 2
0 59
1 30
0 45
0 75
0 71
0 70
13 28
32 57
97 30'
[ "$(cat "$dir/keys.txt")" = "$expected" ] || fail "keys received:
$(cat "$dir/keys.txt")"
"$closer" "$window"
expect_end 0

# SIGTERM ends it in order.
start term
wait_for "$dir/1.ready"
kill -TERM "$pid"
expect_end 0

# The display connection killed: one line on standard error, an orderly end.
start lost
wait_for "$dir/1.ready"
xdotool windowkill "$window"
expect_end 0
[ "$(cat "$dir/err")" = "tockmere: lost the connection to the display" ] || fail "standard error: $(cat "$dir/err")"

echo "window end to end: all passed"
