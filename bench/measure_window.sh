#!/bin/bash
# The window's running cost under Xvfb, side by side with xclock -update 1 in the same X
# server: processor seconds, wake-ups a second (voluntary context switches of all the
# process's threads) and peak memory (VmHWM), over SECONDS of a picture that changes once
# a second like the running clock's (the time and a moving line), sound off.
#   bench/measure_window.sh [BUILD_DIR [SECONDS]]
# TOCK_WINDOW_PROGRAM names another command to measure (say "build/tockmere"); the
# environment passes on, so SDL_RENDER_DRIVER=software measures SDL's software renderer.
set -u
build=${1:-build}
seconds=${2:-60}
settle=5
read -r -a program <<<"${TOCK_WINDOW_PROGRAM:-$build/tests/platform/window_test_program --clock}"
for tool in Xvfb xdotool xclock; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[ -x "${program[0]}" ] || { echo "${program[0]} is not built" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {  # the clients first, then their server
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

"${program[@]}" >"$work/program.log" 2>&1 &
window_pid=$!
pids+=("$window_pid")
xclock -update 1 >"$work/xclock.log" 2>&1 &
xclock_pid=$!
pids+=("$xclock_pid")
for p in "$window_pid" "$xclock_pid"; do
  timeout 20 xdotool search --sync --onlyvisible --pid "$p" >/dev/null || { echo "no window for $p" >&2; exit 1; }
done
sleep "$settle"

# Nanoseconds on a processor and voluntary switches, summed over the threads.
cpu_ns() { local t=0; for f in /proc/"$1"/task/*/schedstat; do read -r run _ <"$f" && t=$((t + run)); done; echo "$t"; }
switches() {
  local n=0
  for f in /proc/"$1"/task/*/status; do n=$((n + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$f"))); done
  echo "$n"
}
peak_kb() { awk '/^VmHWM/ {print $2}' /proc/"$1"/status; }
threads() { ls /proc/"$1"/task | wc -l; }

c0w=$(cpu_ns "$window_pid"); s0w=$(switches "$window_pid")
c0x=$(cpu_ns "$xclock_pid"); s0x=$(switches "$xclock_pid")
sleep "$seconds"
c1w=$(cpu_ns "$window_pid"); s1w=$(switches "$window_pid")
c1x=$(cpu_ns "$xclock_pid"); s1x=$(switches "$xclock_pid")
kill -0 "$window_pid" 2>/dev/null || { echo "the window ended early:" >&2; cat "$work/program.log" >&2; exit 1; }

awk -v s="$seconds" -v cw=$((c1w - c0w)) -v cx=$((c1x - c0x)) -v ww=$((s1w - s0w)) -v wx=$((s1x - s0x)) \
    -v mw="$(peak_kb "$window_pid")" -v mx="$(peak_kb "$xclock_pid")" \
    -v tw="$(threads "$window_pid")" -v tx="$(threads "$xclock_pid")" -v name="${program[0]##*/}" \
    -v settle="$settle" 'BEGIN {
  driver = ENVIRON["SDL_RENDER_DRIVER"]
  printf "over %d s after %d s of start-up; %s\n", s, settle, driver ? "SDL renderer " driver : "drawn on the processor"
  printf "%-22s %14s %12s %12s %8s\n", "", "processor s", "wake-ups/s", "VmHWM MiB", "threads"
  printf "%-22s %14.4f %12.2f %12.1f %8d\n", name, cw / 1e9, ww / s, mw / 1024, tw
  printf "%-22s %14.4f %12.2f %12.1f %8d\n", "xclock -update 1", cx / 1e9, wx / s, mx / 1024, tx
  printf "%-22s %14.1f %12.1f %12.1f\n", "ratio", cx ? cw / cx : 0, wx ? ww / wx : 0, mx ? mw / mx : 0
  printf "processor time a second of the window: %.3f ms\n", cw / 1e6 / s
}'
