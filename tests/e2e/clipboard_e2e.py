#!/usr/bin/env python3
"""End-to-end check of the clipboard between the desktop (MENU=FULL) and a GTK program.

Run inside xvfb_session.sh: clipboard_e2e.py <path of kestledesk>

Starts kestledesk on a drive mapped to a temporary directory, then checks: a file icon copied
with Ctrl+C reaches a GTK program that asks for the clipboard as a file manager pasting does
(x-special/gnome-copied-files and its URIs); a file a GTK program offers as "copy" is copied into
the active drawer window by Ctrl+V, and one it offers as "cut" is moved there; a file dragged
from a GTK window with Shift held is moved into the drawer window (XdndActionMove).
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLUE, CASCADE, TITLE_SPOT, Screen, expect, private_home,  # noqa: E402
                         run_check, screen_window, settle, stop, wait_for, xdotool)
from xdnd_e2e import gtk_python, peer_client_area, slow_drag  # noqa: E402

PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_clipboard_peer.py")
DND_PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_dnd_peer.py")


def uri(path):
    return "file://" + path.replace("%", "%25").replace(" ", "%20")


def offer(action, path):
    """A GTK program that holds the clipboard with one file, once it says it does."""
    peer = subprocess.Popen([gtk_python(), PEER, "offer", action, uri(path)],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    line = peer.stdout.readline().strip()
    expect(line == "ready", "the GTK program did not take the clipboard: %r" % line)
    return peer


def paste_into_window():
    """Activates the drawer window by a press on its empty area and presses Ctrl+V."""
    xdotool("mousemove", CASCADE + 400, CASCADE + 200)
    xdotool("click", 1)
    settle()
    xdotool("key", "ctrl+v")


def read_text(path):
    with open(path) as f:
        return f.read()


def check(program):
    root, env = private_home("kd-e2e-clipboard-", drives="C")
    desktop = None
    peer = None
    try:
        os.makedirs(os.path.join(root, "config", "kestledesk"))
        with open(os.path.join(root, "config", "kestledesk", "desktop.prefs"), "w") as f:
            f.write("MENU=FULL\n")
        os.makedirs(os.path.join(root, "outside"))
        ours = os.path.join(root, "c", "a b.txt")
        with open(ours, "w") as f:
            f.write("ours\n")
        theirs = os.path.join(root, "outside", "from gtk.txt")
        with open(theirs, "w") as f:
            f.write("theirs\n")
        cut = os.path.join(root, "outside", "cut.txt")
        with open(cut, "w") as f:
            f.write("cut me\n")
        desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        wait_for("the screen window", screen_window)
        settle()
        xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the drawer window", lambda: Screen().at(CASCADE + TITLE_SPOT, CASCADE + 10) == BLUE)
        settle()

        # Out: the selected icon, copied with Ctrl+C, read by the GTK program.
        xdotool("mousemove", CASCADE + 23 + 40 + 10, CASCADE + 21 + 16 + 10)
        xdotool("click", 1)
        settle()
        xdotool("key", "ctrl+c")
        settle()
        got = os.path.join(root, "got.txt")
        subprocess.run([gtk_python(), PEER, "read", got], timeout=30, check=True)
        lines = read_text(got).splitlines()
        expect(lines == ["gnome:copy|" + uri(ours), "uris:" + uri(ours)],
               "the GTK program read %r" % lines)

        # In: a copy offered by the GTK program, pasted with Ctrl+V.
        peer = offer("copy", theirs)
        paste_into_window()
        copied = os.path.join(root, "c", "from gtk.txt")
        wait_for("the pasted copy", lambda: os.path.exists(copied) and read_text(copied) == "theirs\n")
        expect(os.path.exists(theirs), "a copy took the GTK program's file away")
        stop(peer)

        # In: a cut offered by the GTK program moves the file.
        peer = offer("cut", cut)
        paste_into_window()
        moved = os.path.join(root, "c", "cut.txt")
        wait_for("the moved file", lambda: os.path.exists(moved) and not os.path.exists(cut))
        expect(read_text(moved) == "cut me\n", "the moved file changed")
        stop(peer)

        # In: a GTK drag with Shift held asks for a move, and the file moves.
        dragged = os.path.join(root, "outside", "dragged.txt")
        with open(dragged, "w") as f:
            f.write("dragged\n")
        peer = subprocess.Popen([gtk_python(), DND_PEER, os.path.join(root, "drops.txt"),
                                 uri(dragged), "700", "100"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        area = wait_for("the GTK window", peer_client_area)
        settle()
        xdotool("keydown", "shift")
        try:
            slow_drag((area[0] + area[2] // 2, area[1] + 300), (CASCADE + 400, CASCADE + 200))
        finally:
            xdotool("keyup", "shift")
        arrived = os.path.join(root, "c", "dragged.txt")
        wait_for("the moved drop", lambda: os.path.exists(arrived) and not os.path.exists(dragged))
        expect(read_text(arrived) == "dragged\n", "the dragged file changed")
        print("clipboard end-to-end checks passed")
        return 0
    finally:
        clean_up(root, peer, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "clipboard_e2e.py <kestledesk>", tools=("xdotool", "import")))
