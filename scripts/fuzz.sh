#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs them, as many at once as the machine has
# processors, each for the same number of seconds, starting from its seed corpus in
# tests/fuzz/corpus/<name>/. Fails when a target finds something; libFuzzer leaves the input in
# build-fuzz/findings/.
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
rm -f build-fuzz/*.summary

# run_target <target>: runs one target for the given seconds; its report goes to its log and
# a summary to build-fuzz/<target>.summary.
run_target() {
  local target=$1 name=${1#fuzz_}
  local log="build-fuzz/$target.log"
  mkdir -p "build-fuzz/corpus/$name"
  # A language with a collation of its own, for the sort keys.
  if ! LC_ALL=C.UTF-8 "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
      "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    return 1
  fi
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || echo "cov: ?")
  echo "== $target: $seconds s, $runs executions, $cov" >"build-fuzz/$target.summary"
}

# As many targets at once as the machine has processors: each runs on one.
declare -A running=()
failed=""
finish_one() {
  local pid
  wait -n -p pid || failed="$failed ${running[$pid]}"
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$(nproc)" ]; do finish_one; done
  run_target "$target" &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
for target in "${targets[@]}"; do
  cat "build-fuzz/$target.summary" 2>/dev/null || true
done
for target in $failed; do
  tail -n 60 "build-fuzz/$target.log"
  echo "FINDING in $target: see build-fuzz/findings/" >&2
done
[ -z "$failed" ]
