#!/usr/bin/env bash
# Sets up, builds and starts the desktop; arguments are passed on to it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD_TESTS=OFF >/dev/null
cmake --build build -j2
if [ ! -x build/bin/kestledesk ]; then
  echo "The desktop program is not built yet: build/bin/kestledesk does not exist." >&2
  exit 1
fi
exec build/bin/kestledesk "$@"
