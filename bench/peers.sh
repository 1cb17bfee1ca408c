#!/usr/bin/env bash
# The peer benchmark: the desktop against pcmanfm, each run on an X server of its own (a fresh
# Xvfb) with a private HOME, three rounds each, the median compared:
#
#   start-up  the program's start to its settled first screen, kestledesk vs pcmanfm --desktop
#   open-10k  opening a folder of 10,000 files to its settled window: a double click on the
#             desktop's volume icon of that folder vs pcmanfm (already running) opening it.
#             Each time runs from the request to open: the command for pcmanfm, the click that
#             completes the double click for the desktop (its first click, and the user's pause
#             between the two, come before the request and are not counted).
#
# "Settled" is the last change of the screen picture before ten quiet seconds, timed by the
# settle tool (bench/settle.cpp), which grabs the screen every 10 ms. (pcmanfm shows nothing
# new for seconds while it reads a big folder, so a shorter quiet period would end too early.)
#
#   bench/peers.sh BUILD_DIR      (run by ./bench.sh --peers, which installs pcmanfm)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
session="$here/../tests/e2e/xvfb_session.sh"

# One measurement inside a session: TASK WORK_DIR SETTLE KESTLEDESK; prints the milliseconds.
if [ "${1:-}" = --inner ]; then
  task=$2 work=$3 settle=$4 kestledesk=$5
  home=$(mktemp -d "$work/home.XXXXXX")
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  export KESTLEDESK_DRIVES="C=$work/many"
  # pcmanfm's desktop in grey with two files on it: its default is black, as an empty Xvfb is,
  # and a first frame that changes nothing cannot be timed.
  mkdir -p "$home/.config/pcmanfm/default" "$home/Desktop"
  printf '[*]\nwallpaper_mode=color\ndesktop_bg=#aaaaaa\ndesktop_fg=#000000\n' \
    >"$home/.config/pcmanfm/default/desktop-items-0.conf"
  touch "$home/Desktop/readme.txt" "$home/Desktop/notes.txt"
  settle() { "$settle" --quiet 10000 --timeout 60000 "$@"; }
  pid=""
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT
  figure() { sed -n 's/^settled \([0-9]*\)$/\1/p'; }
  case $task in
    kd-start) settle --pidfile "$home/pid" -- "$kestledesk" | figure ;;
    pcm-start) settle --pidfile "$home/pid" -- pcmanfm --desktop | figure ;;
    kd-open)
      settle --pidfile "$home/pid" -- "$kestledesk" >/dev/null
      pid=$(cat "$home/pid")
      # The first volume icon (C:, the folder) on the screen, as the end-to-end checks find it:
      # the first click selects it, the second, well within the double-click time, opens it.
      xdotool mousemove 36 52 click 1 sleep 0.08
      opened=$(settle -- xdotool click 1 | figure)
      # A second click too late for a double click opens nothing, and gives no figure.
      xdotool search --classname '^TKsWindow$' >/dev/null && echo "$opened" ;;
    pcm-open)
      settle --pidfile "$home/pid" -- pcmanfm --desktop >/dev/null
      pid=$(cat "$home/pid")
      settle -- pcmanfm "$work/many" | figure ;;
  esac
  [ -z "$pid" ] && [ -f "$home/pid" ] && pid=$(cat "$home/pid")
  exit 0
fi

build=${1:?usage: bench/peers.sh BUILD_DIR}
settle="$build/bench/settle"
kestledesk="$build/bin/kestledesk"
command -v pcmanfm >/dev/null || { echo "pcmanfm is not installed: run ./bench.sh --peers" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/kd-peers.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/many"
(cd "$work/many" && seq -f "file%05g.txt" 0 9999 | xargs touch)

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
# The rounds' figures go to standard error as they are, and their median to standard output.
# Written through the inherited descriptor, so a log file that standard error appends to is
# never truncated (opening /dev/stderr anew would truncate it).
measure() {
  local figures
  figures=$(for round in 1 2 3; do
    "$session" -- "$here/peers.sh" --inner "$1" "$work" "$settle" "$kestledesk" || true
  done)
  printf '%s\n' "$figures" >&2
  printf '%s\n' "$figures" | median
}
target() {
  local name=$1 ours=$2 theirs=$3 limit=$4
  if [ -z "$ours" ] || [ -z "$theirs" ] || [ "$theirs" = 0 ]; then
    echo "TARGET $name: not measured (limit $limit) MISSED"
    return
  fi
  awk -v n="$name" -v a="$ours" -v b="$theirs" -v l="$limit" 'BEGIN {
    r = a / b; printf "TARGET %s: %.2f (limit %s) %s\n", n, r, l, (r <= l ? "ok" : "MISSED") }'
}

kdStart=$(measure kd-start)
pcmStart=$(measure pcm-start)
kdOpen=$(measure kd-open)
pcmOpen=$(measure pcm-open)
echo "start-up: kestledesk ${kdStart:-?} ms, pcmanfm ${pcmStart:-?} ms (medians)"
echo "open-10k: kestledesk ${kdOpen:-?} ms, pcmanfm ${pcmOpen:-?} ms (medians)"
target start-up "$kdStart" "$pcmStart" 0.6
target open-10k "$kdOpen" "$pcmOpen" 0.25
