#!/usr/bin/env python3
"""End-to-end check of the desktop program on a real X server.

Run inside xvfb_session.sh: desktop_e2e.py <path of kestledesk>

Starts kestledesk on two drives mapped to temporary directories and checks, from pictures of the
screen: the screen covers the work area with its white title and one icon per drive; a double
click on the first volume opens a drawer window with icons at the first cascade place; a drag on
that window's title moves it; a drag of an icon moves the icon. The windows are found by
their WM_CLASS (form, program) and name themselves by what their title bars show.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

GREY = (0xAA, 0xAA, 0xAA)
BLUE = (0x66, 0x88, 0xBB)  # the look's $BB8866, as red, green, blue
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0, 0, 0)

# Layout figures of the screen and the drawer window.
AREA_TOP = 24           # the screen's icon area starts below the 21-pixel title and a 3-pixel band
VOLUME_PITCH = 22 + 30  # the hard-disk picture is 22 pixels high; icons are 30 apart
CASCADE = 25            # the first drawer window opens at 25, 25
# A point of a drawer window's title bar, from its left edge, right of any title text: the
# text (the volume's fill figures) changes with the disk.
TITLE_SPOT = 450


class Failure(Exception):
    pass


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


def xdotool(*args):
    return run("xdotool", *[str(a) for a in args])


class Screen:
    """A picture of the whole X screen, as red, green, blue triples; kept as a file when asked."""

    def __init__(self, keep=None):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        if keep:
            subprocess.run(["convert", "ppm:-", keep], input=data, check=True)
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise Failure("unexpected picture format from import")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, rect):
        left, top, right, bottom = rect
        return [self.at(x, y) for y in range(top, bottom) for x in range(left, right)]

    def count(self, rect, colour):
        left, top, right, bottom = rect
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if self.at(x, y) == colour)

    def differs(self, rect, colour):
        """How many pixels of rect are not of colour."""
        left, top, right, bottom = rect
        return (right - left) * (bottom - top) - self.count(rect, colour)


def wait_for(what, condition, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


def expect(condition, message):
    if not condition:
        raise Failure(message)


def screen_window():
    out = subprocess.run(["xdotool", "search", "--classname", "^TKSScreen$"], capture_output=True,
                         text=True).stdout.split()
    return out[0] if out else None


def xprop(window, name):
    """What xprop reads of one property of a window, after "NAME(TYPE) = " or "NAME(TYPE): ";
    None when the window lacks it."""
    out = subprocess.run(["xprop", "-id", str(window), name], capture_output=True, text=True,
                         env=dict(os.environ, LC_ALL="C.UTF-8")).stdout.strip()
    if not out.startswith(name + "("):
        return None
    rest = out[out.index(")") + 1:]
    return rest[3:] if rest.startswith(" = ") else rest[2:]


def transient_for(window):
    """The window a dialog belongs to (WM_TRANSIENT_FOR) as a number, or None."""
    value = xprop(window, "WM_TRANSIENT_FOR")
    return int(value.split("#")[1], 16) if value else None


def expect_names(window, form, program):
    """The window's WM_CLASS names its form and its program."""
    value = xprop(window, "WM_CLASS")
    expect(value == '"%s", "%s"' % (form, program), "the WM_CLASS of %s is %s" % (form, value))


def geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def drag(start, end, steps=8):
    xdotool("mousemove", start[0], start[1])
    xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        xdotool("mousemove", x, y)
        time.sleep(0.03)
    xdotool("mouseup", 1)


def settle():
    time.sleep(0.5)


def private_home(prefix, drives="CD", data=False):
    """A fresh directory for a desktop under test and the environment that points it there: a
    directory per drive letter ("c", "d", ...) mapped as that drive, the configuration and
    runtime directories and, with data, the data directory. No system bus is reachable, so the
    machine's removable media never join the drives. Returns (root, env)."""
    root = tempfile.mkdtemp(prefix=prefix)
    subs = [letter.lower() for letter in drives] + ["config", "runtime"] + (["data"] if data else [])
    for sub in subs:
        os.makedirs(os.path.join(root, sub))
    os.chmod(os.path.join(root, "runtime"), 0o700)
    env = dict(os.environ,
               KESTLEDESK_DRIVES=";".join("%s=%s/%s" % (letter, root, letter.lower())
                                          for letter in drives),
               XDG_CONFIG_HOME=os.path.join(root, "config"),
               XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
               DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + os.path.join(root, "runtime", "no-system-bus"))
    if data:
        env["XDG_DATA_HOME"] = os.path.join(root, "data")
    return root, env


