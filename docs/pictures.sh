#!/usr/bin/env bash
# Makes every picture of the user's guide (docs/guide.md) from the built programs.
#
#   docs/pictures.sh [BIN_DIR [OUT_DIR]]
#
# BIN_DIR holds the built programs and their env/ (default build/bin, as ./run.sh builds it);
# OUT_DIR receives the PNG files (default docs/pictures). The programs run on a private machine
# of temporary directories: two drives with a few files, their own configuration, runtime and
# base directory, so nothing of the user's own files or settings shows and nothing of them is
# changed. The screen title shows this machine's real memory figures and the drawer title the
# real fill figures of the disk that holds the temporary directories.
#
# Pictures of what a program shows at its start come from its headless --screenshot; windows
# that need clicks, menus and dialogs come from a private Xvfb display driven by xdotool
# (tests/e2e/xvfb_session.sh). The exit status is 77 when no X server can be started there.
#
# Needs: Xvfb, xdotool, ImageMagick (import, convert) and update-desktop-database, installed by
# scripts/setup.sh.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")

# The look's colours as ImageMagick prints them.
BLUE="#6688BB"
WHITE="#FFFFFF"
REQUESTER="#D3D3D3"

fail() {
  echo "pictures.sh: $*" >&2
  exit 1
}

# ---- On the private display ---------------------------------------------------------------

pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}

# wait_pixel X Y COLOUR [is|not]: waits, at most 30 seconds, until the pixel has (or no longer
# has) the colour.
wait_pixel() {
  local x=$1 y=$2 colour=$3 mode=${4:-is} i
  for i in $(seq 1 300); do
    local now
    now=$(pixel "$x" "$y")
    if [ "$mode" = is ] && [ "$now" = "$colour" ]; then return 0; fi
    if [ "$mode" = not ] && [ "$now" != "$colour" ]; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for the pixel $x,$y ($mode $colour, now $(pixel "$x" "$y"))"
}

settle() { sleep 0.5; }

# shot NAME X Y WIDTH HEIGHT: a part of the screen as OUT_DIR/NAME.png.
shot() {
  import -window root -crop "$4x$5+$2+$3" +repage "PNG8:$out/$1.png"
}

# shot_focus NAME: the window that holds the keyboard (a dialog just opened).
shot_focus() {
  local geometry
  geometry=$(xdotool getwindowfocus getwindowgeometry --shell)
  local X Y WIDTH HEIGHT
  eval "$(grep -E '^(X|Y|WIDTH|HEIGHT)=' <<<"$geometry")"
  shot "$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
}

# wait_focus_leaves WINDOW: waits, at most 30 seconds, until another window holds the keyboard.
wait_focus_leaves() {
  local i
  for i in $(seq 1 300); do
    [ "$(xdotool getwindowfocus)" != "$1" ] && return 0
    sleep 0.1
  done
  fail "timed out waiting for a new window"
}

click() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; }

drag() {
  local x=$1 y=$2 to_x=$3 to_y=$4 i
  xdotool mousemove "$x" "$y" mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((x + (to_x - x) * i / 8)) $((y + (to_y - y) * i / 8))
    sleep 0.03
  done
  xdotool mouseup 1
}

# A menu line is 23 pixels high; the menu opens at the pointer and a submenu beside its item.
LINE=23

# open_submenu X Y ITEM: opens the right-button menu at X,Y and its submenu ITEM (0 = "Kestle").
open_submenu() {
  local x=$1 y=$2 item=$3
  click "$x" "$y" 3
  settle
  xdotool mousemove $((x + 30)) $((y + LINE * item + 11))
  sleep 0.4
  xdotool mousemove $((x + 110)) $((y + LINE * item + 11))
  sleep 0.2
}

# point_submenu X Y ITEM LINE: with the submenu open, points at its line LINE (0 = the first).
point_submenu() {
  xdotool mousemove $(($1 + 110)) $(($2 + LINE * $3 + LINE * $4 + 11))
  sleep 0.4
}

choose() {
  open_submenu "$@"
  point_submenu "$@"
  xdotool click 1
}

# start PROGRAM [ARGS...]: starts a program of the base directory; its process id in started.
start() {
  "$base/$1" "${@:2}" >>"$root/programs.log" 2>&1 &
  started=$!
}

wait_ended() {
  local pid=$1 i
  for i in $(seq 1 200); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  fail "a program did not end"
}

