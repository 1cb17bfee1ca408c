#!/usr/bin/env python3
"""End-to-end check of opening files through the system (OPEN=SYSTEM) on a real X server.

Run inside xvfb_session.sh: open_system_e2e.py <path of kestledesk> <directory for pictures>

The desktop runs from a private base directory with MENU=FULL and OPEN=SYSTEM, in a private
XDG tree whose desktop entries record how they were started. In the classic and then in the
Zephyl menu look: a double-click on memo.txt opens it in the text type's default entry; "Icons" >
"Open With..." shows the requester, whose second application then opens the file; "Programs"
shows the categories and their applications, and the one chosen starts. The pictures of the
requester and of the Programs menu in both looks are kept in the picture directory.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_commands_e2e import choose, right_press
from desktop_e2e import (AREA_TOP, BLUE, CASCADE, GREY, TITLE_SPOT, WHITE, Screen, expect, run_check,
                         screen_window, settle, stop, wait_for, xdotool)

AREA_LEFT, AREA_TOP_IN_WINDOW = 23, 21
RECORDER = """#!/bin/sh
out="%s/$1"
shift
for arg in "$@"; do printf '%%s\\n' "$arg"; done > "$out.part"
mv "$out.part" "$out"
"""


def make_tree(root):
    """The private XDG tree: three entries that record their starts, the system's MIME data."""
    apps = os.path.join(root, "xdg", "applications")
    os.makedirs(apps)
    os.makedirs(os.path.join(root, "records"))
    os.symlink("/usr/share/mime", os.path.join(root, "xdg", "mime"))
    recorder = os.path.join(root, "record")
    with open(recorder, "w") as f:
        f.write(RECORDER % os.path.join(root, "records"))
    os.chmod(recorder, 0o755)
    for name, title, categories, types in (("editor", "Text Editor", "Utility;", "text/plain;"),
                                           ("notepad", "Notepad", "Utility;", "text/plain;"),
                                           ("viewer", "Image Viewer", "Graphics;", "image/png;")):
        with open(os.path.join(apps, name + ".desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=%s\nExec=%s %s %%f\n"
                    "Categories=%s\nMimeType=%s\n" % (title, recorder, name, categories, types))
    subprocess.run(["update-desktop-database", apps], check=True)
    os.makedirs(os.path.join(root, "xdg-config"))
    with open(os.path.join(root, "xdg-config", "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\ntext/plain=editor.desktop\n")


def record(root, name):
    path = os.path.join(root, "records", name)
    wait_for(name + " to be started", lambda: os.path.exists(path))
    with open(path) as f:
        lines = f.read().splitlines()
    os.remove(path)
    return lines


def check_look(program, env, root, look, shots):
    with open(os.path.join(root, "bin", "env", "sys", "zephyl.prefs"), "w") as f:
        f.write("LOOK=%s\r\n" % look)
    desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        wait_for("the screen window", screen_window)
        settle()
        memo = os.path.join(root, "c", "memo.txt")

        # A double-click on memo.txt, the C: window's first icon, opens it in the default entry.
        xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the drawer window", lambda: Screen().at(CASCADE + TITLE_SPOT, CASCADE + 10) == BLUE)
        settle()
        icon = (CASCADE + AREA_LEFT + 40 + 10, CASCADE + AREA_TOP_IN_WINDOW + 16 + 10)
        xdotool("mousemove", *icon)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        expect(record(root, "editor") == [memo], "memo.txt did not open in the text editor")
        settle()

        # "Icons" > "Open With...", the selected memo.txt opened with the second application.
        xdotool("click", 1)
        settle()
        right_press((CASCADE + 200, CASCADE + 10))
        choose("Down", "Down", "Down", "Right", "Down")
        wait_for("the Open With requester", lambda: Screen().at(100, 10) == BLUE)
        settle()
        Screen(keep=os.path.join(shots, "open-with-%s.png" % look.lower()))
        rows = Screen()
        expect(rows.at(20, 52 + 9) == BLUE, "the first application is not the chosen one")
        xdotool("mousemove", 60, 52 + 18 + 9)
        xdotool("click", 1)
        settle()
        xdotool("mousemove", 16 + 36, 320 - 3 - 10 - 25 + 12)
        xdotool("click", 1)
        expect(record(root, "notepad") == [memo], "Open With did not open memo.txt in Notepad")
        settle()

        # "Programs" > "Graphics" > "Image Viewer".
        before = Screen()
        right_press((700, 500))
        xdotool("key", "--delay", "80", "Down", "Down", "Down", "Down", "Down", "Right", "Right")
        settle()
        shot = Screen(keep=os.path.join(shots, "programs-%s.png" % look.lower()))
        changed = sum(1 for x in range(700, 1000, 2) for y in range(500, 650, 2)
                      if shot.at(x, y) != before.at(x, y))
        expect(changed > 500, "the Programs menu does not show (%d pixels changed)" % changed)
        xdotool("key", "Return")
        expect(record(root, "viewer") == [], "Image Viewer was not started from Programs")
        print("%s look: opened by type, with Open With and from Programs" % look.lower())
    finally:
        stop(desktop)


def check(program, shots):
    root = tempfile.mkdtemp(prefix="kd-e2e-opensystem-")
    try:
        os.makedirs(shots, exist_ok=True)
        # A private base directory, so that the look written here stays here.
        base = os.path.join(root, "bin")
        os.makedirs(base)
        shutil.copy2(program, os.path.join(base, "kestledesk"))
        shutil.copytree(os.path.join(os.path.dirname(program), "env"), os.path.join(base, "env"))
        program = os.path.join(base, "kestledesk")
        for sub in ("c", "config/kestledesk", "runtime", "data"):
            os.makedirs(os.path.join(root, sub))
        os.chmod(os.path.join(root, "runtime"), 0o700)
        with open(os.path.join(root, "c", "memo.txt"), "w") as f:
            f.write("Buy bread\n")
        with open(os.path.join(root, "config", "kestledesk", "desktop.prefs"), "w") as f:
            f.write("MENU=FULL\nOPEN=SYSTEM\n")
        make_tree(root)
        env = dict(os.environ,
                   KESTLEDESK_DRIVES="C=%s/c" % root,
                   XDG_CONFIG_HOME=os.path.join(root, "config"),
                   XDG_CONFIG_DIRS=os.path.join(root, "xdg-config"),
                   XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
                   XDG_DATA_HOME=os.path.join(root, "data"),
                   XDG_DATA_DIRS=os.path.join(root, "xdg"),
                   XDG_CURRENT_DESKTOP="Kestledesk")
        for look in ("CLASSIC", "ZEPHYL"):
            check_look(program, env, root, look, shots)
        print("open-by-system end-to-end check passed")
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_check(check, "open_system_e2e.py <kestledesk> <picture directory>",
                       tools=("xdotool", "import", "convert", "update-desktop-database")))
