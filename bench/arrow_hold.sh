#!/usr/bin/env bash
# Holding a scroller arrow costs the desktop at most 0.05 processor seconds per second held.
#
# On a fresh Xvfb with a private HOME, the desktop opens a drawer of 10,000 files (its volume
# C:), the right arrow of that drawer window is held down for three seconds, and the processor
# time the desktop's process used meanwhile (from /proc) is divided by the time held. That is
# done three times; the figure is the median, and absolute: the baseline is one second.
#
#   bench/arrow_hold.sh BUILD_DIR      (run by ./bench.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
session="$here/../tests/e2e/xvfb_session.sh"

if [ "${1:-}" = --inner ]; then
  work=$2 settle=$3 kestledesk=$4
  home=$(mktemp -d "$work/home.XXXXXX")
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export KESTLEDESK_DRIVES="C=$work/many"
  "$settle" --pidfile "$home/pid" -- "$kestledesk" >/dev/null
  pid=$(cat "$home/pid")
  trap 'kill "$pid" 2>/dev/null; true' EXIT
  # The first volume icon, then the drawer window's right arrow at the first cascade place
  # (the window at 25, 25; the arrow at 493, 273 inside it, 20 x 18).
  "$settle" -- xdotool mousemove 36 52 click --repeat 2 --delay 80 1 >/dev/null
  # Processor time of the desktop's threads in nanoseconds: the scheduler's own account,
  # finer than the clock ticks of /proc/PID/stat.
  cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'; }
  xdotool mousemove $((25 + 493 + 10)) $((25 + 273 + 9))
  # Three holds; the median of their figures, so one disturbed by other work does not count.
  for hold in 1 2 3; do
    before=$(cpu_ns)
    start=$(date +%s.%N)
    xdotool mousedown 1
    sleep 3
    xdotool mouseup 1
    end=$(date +%s.%N)
    after=$(cpu_ns)
    awk -v t="$((after - before))" -v s="$start" -v e="$end" \
      'BEGIN { printf "%.4f\n", t / 1e9 / (e - s) }'
    sleep 0.5
  done | sort -n | sed -n 2p
  exit 0
fi

build=${1:?usage: bench/arrow_hold.sh BUILD_DIR}
work=$(mktemp -d "${TMPDIR:-/tmp}/kd-arrow.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/many"
(cd "$work/many" && seq -f "file%05g.txt" 0 9999 | xargs touch)
figure=$("$session" -- "$here/arrow_hold.sh" --inner "$work" "$build/bench/settle" \
  "$build/bin/kestledesk" || true)
if [ -z "$figure" ]; then
  echo "TARGET arrow-hold: not measured (limit 0.05) MISSED"
  exit 1
fi
echo "processor seconds per second held: $figure"
awk -v r="$figure" 'BEGIN { printf "TARGET arrow-hold: %.3f (limit 0.05) %s\n", r, (r <= 0.05 ? "ok" : "MISSED"); exit (r <= 0.05 ? 0 : 1) }'