on_display() {
  local desktop
  start kestledesk
  desktop=$started
  trap 'kill "$desktop" 2>/dev/null || true' EXIT

  # The screen: grey icon area, the C: icon's white border at 16, 40.
  wait_pixel 16 40 "$WHITE"
  settle

  # A drawer window: C: opened, moved off the volume icons, letter.txt selected. The volume's
  # window opens at 25, 25; its icon area starts at 23, 21 (right of the gauge).
  double_click 36 52
  wait_pixel $((25 + 450)) 35 "$BLUE"
  settle
  drag 225 35 345 75
  local wx=145 wy=65
  wait_pixel $((wx + 450)) $((wy + 10)) "$BLUE"
  settle
  local ax=$((wx + 23)) ay=$((wy + 21))
  local letter_x=$((ax + 40 + 15)) letter_y=$((ay + 128 + 18))
  click "$letter_x" "$letter_y"
  settle
  shot drawer 0 0 700 $((wy + 291 + 10))

  # The menu, opened on the selected icon, pointing at Icons > Information...
  open_submenu "$letter_x" "$letter_y" 2
  point_submenu "$letter_x" "$letter_y" 2 3
  shot menu $((letter_x - 10)) $((letter_y - 10)) 240 330
  xdotool click 1

  # The Information dialog of letter.txt.
  wait_pixel 640 $((314 + 10)) "$BLUE"
  settle
  shot_focus information
  click $(((1280 - 448) / 2 + 312 + 52)) $(((1024 - 395) / 2 + 356 + 12))
  settle

  # Copying: the Documents drawer opens at the next cascade place, 50, 50; every icon of it is
  # selected ("Window", "Select Contents") and its first icon dragged with Shift onto D:.
  double_click $((ax + 40 + 18)) $((ay + 16 + 13))
  wait_pixel $((50 + 450)) 60 "$BLUE"
  settle
  choose 450 250 1 4
  settle
  xdotool keydown shift
  drag $((50 + 4 + 40 + 15)) $((50 + 21 + 16 + 16)) 32 108
  xdotool keyup shift
  wait_pixel 300 10 "$BLUE"
  sleep 0.3
  shot copying 0 0 409 165
  wait_pixel 300 10 "$WHITE"
  settle

  # "Execute command ...": the prompt at 0, 0, with a command typed; then Cancel.
  choose 900 700 0 1
  wait_pixel 100 10 "$BLUE"
  settle
  xdotool type --delay 20 'xdg-open C:\notes.txt'
  settle
  shot execute 0 0 402 140
  click $((328 + 32)) $((104 + 12))
  settle

  # "Quit" asks first; Cancel keeps the desktop.
  choose 900 700 0 6
  wait_pixel 8 25 "$REQUESTER"
  settle
  shot_focus requester
  local height
  height=$(xdotool getwindowfocus getwindowgeometry --shell | sed -n 's/^HEIGHT=//p')
  click $((272 + 36)) $((height - 20 - 12))
  settle

  # Varnel: its three pages and the frame picker, then Cancel.
  local varnel
  start varnel
  varnel=$started
  local vx=$(((1280 - 366) / 2)) vy=$(((1024 - 327) / 2))
  wait_pixel $((vx + 366 - 40)) $((vy + 10)) "$BLUE"
  settle
  shot_focus varnel-symbols
  click $((vx + 129 + 56)) $((vy + 32 + 12))
  settle
  shot_focus varnel-gadgets
  click $((vx + 8 + 48 + 48)) $((vy + 64 + 16 + 13))
  local px=$(((1280 - 406) / 2)) py=$(((1024 - 90) / 2))
  wait_pixel $((px + 406 - 40)) $((py + 10)) "$BLUE"
  settle
  shot_focus frame-picker
  click $((px + 12)) $((py + 10))
  settle
  click $((vx + 241 + 28)) $((vy + 32 + 12))
  settle
  shot_focus varnel-misc
  click $((vx + 248 + 52)) $((vy + 288 + 13))
  wait_ended "$varnel"

  # KSPrefs, then Cancel.
  local ksprefs
  start ksprefs
  ksprefs=$started
  local kx=$(((1280 - 320) / 2)) ky=$(((1024 - 244) / 2))
  wait_pixel $((kx + 320 - 40)) $((ky + 10)) "$BLUE"
  settle
  shot_focus ksprefs
  click $((kx + 208 + 50)) $((ky + 208 + 12))
  wait_ended "$ksprefs"

  # KDZephyl: the Zephyl look with frames chosen, the colour picker of the background, then
  # Save, which makes the desktop rebuild itself in the new look.
  local zephyl
  start kdzephyl
  zephyl=$started
  local zx=$(((1280 - 498) / 2)) zy=$(((1024 - 320) / 2))
  wait_pixel $((zx + 498 - 40)) $((zy + 10)) "$BLUE"
  settle
  click $((zx + 96 + 112)) $((zy + 48 + 12))
  settle
  click $((zx + 24 + 12)) $((zy + 120 + 12))
  settle
  shot_focus kdzephyl
  click $((zx + 120 + 12)) $((zy + 200 + 12))
  local cx=$(((1280 - 301) / 2)) cy=$(((1024 - 213) / 2))
  wait_pixel $((cx + 301 - 40)) $((cy + 10)) "$BLUE"
  settle
  shot_focus color-picker
  click $((cx + 176 + 52)) $((cy + 172 + 12))
  settle
  click $((zx + 16 + 50)) $((zy + 280 + 12))
  wait_ended "$zephyl"
  wait_pixel 16 40 "$WHITE"
  settle

  # The menu in the Zephyl look, pointing at Kestle > "Execute command ...".
  open_submenu 600 500 0
  point_submenu 600 500 0 1
  shot menu-zephyl 590 490 240 200
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  settle

  # A drawer that does not open: C: opened again (the third cascade place, 75, 75), the Music
  # directory removed behind its back, then its icon double-clicked.
  double_click 36 52
  wait_pixel $((75 + 450)) 85 "$BLUE"
  settle
  rm -r "$drive_c/Music"
  local drawer
  drawer=$(xdotool getwindowfocus)
  double_click $((75 + 23 + 40 + 18)) $((75 + 21 + 72 + 13))
  wait_focus_leaves "$drawer"
  settle
  shot_focus error-box
  xdotool key Return
  settle

  # The full menu: MENU=FULL in desktop.prefs, read again when "ResetKS" (Tools) rebuilds the
  # desktop, which closes the drawer window.
  echo "MENU=FULL" >"$XDG_CONFIG_HOME/kestledesk/desktop.prefs"
  choose 900 700 3 0
  wait_pixel $((75 + 450)) 85 "$BLUE" not
  wait_pixel 16 40 "$WHITE"
  settle
  open_submenu 600 500 2
  point_submenu 600 500 2 1
  shot menu-full 590 490 240 355
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  settle

  # Programs (the fifth menu with MENU=FULL), pointing at its first category.
  open_submenu 300 300 4
  point_submenu 300 300 4 0
  shot menu-programs 290 290 420 180
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  settle

  # Removable media: a stick plugged in while the desktop runs shows under D: as E: (C: is 22
  # high, D: 30, each with 30 below); opened, it mounts and shows its files. Its window is moved
  # off the icons, and closed afterwards with its close gadget.
  if [ -n "${DBUS_SYSTEM_BUS_ADDRESS:-}" ]; then
    gdbus call --system -d org.freedesktop.UDisks2 -o /org/freedesktop/UDisks2 \
      -m org.freedesktop.DBus.Mock.AddStick sdb1 PHOTOS false true >/dev/null
    local stick_y=$((24 + 16 + 22 + 30 + 30 + 30))
    wait_pixel 16 "$stick_y" "$WHITE"
    settle
    before=$(xdotool getwindowfocus)
    double_click 31 $((stick_y + 15))
    wait_focus_leaves "$before"
    settle
    local W H
    eval "$(xdotool getwindowfocus getwindowgeometry --shell | grep -E '^(X|Y|WIDTH|HEIGHT)=' |
      sed 's/^WIDTH=/W=/; s/^HEIGHT=/H=/')"
    drag $((X + 200)) $((Y + 10)) 320 60
    wait_pixel $((120 + 450)) 60 "$BLUE"
    settle
    shot removable-media 0 0 $((120 + W + 10)) $((50 + H + 10))
    click $((120 + 8)) $((50 + 8))
    wait_pixel $((120 + 450)) 60 "$BLUE" not
    settle
  fi

  # Open With...: C: opened again, notes.txt selected by typing its first letter, then the
  # menu opened on the window's title bar: Icons > "Open With...". The requester opens at 0, 0.
  local before
  before=$(xdotool getwindowfocus)
  double_click 36 52
  wait_focus_leaves "$before"
  settle
  xdotool type n
  settle
  local X Y
  eval "$(xdotool getwindowfocus getwindowgeometry --shell | grep -E '^(X|Y)=')"
  choose $((X + 150)) $((Y + 10)) 2 1
  wait_pixel 100 10 "$BLUE"
  settle
  shot_focus open-with
  click $((356 - 16 - 73 + 36)) $((320 - 3 - 10 - 25 + 12))
  settle

  # The Trash: todo.txt selected in C:'s window (activated by a press on its empty part) by
  # typing, deleted with the Delete key and the question answered with Enter; then the Trash icon
  # selected on the screen by typing and opened from the keyboard's menu (Icons > Open), its row
  # selected by typing and the menu pointing at Icons > "Put Away".
  click $((X + 420)) $((Y + 200))
  settle
  xdotool type t
  settle
  xdotool key Delete
  wait_pixel 100 10 "$BLUE"
  settle
  xdotool key Return
  wait_pixel 100 10 "$BLUE" not
  settle
  click 900 700
  settle
  xdotool type Tr
  settle
  before=$(xdotool getwindowfocus)
  xdotool key shift+F10
  sleep 0.4
  xdotool key --delay 60 Down Down Down Right Return
  wait_focus_leaves "$before"
  settle
  xdotool type t
  settle
  eval "$(xdotool getwindowfocus getwindowgeometry --shell | grep -E '^(X|Y)=')"
  xdotool key shift+F10
  sleep 0.4
  xdotool key --delay 60 Down Down Down Right Down Down Down Down Down Down Down Down
  sleep 0.4
  shot trash-put-away "$X" "$Y" 545 420
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  settle

  kill "$desktop"
  wait "$desktop" || true
  trap - EXIT

  # Displays: the desktop at SCALE=2, each pixel a square of 2 x 2; the C: icon's white border
  # at 32, 80.
  echo "SCALE=2" >"$XDG_CONFIG_HOME/kestledesk/desktop.prefs"
  start kestledesk
  desktop=$started
  trap 'kill "$desktop" 2>/dev/null || true' EXIT
  wait_pixel 32 80 "$WHITE"
  settle
  shot displays 0 0 760 300
  kill "$desktop"
  wait "$desktop" || true
  trap - EXIT
}

