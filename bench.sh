#!/usr/bin/env bash
# Builds with optimisation and runs every benchmark. Each benchmark ends with
# one line per target: "TARGET <name>: <ratio> (limit <limit>) ok|MISSED".
# With --peers it also installs pcmanfm and runs the peer benchmark (bench/peers.sh).
set -euo pipefail
cd "$(dirname "$0")"
peers=""
[ "${1:-}" = --peers ] && peers=--peers
scripts/setup.sh $peers
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF -DKD_BENCH=ON >/dev/null
cmake --build build-bench -j2
status=0
rm -f /tmp/kd-bench.$$
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 --benchmark_color=false | tee -a /tmp/kd-bench.$$ || status=1
done
echo "== drag_requests"
# Under a window manager, whose frames the program looks through to find its windows.
tests/e2e/xvfb_session.sh --wm openbox -- build-bench/bench/drag_requests | tee -a /tmp/kd-bench.$$ || status=1
echo "== arrow_hold"
bench/arrow_hold.sh build-bench | tee -a /tmp/kd-bench.$$ || status=1
if [ -n "$peers" ]; then
  echo "== peers"
  bench/peers.sh build-bench | tee -a /tmp/kd-bench.$$ || status=1
fi
echo
echo "Targets:"
grep -h -o 'TARGET .*' /tmp/kd-bench.$$ 2>/dev/null || true
# Every target of the performance table gets a line, also those no benchmark here measured.
for target in icon-memory fill-10k fill-100k paint-icons arrow-hold copy-1g start-up open-10k live-100k live-follow live-settle \
    scroll-100k scroll-1m drag-requests; do
  if ! grep -q "TARGET $target:" /tmp/kd-bench.$$ 2>/dev/null; then
    echo "TARGET $target: not measured MISSED"
    status=1
  fi
done
rm -f /tmp/kd-bench.$$
exit $status
