#!/usr/bin/env python3
"""End-to-end check of drag and drop between the desktop and a GTK program.

Run inside xvfb_session.sh: xdnd_e2e.py <path of kestledesk>

Starts kestledesk on a drive mapped to a temporary directory and the GTK window of
gtk_dnd_peer.py beside it, then checks: an icon dragged from a drawer window onto the GTK drop
target delivers the file's URI, percent-encoded; a file dragged from the GTK drag source onto
the drawer window is copied into the window's directory. Held Shift changes neither without the
full menu.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLUE, CASCADE, TITLE_SPOT, Failure, Screen, expect, run,  # noqa: E402
                         run_check, screen_window, settle, stop, wait_for, xdotool, private_home)

PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_dnd_peer.py")


def gtk_python():
    """A Python that has the GTK bindings: this one, or the system's when this one is another
    installation (the bindings come with the system's packages)."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        probe = subprocess.run([candidate, "-c", "import gi; gi.require_version('Gtk', '3.0')"],
                               capture_output=True)
        if probe.returncode == 0:
            return candidate
    raise Failure("no Python with the GTK bindings (python3-gi, gir1.2-gtk-3.0)")


def slow_drag(start, end, steps=24):
    """A drag with pauses, so that the programs on both ends follow every step."""
    xdotool("mousemove", start[0], start[1])
    time.sleep(0.2)
    xdotool("mousedown", 1)
    time.sleep(0.2)
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i // steps
        y = start[1] + (end[1] - start[1]) * i // steps
        xdotool("mousemove", x, y)
        time.sleep(0.05)
    time.sleep(0.4)
    xdotool("mouseup", 1)


def peer_client_area():
    """The screen rectangle of the GTK window's client area (under a window manager it lies
    inside the frame)."""
    found = run("xdotool", "search", "--name", "kd-dnd-peer", check=False).split()
    if not found:
        return None
    info = run("xwininfo", "-id", found[0])
    values = {}
    for line in info.splitlines():
        line = line.strip()
        for key in ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"):
            if line.startswith(key):
                values[key] = int(line[len(key):].strip())
    if len(values) != 4 or values["Width:"] < 200:
        return None
    return (values["Absolute upper-left X:"], values["Absolute upper-left Y:"],
            values["Width:"], values["Height:"])


def check(program):
    root, env = private_home("kd-e2e-xdnd-", drives="C")
    desktop = None
    peer = None
    try:
        os.makedirs(os.path.join(root, "outside"))
        with open(os.path.join(root, "c", "a b.txt"), "w") as f:
            f.write("ours\n")
        incoming = os.path.join(root, "outside", "from gtk.txt")
        with open(incoming, "w") as f:
            f.write("theirs\n")
        dropped = os.path.join(root, "dropped.txt")
        desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        wait_for("the screen window", screen_window)
        settle()

        # The drawer window of C:, at the first cascade place.
        xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the drawer window", lambda: Screen().at(CASCADE + TITLE_SPOT, CASCADE + 10) == BLUE)
        settle()

        uri = "file://" + incoming.replace(" ", "%20")
        peer = subprocess.Popen([gtk_python(), PEER, dropped, uri, "700", "100"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        area = wait_for("the GTK window", peer_client_area)
        settle()
        target = (area[0] + area[2] // 2, area[1] + 100)
        source = (area[0] + area[2] // 2, area[1] + 300)

        # Out: the file icon onto the GTK drop target.
        icon = (CASCADE + 23 + 40 + 10, CASCADE + 21 + 16 + 10)
        slow_drag(icon, target)
        wait_for("the dropped list", lambda: os.path.exists(dropped) and "--end--" in open(dropped).read())
        lines = [line.strip() for line in open(dropped).read().splitlines() if line.strip()]
        expected = "file://" + os.path.join(root, "c", "a b.txt").replace(" ", "%20")
        expect(lines == [expected, "--end--"], "the GTK program got %r" % lines)

        # Out with Shift held: without the full menu files only copy, so the GTK program, which
        # takes copies alone, gets the file all the same.
        xdotool("keydown", "shift")
        try:
            slow_drag(icon, target)
        finally:
            xdotool("keyup", "shift")
        wait_for("the second dropped list", lambda: open(dropped).read().count("--end--") == 2)
        lines = [line.strip() for line in open(dropped).read().splitlines() if line.strip()]
        expect(lines == [expected, "--end--"] * 2, "the GTK program got %r" % lines)
        expect(os.path.exists(os.path.join(root, "c", "a b.txt")), "the dragged file went away")

        # In: the GTK drag source onto the drawer window's empty area.
        slow_drag(source, (CASCADE + 400, CASCADE + 200))
        copied = os.path.join(root, "c", "from gtk.txt")
        wait_for("the copy from the GTK program", lambda: os.path.exists(copied), timeout=10.0)
        wait_for("the whole copy", lambda: open(copied).read() == "theirs\n")
        expect(os.path.exists(incoming), "the source file went away")
        print("drag and drop end-to-end checks passed")
        return 0
    finally:
        clean_up(root, peer, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "xdnd_e2e.py <kestledesk>", tools=("xdotool", "import", "xwininfo")))
