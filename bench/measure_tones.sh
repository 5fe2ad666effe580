#!/bin/sh
# Processor time and wake-ups per second of a process whose clock runs with tones off
# (output stopped) and with a click every second, on the audio device and on the silent
# timer thread. Without a sound card here, SDL's dummy driver stands in for a device:
# it wakes for every buffer as a real device's callback does.
#   bench/measure_tones.sh [BUILD_DIR] [SECONDS]
set -eu
build=${1:-build}
seconds=${2:-10}
program="$build/bench/tone_load"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
for driver in dummy none; do
  for mode in stopped clicks; do
    if [ "$driver" = none ]; then
      line=$(SDL_AUDIODRIVER=no-such-driver "$program" "$mode" "$seconds" 2>/dev/null)
      where="timer thread (no audio device)"
    else
      line=$(SDL_AUDIODRIVER=$driver "$program" "$mode" "$seconds")
      where="audio device ($driver driver)"
    fi
    echo "$where, $line"
  done
done
