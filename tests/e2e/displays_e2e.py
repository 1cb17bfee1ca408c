#!/usr/bin/env python3
"""End-to-end check of the desktop on a display that changes while it runs.

Run inside xvfb_session.sh: displays_e2e.py <path of kestledesk>

The display's resolution changes through RandR (`xrandr --fb` with the output's mode): the
screen window follows each change within a second, its title-bar gadget at the new right edge.
Then two RandR monitors share the display: a volume opened with the pointer on the right monitor
opens its drawer window at the cascade place of that monitor's corner, and a drawer whose
snapshot places it off every monitor opens on the nearest one.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLUE, CASCADE, GREY, TITLE_SPOT, WHITE, Screen, drag, expect,
                         geometry, private_home, run, run_check, screen_window, stop, wait_for,
                         xdotool)

# The screen follows a new resolution within this many seconds.
FOLLOW_SECONDS = 1.0
GADGET_WIDTH = 25


def output_name():
    """The RandR output that shows the screen; None when the server has no RandR."""
    result = subprocess.run(["xrandr"], capture_output=True, text=True)
    found = re.search(r"^(\S+) connected", result.stdout, re.MULTILINE)
    return found.group(1) if result.returncode == 0 and found else None


def add_mode(output, width, height):
    name = "%dx%d" % (width, height)
    # A server may know the mode already; adding it twice is refused, which changes nothing.
    subprocess.run(["xrandr", "--newmode", name, "0", str(width), "0", "0", "0", str(height),
                    "0", "0", "0"], capture_output=True)
    subprocess.run(["xrandr", "--addmode", output, name], capture_output=True)


def set_resolution(output, width, height):
    run("xrandr", "--output", output, "--mode", "%dx%d" % (width, height),
        "--fb", "%dx%d" % (width, height))


def follows(window, width, height):
    """Waits until the screen window covers a width x height display and its gadget stands at
    the right edge of the title; returns the seconds the window took to take the size."""
    started = time.monotonic()
    wait_for("the screen window at %dx%d" % (width, height),
             lambda: geometry(window) == (0, 0, width, height), timeout=FOLLOW_SECONDS)
    took = time.monotonic() - started

    def gadget_at_edge():
        shot = Screen()
        if (shot.width, shot.height) != (width, height):
            return False
        title = shot.at(width - GADGET_WIDTH - 10, 10) == WHITE
        gadget = [shot.at(x, 10) for x in range(width - GADGET_WIDTH, width)]
        return title and any(pixel != WHITE for pixel in gadget)
    wait_for("the gadget at the right edge of %d" % width, gadget_at_edge, timeout=5)
    return took


def drawer_windows():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "^TKsWindow$"],
                         capture_output=True, text=True).stdout.split()
    return out


def check(program):
    output = output_name()
    if output is None:
        print("SKIPPED: the X server offers no RandR output", file=sys.stderr)
        return 77
    root, env = private_home("kd-e2e-displays-")
    desktop = None
    try:
        os.makedirs(os.path.join(root, "c", "Docs"))
        # A snapshot taken on a display that had room to the right of 2000.
        with open(os.path.join(root, "c", "Docs.~info"), "w", newline="") as f:
            f.write("WINX=2000\r\nWINY=100\r\nWINW=300\r\nWINH=200\r\n")
        os.makedirs(os.path.join(root, "config", "kestledesk"))
        with open(os.path.join(root, "config", "kestledesk", "desktop.prefs"), "w") as f:
            f.write("MENU=FULL\r\n")

        full = tuple(int(v) for v in run("xdotool", "getdisplaygeometry").split())
        for size in ((1024, 768), (800, 600), full):
            add_mode(output, *size)
        set_resolution(output, 1024, 768)

        desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        window = wait_for("the screen window", screen_window)
        follows(window, 1024, 768)

        for size in ((800, 600), full):
            set_resolution(output, *size)
            took = follows(window, *size)
            print("the screen took %.2f s to follow %dx%d" % ((took,) + size))

        # Two monitors side by side, the left one on the output, the right one on none.
        width, height = full
        half = width // 2
        run("xrandr", "--setmonitor", "kd-left", "%d/170x%d/270+0+0" % (half, height), output)
        run("xrandr", "--setmonitor", "kd-right",
            "%d/170x%d/270+%d+0" % (width - half, height, half), "none")
        # The C: icon moves over to the right monitor, where a double click opens it.
        icon = (16 + 20, AREA_TOP + 16 + 12)
        there = (half + 200, icon[1])
        drag(icon, there)
        wait_for("the icon on the right monitor",
                 lambda: Screen().at(there[0] - 20, there[1] - 12) != GREY)
        xdotool("mousemove", *there)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        corner = (half + CASCADE, CASCADE)
        wait_for("the drawer window at the right monitor's cascade place",
                 lambda: Screen().at(corner[0] + TITLE_SPOT, corner[1] + 10) == BLUE)
        drawers = drawer_windows()
        expect(len(drawers) == 1 and geometry(drawers[0])[:2] == corner,
               "the drawer window stands at %s" % [geometry(d) for d in drawers])

        # Docs, the first icon of C:, remembers a place off every monitor: it opens on the
        # nearest one, the right monitor, as far in as it must.
        docs = (corner[0] + 23 + 40 + 10, corner[1] + 21 + 16 + 10)
        xdotool("mousemove", *docs)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the Docs window", lambda: len(drawer_windows()) == 2)
        expected = (width - 300, 100, 300, 200)
        wait_for("the Docs window on the right monitor",
                 lambda: any(geometry(d) == expected for d in drawer_windows()))
        print("display end-to-end checks passed")
        return 0
    finally:
        clean_up(root, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "displays_e2e.py <kestledesk>",
                       tools=("xdotool", "import", "xprop", "xrandr")))
