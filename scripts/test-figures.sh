#!/usr/bin/env bash
# Measures how long the team's loop takes, as a newcomer meets it: the test command on a fresh
# clone of this checkout's HEAD with a cold and with a warm compiler cache, the test command
# again after touching one widely included toolkit header, and ./run.sh's build from a fresh
# clone with a warm cache. Prints one line per figure with its limit.
#
#   scripts/test-figures.sh            every figure (the cold one uses an empty cache of its own)
#   scripts/test-figures.sh warm run   only the named figures: cold, warm, touch, run
#
# Run it with nothing else busy on the machine: the figures are wall-clock times.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
figures=("$@")
[ ${#figures[@]} -eq 0 ] && figures=(cold warm touch run)

work=$(mktemp -d /tmp/kd-figures.XXXXXX)
trap 'rm -rf "$work"' EXIT
# A clone gets the folder "shared" beside it, as CI has it.
[ -d "$here/../shared" ] && ln -s "$(cd "$here/../shared" && pwd)" "$work/shared"

fresh_clone() {
  git clone -q "$here" "$work/$1"
}

# seconds <dir> <command...>: runs the command in the folder, prints the wall time in seconds.
seconds() {
  local dir=$1
  shift
  local start end
  start=$(date +%s)
  (cd "$dir" && "$@") >"$work/last.log" 2>&1 || {
    tail -n 40 "$work/last.log" >&2
    echo "failed: $*" >&2
    exit 1
  }
  end=$(date +%s)
  echo $((end - start))
}

# report <name> <seconds> <limit>: an empty figure is a command that failed (seconds said why).
report() {
  local name=$1 secs=$2 limit=$3
  if [ -z "$secs" ]; then
    echo "FIGURE $name failed"
    exit 1
  fi
  local verdict=ok
  [ "$secs" -gt "$limit" ] && verdict=MISSED
  printf 'FIGURE %-6s %4d min %02d s (limit %d min) %s\n' \
    "$name" $((secs / 60)) $((secs % 60)) $((limit / 60)) "$verdict"
}

for figure in "${figures[@]}"; do
  case $figure in
    cold)
      fresh_clone cold
      report cold "$(CCACHE_DIR="$work/empty-cache" seconds "$work/cold" ./test.sh)" 900
      ;;
    warm)
      fresh_clone warm
      report warm "$(seconds "$work/warm" ./test.sh)" 480
      ;;
    touch)
      [ -d "$work/warm" ] || { fresh_clone warm; seconds "$work/warm" ./test.sh >/dev/null; }
      touch "$work/warm/toolkit/Control.h"
      report touch "$(seconds "$work/warm" ./test.sh)" 360
      ;;
    run)
      fresh_clone run
      # ./run.sh ends by starting the desktop; the figure is its build, so time that part.
      report run "$(seconds "$work/run" bash -c \
        'scripts/setup.sh && cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKD_TESTS=OFF >/dev/null && cmake --build build -j2')" 120
      ;;
    *)
      echo "unknown figure: $figure (cold, warm, touch, run)" >&2
      exit 2
      ;;
  esac
done