if [ "${1:-}" = --on-display ]; then
  shift
  out=$1 root=$2 base=$3 drive_c=$4
  on_display
  exit 0
fi

# ---- The private machine and the headless pictures ----------------------------------------

bin=$(cd "${1:-$repo/build/bin}" && pwd) || fail "no build directory ${1:-build/bin}: build first (./run.sh)"
out=${2:-$here/pictures}
for program in kestledesk varnel ksprefs kdzephyl; do
  [ -x "$bin/$program" ] || fail "$bin/$program is not built"
done
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

root=$(mktemp -d "${TMPDIR:-/tmp}/kd-pictures.XXXXXX")
trap 'rm -rf "$root"' EXIT

# The base directory: the preference programs write their files beside the programs, so they
# run from a private copy of the build's bin/.
base=$root/bin
mkdir -p "$base"
for program in kestledesk varnel ksprefs kdzephyl; do
  ln "$bin/$program" "$base/$program" 2>/dev/null || cp -p "$bin/$program" "$base/$program"
done
cp -r "$bin/env" "$base/env"
[ -d "$bin/Tools" ] && cp -r "$bin/Tools" "$base/Tools"
[ -d "$bin/help" ] && cp -r "$bin/help" "$base/help"
# The desktop reads the look again on a rebuild only when its screen preferences exist.
printf 'DEFICONSSET=classic_set\r\nNOBORDER=NO\r\n' >"$base/env/sys/ksconfig.prefs"

