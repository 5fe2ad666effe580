#!/bin/sh
# The command shell under a flood: the Ctrl+Break delay (goal: under 100 ms) and the
# memory a 100 MB flood costs (goal: under 8 MiB more), from the benchmark program.
# Usage: bench/shell_flood.sh [BUILD_DIR]   (default: build)
set -eu
build=${1:-build}
"$build/bench/tock_bench" --benchmark_filter='CommandScreenOutput|BreakDuringFlood|HundredMegabyteFlood' \
  --benchmark_format=console
