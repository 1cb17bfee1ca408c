#!/usr/bin/env python3
"""End-to-end check of SCALE=2 on a real X server.

Run inside xvfb_session.sh: scale_e2e.py <path of kestledesk>

The desktop at scale 1 on a display half the size, then at SCALE=2 on the whole display: the
second picture is the first enlarged by 2, pixel for pixel (nearest neighbour), everywhere but
the screen title's text, which shows the memory available at each start. Then clicks at doubled
coordinates reach the same controls: a double click on the C: volume opens its drawer window at
the doubled cascade place, and a click on that window's close gadget closes it. Last, SCALE=AUTO
with the fonts' resolution (Xft.dpi) at 192 gives the same picture as SCALE=2.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLUE, CASCADE, TITLE_SPOT, WHITE, Screen, expect, geometry,
                         private_home, run, run_check, screen_window, stop, wait_for, xdotool)
from displays_e2e import add_mode, drawer_windows, output_name, set_resolution

# The screen title's text panel, in the desktop's own pixels.
TITLE_TEXT = (0, 0, 481, 20)
# The close gadget of a drawer window, from its top-left corner.
CLOSE_GADGET = (12, 10)


def picture(width, height, scale):
    """The screen as (width, height, pixels) once drawn: the C: icon's border at its place."""
    wait_for("the C: icon", lambda: Screen().at(16 * scale, 40 * scale) == WHITE)
    last = None
    while True:
        shot = Screen()
        if (shot.width, shot.height) == (width, height) and shot.pixels == last:
            return shot
        last = shot.pixels


def differing_rows(small, large):
    """The rows of the large picture that are not the small one's enlarged by 2 (each pixel
    twice across, each row twice down), leaving out the title text."""
    left, top, right, bottom = TITLE_TEXT
    rows = []
    for y in range(large.height):
        start = (y // 2) * small.width * 3
        row = small.pixels[start:start + small.width * 3]
        expected = b"".join(row[i:i + 3] * 2 for i in range(0, len(row), 3))
        shown = large.pixels[y * large.width * 3:(y + 1) * large.width * 3]
        if top <= y // 2 < bottom:
            expected, shown = expected[right * 6:], shown[right * 6:]
        if expected != shown:
            rows.append(y)
    return rows


def start(program, env, prefs, size):
    with open(os.path.join(env["XDG_CONFIG_HOME"], "kestledesk", "desktop.prefs"), "w") as f:
        f.write(prefs)
    desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    window = wait_for("the screen window", screen_window)
    wait_for("the screen to cover the display", lambda: geometry(window) == (0, 0) + size)
    return desktop


def check(program):
    output = output_name()
    if output is None:
        print("SKIPPED: the X server offers no RandR output", file=sys.stderr)
        return 77
    root, env = private_home("kd-e2e-scale-")
    os.makedirs(os.path.join(root, "config", "kestledesk"))
    desktop = None
    try:
        full = tuple(int(v) for v in run("xdotool", "getdisplaygeometry").split())
        half = (full[0] // 2, full[1] // 2)
        add_mode(output, *half)
        add_mode(output, *full)

        set_resolution(output, *half)
        desktop = start(program, env, "SCALE=1\r\n", half)
        small = picture(half[0], half[1], 1)
        stop(desktop)
        desktop = None

        set_resolution(output, *full)
        desktop = start(program, env, "SCALE=2\r\n", full)
        large = picture(full[0], full[1], 2)
        wrong = differing_rows(small, large)
        expect(not wrong, "%d rows differ from the picture at scale 1 enlarged, the first %d"
               % (len(wrong), wrong[0] if wrong else -1))

        # A double click at the doubled place of C: opens its window at the doubled cascade
        # place; a click at the doubled place of its close gadget closes it.
        xdotool("mousemove", 2 * (16 + 20), 2 * (AREA_TOP + 16 + 12))
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the drawer window",
                 lambda: Screen().at(2 * (CASCADE + TITLE_SPOT), 2 * (CASCADE + 10)) == BLUE)
        drawers = drawer_windows()
        expect(len(drawers) == 1, "%d drawer windows show" % len(drawers))
        x, y, width, height = geometry(drawers[0])
        expect((x, y) == (2 * CASCADE, 2 * CASCADE) and width % 2 == 0 and height % 2 == 0,
               "the drawer window stands at %s" % ((x, y, width, height),))
        xdotool("mousemove", x + 2 * CLOSE_GADGET[0], y + 2 * CLOSE_GADGET[1])
        xdotool("click", 1)
        wait_for("the drawer window to close", lambda: not drawer_windows())
        stop(desktop)
        desktop = None

        # SCALE=AUTO on a display whose fonts are set to 192 dots per inch: scale 2 again.
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 192\n", text=True, check=True)
        desktop = start(program, env, "SCALE=AUTO\r\n", full)
        wrong = differing_rows(small, picture(full[0], full[1], 2))
        expect(not wrong, "at SCALE=AUTO and Xft.dpi 192, %d rows differ from the picture at "
               "scale 1 enlarged" % len(wrong))
        print("scale end-to-end checks passed")
        return 0
    finally:
        clean_up(root, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "scale_e2e.py <kestledesk>",
                       tools=("xdotool", "import", "xprop", "xrandr", "xrdb")))