def check(program):
    root, env = private_home("kd-e2e-desktop-")
    desktop = None
    try:
        os.makedirs(os.path.join(root, "c", "Games"))
        for name in ("readme.txt", "notes.txt"):
            with open(os.path.join(root, "c", name), "w") as f:
                f.write("text\n")
        desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)

        window = wait_for("the screen window", screen_window)
        expect_names(window, "TKSScreen", "Kestledesk")
        expect(xprop(window, "_NET_WM_PID") == str(desktop.pid), "the screen names another process")
        expect(xprop(window, "WM_CLIENT_MACHINE") is not None, "the screen names no host")
        width, height = (int(v) for v in run("xdotool", "getdisplaygeometry").split())
        wait_for("the screen to cover the display",
                 lambda: geometry(window) == (0, 0, width, height))
        settle()

        shot = Screen()
        # The title: white, with black text in its left part.
        expect(shot.count((0, 0, 481, 20), WHITE) > 481 * 20 // 2, "the title is not white")
        expect(shot.count((0, 0, 481, 20), BLACK) > 20, "the title shows no text")
        expect(shot.count((0, 21, width, 24), GREY) == width * 3,
               "no grey band between title and icons")
        # One icon per drive, C: and D:, then nothing.
        for slot in range(2):
            top = AREA_TOP + 16 + slot * VOLUME_PITCH
            expect(shot.at(16, top) == WHITE and shot.at(16 + 41, top + 25) == BLACK,
                   "no volume icon in slot %d" % slot)
        third = AREA_TOP + 16 + 2 * VOLUME_PITCH
        expect(shot.differs((10, third, 80, third + 40), GREY) == 0, "an icon too many")

        # A double click on C: opens its drawer window at the first cascade place.
        xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the drawer window", lambda: Screen().at(CASCADE + TITLE_SPOT, CASCADE + 10) == BLUE)
        settle()
        # The window names itself by its title bar, the volume's fill figures.
        drawer = wait_for("the drawer window's class", lambda: subprocess.run(
            ["xdotool", "search", "--classname", "^TKsWindow$"], capture_output=True,
            text=True).stdout.split())[0]
        expect_names(drawer, "TKsWindow", "Kestledesk")
        title = xprop(drawer, "_NET_WM_NAME") or ""
        expect("% full, " in title and xprop(drawer, "WM_NAME") == title,
               "the drawer window is named %r" % title)
        expect(geometry(drawer)[:2] == (CASCADE, CASCADE), "the drawer window found is elsewhere")
        expect(transient_for(drawer) is None, "a drawer window belongs to another window")
        shot = Screen()
        # Its first icon (the drawer Games) lies at 40, 16 in its icon area, which a volume's
        # gauge narrows to start at 23, 21.
        icon = (CASCADE + 23 + 40, CASCADE + 21 + 16)
        expect(shot.at(*icon) == WHITE, "the drawer window shows no icon")

        # A drag on the title moves the window by the drag.
        drag((CASCADE + 200, CASCADE + 10), (CASCADE + 300, CASCADE + 110))
        moved = CASCADE + 100
        wait_for("the window to move", lambda: Screen().at(moved + TITLE_SPOT, moved + 10) == BLUE)
        settle()
        shot = Screen()
        expect(shot.at(CASCADE + TITLE_SPOT, CASCADE + 10) != BLUE, "the window is still at its old place")

        # A drag of the first icon moves it 100 pixels to the right.
        icon = (moved + 23 + 40, moved + 21 + 16)
        drag((icon[0] + 10, icon[1] + 10), (icon[0] + 110, icon[1] + 10))
        wait_for("the icon to move", lambda: Screen().at(icon[0] + 100, icon[1]) != GREY)
        settle()
        shot = Screen()
        expect(shot.at(icon[0], icon[1]) == GREY, "the icon is still at its old place")
        print("desktop end-to-end checks passed")
        return 0
    finally:
        clean_up(root, desktop)


def clean_up(root, *processes):
    """Ends the programs a check started (None stands for one that did not start), in the order
    given, and removes the check's private home."""
    for process in processes:
        if process is not None:
            stop(process)
    shutil.rmtree(root, ignore_errors=True)


def stop(process):
    """Ends a program started by the check, if it still runs, and passes on what it printed."""
    if process.poll() is None:
        process.terminate()
    try:
        output = process.communicate(timeout=10)[0]
    except subprocess.TimeoutExpired:
        process.kill()
        output = process.communicate()[0]
    if output:
        sys.stdout.write(output.decode(errors="replace"))


def run_check(check, usage, tools=("xdotool", "import", "xprop")):
    """The command line of a check: its arguments, a skip (77) when a tool is missing, and
    its failure as status 1."""
    arguments = sys.argv[1:]
    if len(arguments) != usage.count("<"):
        print("usage: " + usage, file=sys.stderr)
        return 2
    for tool in tools:
        if shutil.which(tool) is None:
            print("SKIPPED: %s is not installed" % tool, file=sys.stderr)
            return 77
    try:
        return check(*arguments)
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(run_check(check, "desktop_e2e.py <kestledesk>"))