# Two drives: C: a home with two drawers and three files, D: an empty USB stick.
drive_c=$root/home
drive_d=$root/stick
mkdir -p "$drive_c/Documents" "$drive_c/Music" "$drive_d"
for i in $(seq -w 1 20); do echo "Report $i" >"$drive_c/Documents/report-$i.txt"; done
echo "Dear landlord," >"$drive_c/letter.txt"
echo "Buy bread" >"$drive_c/notes.txt"
echo "Call the bank" >"$drive_c/todo.txt"
printf 'COMMENT=Letter to the landlord\r\nDEFAULTTOOL=xdg-open\r\nTOOLTYPES=(--verbose)\r\n' \
  >"$drive_c/letter.txt.~info"

# A few installed applications, for the Programs menu and Open With, in private XDG data
# directories beside the system's MIME database. They start nothing when chosen.
apps=$root/xdg/applications
mkdir -p "$apps" "$root/xdg-home"
ln -s /usr/share/mime "$root/xdg/mime"
entry() {
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=true %%f\nCategories=%s\nMimeType=%s\n' \
    "$2" "$3" "$4" >"$apps/$1.desktop"
}
entry editor "Text Editor" "Utility;TextEditor;" "text/plain;"
entry notepad "Notepad" "Utility;" "text/plain;"
entry viewer "Image Viewer" "Graphics;Viewer;" "image/png;"
entry paint "Paint" "Graphics;2DGraphics;" "image/png;"
entry browser "Web Browser" "Network;WebBrowser;" "text/html;"
entry calculator "Calculator" "Utility;Calculator;" ""
update-desktop-database "$apps"
export XDG_DATA_DIRS=$root/xdg XDG_DATA_HOME=$root/xdg-home XDG_CURRENT_DESKTOP=Kestledesk

