#!/bin/sh
# What the terminal front end costs while the clock picture runs: processor time,
# wake-ups (context switches of all its threads) and bytes written to the terminal,
# each per second, in an 80 x 25 and a 320 x 100 tmux pane, beside `tty-clock -s` in
# an 80 x 25 pane of the same run; and the ratios to tty-clock.
#
#   bench/measure_terminal.sh [BUILD_DIR [SECONDS]]     (defaults: build, 60)
#
# The program in the panes is the terminal test driver (tests/platform/terminal_driver),
# whose picture changes once a second as the clock's does.
set -eu

build=${1:-build}
seconds=${2:-60}
driver=$build/terminal_driver
for tool in tmux tty-clock; do
  command -v "$tool" >/dev/null || { echo "measure_terminal: $tool is not installed" >&2; exit 1; }
done
[ -x "$driver" ] || { echo "measure_terminal: no $driver (build the tree first)" >&2; exit 1; }
driver=$(cd "$(dirname "$driver")" && pwd)/$(basename "$driver")

dir=$(mktemp -d /tmp/tock-measure-XXXXXX)
tmux() { command tmux -S "$dir/tmux.socket" -f "$dir/tmux.conf" "$@"; }
cleanup() { tmux kill-server 2>/dev/null || true; rm -rf "$dir"; }
trap cleanup EXIT INT TERM
printf 'set -g default-terminal tmux-256color\nset -g status off\n' > "$dir/tmux.conf"

tmux new-session -d -s small -x 80 -y 25 \
  "env COLORTERM=truecolor TOCK_DRIVER_PIDFILE=$dir/small.pid $driver clock"
tmux new-session -d -s large -x 320 -y 100 \
  "env COLORTERM=truecolor TOCK_DRIVER_PIDFILE=$dir/large.pid $driver clock"
tmux new-session -d -s tty -x 80 -y 25 "exec tty-clock -s"

for name in small large; do
  tries=0
  while [ ! -s "$dir/$name.pid" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "measure_terminal: the driver did not start" >&2; exit 1; }
    sleep 0.05
  done
done
small=$(cat "$dir/small.pid")
large=$(cat "$dir/large.pid")
tty=$(tmux display-message -p -t tty '#{pane_pid}')
sleep 2  # past the first frames

# Processor time (ns) and context switches, summed over all threads.
sample() {
  pid=$1
  ns=$(cat /proc/"$pid"/task/*/schedstat | awk '{ n += $1 } END { printf "%.0f", n }')
  switches=$(cat /proc/"$pid"/task/*/status | awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }')
  echo "$ns $switches"
}

for session in small large tty; do tmux pipe-pane -t "$session" "cat > $dir/$session.out"; done
s0=$(sample "$small"); l0=$(sample "$large"); t0=$(sample "$tty")
sleep "$seconds"
s1=$(sample "$small"); l1=$(sample "$large"); t1=$(sample "$tty")
for session in small large tty; do tmux pipe-pane -t "$session"; done
sleep 0.2

bytes() { wc -c < "$dir/$1.out"; }
awk -v secs="$seconds" \
    -v s="$s0 $s1 $(bytes small)" -v l="$l0 $l1 $(bytes large)" -v t="$t0 $t1 $(bytes tty)" '
  function rates(line, out,   f) {
    split(line, f, " ")
    out["cpu"] = (f[3] - f[1]) / 1e6 / secs   # ms of processor time per second
    out["wakes"] = (f[4] - f[2]) / secs
    out["bytes"] = f[5] / secs
  }
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
  BEGIN {
    rates(s, S); rates(l, L); rates(t, T)
    printf "over %d s           cpu ms/s  wake-ups/s  bytes/s\n", secs
    printf "driver 80x25       %8.3f  %10.2f  %7.0f\n", S["cpu"], S["wakes"], S["bytes"]
    printf "driver 320x100     %8.3f  %10.2f  %7.0f\n", L["cpu"], L["wakes"], L["bytes"]
    printf "tty-clock -s 80x25 %8.3f  %10.2f  %7.0f\n", T["cpu"], T["wakes"], T["bytes"]
    printf "ratio 80x25        %8s  %10s  %7s\n", ratio(S["cpu"], T["cpu"]), ratio(S["wakes"], T["wakes"]), ratio(S["bytes"], T["bytes"])
    printf "ratio 320x100      %8s  %10s  %7s\n", ratio(L["cpu"], T["cpu"]), ratio(L["wakes"], T["wakes"]), ratio(L["bytes"], T["bytes"])
  }'
