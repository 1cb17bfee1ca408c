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
(cd build-test && ctest --output-on-failure -j2 --timeout 600 "$@")
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKD_SANITIZE_THREAD=ON -DKD_WERROR=ON -DKD_TESTS=ON >/dev/null
cmake --build build-tsan -j2 --target platform_tests toolkit_tests desktop_tests
# ThreadSanitizer's runtime needs the usual address layout, which a kernel that randomises more
# address bits than it knows denies unless randomisation is off for the run.
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  setarch "$(uname -m)" -R ctest --output-on-failure -j2 --timeout 600 "$@")
scripts/fuzz.sh 15