mkdir -p "$root/config/kestledesk" "$root/runtime"
chmod 700 "$root/runtime"
cat >"$root/config/kestledesk/drives" <<EOF
C=$drive_c
D=$drive_d
D.type=2
label:$drive_c=Home
label:$drive_d=HOLIDAY
EOF
unset KESTLEDESK_DRIVES
export XDG_CONFIG_HOME=$root/config XDG_RUNTIME_DIR=$root/runtime HOME=$drive_c

# headless PROGRAM NAME WIDTH HEIGHT [ARGS...]: what PROGRAM shows at its start.
headless() {
  local program=$1 name=$2 width=$3 height=$4
  "$base/$program" --screenshot "$root/$name.png" --size "${width}x$height" "${@:5}" \
    >>"$root/programs.log" 2>&1 || true
  [ -f "$root/$name.png" ] || { cat "$root/programs.log" >&2; fail "$program made no picture"; }
  convert "$root/$name.png" "PNG8:$out/$name.png"
}

headless kestledesk screen 640 360
# Without a running desktop KSPrefs refuses to start, with its alert.
headless ksprefs alert 640 100

# The disk service on the display: a stand-in (tests/desktop/media/udisks_mock.py, run by
# python3-dbusmock) on a system bus of this machine's own, where a stick is plugged in while
# the desktop runs. Without dbus-daemon or python3-dbusmock that picture is left out.
if command -v dbus-daemon >/dev/null && /usr/bin/python3 -c 'import dbusmock' 2>/dev/null; then
  mkdir -p "$root/bus" "$root/media/PHOTOS"
  for photo in beach harbour market; do
    cp "$base/env/sys/deficons/classic_set/def_fd.bmp" "$root/media/PHOTOS/$photo.bmp"
  done
  cat >"$root/bus/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$root/bus/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/> <allow own="*"/>
    <allow send_type="method_call"/> <allow send_type="signal"/>
    <allow send_type="method_return"/> <allow send_type="error"/>
    <allow receive_type="method_call"/> <allow receive_type="signal"/>
    <allow receive_type="method_return"/> <allow receive_type="error"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --nofork --print-address=3 --config-file="$root/bus/system.conf" \
    3>"$root/bus/address" 2>>"$root/programs.log" &
  bus=$!
  # The daemon prints its address once it listens; the stand-in can only connect after that.
  for _ in $(seq 200); do
    [ -s "$root/bus/address" ] && break
    sleep 0.1
  done
  [ -s "$root/bus/address" ] || fail "the private system bus did not start"
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$root/bus/socket
  /usr/bin/python3 -m dbusmock --template "$repo/tests/desktop/media/udisks_mock.py" \
    -p "{\"media\": \"$root/media\"}" >>"$root/programs.log" 2>&1 &
  service=$!
  trap 'kill "$service" "$bus" 2>/dev/null || true; rm -rf "$root"' EXIT
  gdbus wait --system --timeout 20 org.freedesktop.UDisks2 ||
    fail "the disk service's stand-in did not start"
fi

status=0
"$repo/tests/e2e/xvfb_session.sh" --wm none -- "$0" --on-display "$out" "$root" "$base" "$drive_c" ||
  status=$?
if [ "$status" -ne 0 ]; then
  [ -f "$root/programs.log" ] && cat "$root/programs.log" >&2
  exit "$status"
fi
echo "pictures written to $out"
