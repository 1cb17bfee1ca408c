#!/usr/bin/env bash
# Runs a command inside a private X session: a fresh Xvfb on a free display number and, when
# asked, the openbox window manager.
#
#   xvfb_session.sh [--wm openbox|none] -- command [args...]
#
# The command sees DISPLAY and KD_E2E_WM (the manager's name or "none"). The exit status is the
# command's. When no X server can be started the script says why on stderr and exits with 77,
# which ctest reports as a skipped test.
set -u

wm=none
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "xvfb_session.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "xvfb_session.sh: no command given" >&2; exit 2; }

skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb)"
if [ "$wm" != none ]; then
  command -v "$wm" >/dev/null || skip "the window manager $wm is not installed"
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/kd-xsession.XXXXXX")
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# -displayfd makes the server choose a free display and write its number once it accepts
# connections, so nothing races for a number and nothing needs a fixed sleep.
mkfifo "$workdir/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$workdir/displayfd" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
display=""
if ! read -r -t 20 display <"$workdir/displayfd" || [ -z "$display" ]; then
  skip "Xvfb could not start: $(tr '\n' ' ' <"$workdir/xvfb.log" | cut -c1-300)"
fi
export DISPLAY=":$display"
export KD_E2E_WM="$wm"

if [ "$wm" != none ]; then
  # An empty configuration directory keeps the user's own settings out of the test.
  XDG_CONFIG_HOME="$workdir/config" "$wm" >"$workdir/wm.log" 2>&1 &
  wm_pid=$!
  # The manager is ready once it has published its supporting-check window on the root.
  for _ in $(seq 1 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      break
    fi
    kill -0 "$wm_pid" 2>/dev/null || { cat "$workdir/wm.log" >&2; echo "$wm exited" >&2; exit 1; }
    sleep 0.05
  done
fi

"$@"
