#!/usr/bin/env bash
# Sets up, builds with sanitizers and warnings as errors, and runs every test; then runs every
# fuzz target for 15 seconds (scripts/fuzz.sh). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKD_SANITIZE=ON -DKD_WERROR=ON -DKD_TESTS=ON >/dev/null
cmake --build build-test -j2
(cd build-test && ctest --output-on-failure -j2 --timeout 600 "$@")
scripts/fuzz.sh 15
