#!/usr/bin/env bash
# Builds with optimisation and runs every benchmark. Each benchmark ends with
# one line per target: "TARGET <name>: <ratio> (limit <limit>) ok|MISSED".
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKD_TESTS=OFF -DKD_BENCH=ON >/dev/null
cmake --build build-bench -j2
status=0
rm -f /tmp/kd-bench.$$
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 --benchmark_color=false | tee -a /tmp/kd-bench.$$ || status=1
done
echo
echo "Targets:"
grep -h -o 'TARGET .*' /tmp/kd-bench.$$ 2>/dev/null || true
rm -f /tmp/kd-bench.$$
exit $status
