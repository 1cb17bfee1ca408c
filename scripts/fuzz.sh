#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs them one after the other, each for the
# same number of seconds, starting from its seed corpus in tests/fuzz/corpus/<name>/. Fails on
# the first finding; libFuzzer leaves the input in build-fuzz/findings/.
#
#   scripts/fuzz.sh                 15 seconds per target, as ./test.sh runs them
#   scripts/fuzz.sh 600             a long run: ten minutes per target
#   scripts/fuzz.sh 600 fuzz_bmp    one target only
#
# Inputs found worth keeping collect in build-fuzz/corpus/<name>/; a finding, once fixed, goes
# into the seed corpus so every later run tries it first.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_bmp fuzz_info_file fuzz_prefs fuzz_drive_map fuzz_sort_keys fuzz_channel)
fi

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKD_FUZZ=ON -DKD_SANITIZE=ON -DKD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzz_targets
mkdir -p build-fuzz/findings

for target in "${targets[@]}"; do
  name=${target#fuzz_}
  mkdir -p "build-fuzz/corpus/$name"
  log="build-fuzz/$target.log"
  echo "== $target: $seconds s"
  # A language with a collation of its own, for the sort keys.
  if ! LC_ALL=C.UTF-8 "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
      "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FINDING in $target: see build-fuzz/findings/" >&2
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || echo "cov: ?")
  echo "   $runs executions, $cov"
done
