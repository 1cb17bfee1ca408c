#!/usr/bin/env bash
# Sets up, builds with sanitizers and warnings as errors, and runs every test; then runs the tests
# of the layers that start threads (platform, toolkit, desktop) again under ThreadSanitizer in
# build-tsan/, and every fuzz target for 15 seconds (scripts/fuzz.sh). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKD_SANITIZE=ON -DKD_WERROR=ON -DKD_TESTS=ON >/dev/null
cmake --build build-test -j2
# One test more than processors: most of the end-to-end tests' time is spent waiting for the X
# server and the programs they drive.
(cd build-test && ctest --output-on-failure -j3 --timeout 600 "$@")
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKD_SANITIZE_THREAD=ON -DKD_WERROR=ON -DKD_TESTS=ON >/dev/null
cmake --build build-tsan -j2 --target platform_tests toolkit_tests desktop_tests
# ThreadSanitizer's runtime needs the usual address layout, which a kernel that randomises more
# address bits than it knows denies unless randomisation is off for the run.
# Each program runs whole in one process: a process per test would spend most of the run
# starting the ThreadSanitizer runtime. GLib is not built for it (tests/tsan.supp says why).
# They run side by side, the desktop's long program in two halves (GoogleTest's shards); each
# part's report is printed when all are done.
parts=(platform_tests:0:1 toolkit_tests:0:1 desktop_tests:0:2 desktop_tests:1:2)
pids=()
for part in "${parts[@]}"; do
  IFS=: read -r program shard shards <<<"$part"
  GTEST_SHARD_INDEX=$shard GTEST_TOTAL_SHARDS=$shards \
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    setarch "$(uname -m)" -R "build-tsan/tests/$program" --gtest_brief=1 \
    >"build-tsan/$program.$shard.log" 2>&1 &
  pids+=($!)
done
tsan_failed=0
for i in "${!parts[@]}"; do
  wait "${pids[$i]}" || tsan_failed=1
  IFS=: read -r program shard shards <<<"${parts[$i]}"
  echo "== $program under ThreadSanitizer, part $((shard + 1)) of $shards"
  cat "build-tsan/$program.$shard.log"
done
[ "$tsan_failed" -eq 0 ]
scripts/fuzz.sh 15
