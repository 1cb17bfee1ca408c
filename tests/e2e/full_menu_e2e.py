#!/usr/bin/env python3
"""End-to-end check of the full menu (MENU=FULL) on a real X server.

Run inside xvfb_session.sh: full_menu_e2e.py <path of kestledesk>

Starts kestledesk with the switch on, two drives mapped to temporary directories and a private
home trash, and checks from pictures of the screen, the files and Debian's trash-list:
"New Drawer" makes the typed drawer and the window shows it; "Delete..." asks in its requester
and moves the selected file to the Trash; "Snapshot" > "Window" keeps the window's and an
icon's places, which a restarted desktop uses again; "View By" > "Name" shows the window as a
list whose rows are in name order.
"""

import os
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_commands_e2e import choose, click_requester_button, requester_shown, right_press
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLUE, CASCADE, GREY, TITLE_SPOT, WHITE, Screen, drag, expect,
                         run_check, screen_window, settle, stop, wait_for, xdotool, private_home)

# A volume window's icon area starts right of its gauge and below its title.
AREA_LEFT, AREA_TOP_IN_WINDOW = 23, 21


def bmp_height(path):
    with open(path, "rb") as f:
        header = f.read(26)
    return abs(struct.unpack("<i", header[22:26])[0])


def start(program, env):
    desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    wait_for("the screen window", screen_window)
    settle()
    return desktop


def open_c(at):
    """Double-clicks the C: volume; waits for its window's title at the place given."""
    xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
    xdotool("click", "--repeat", 2, "--delay", 80, 1)
    wait_for("the drawer window at %d, %d" % at,
             lambda: Screen().at(at[0] + TITLE_SPOT, at[1] + 10) == BLUE)
    settle()


# Files for the list: by name a, b..., cc; by size (the largest first) the other way round.
LISTED = (("a", 100), ("b" * 24, 200), ("cc", 300))


def text_lines(shot, area):
    """The lines of text in the name column of a list, from the top: for each run of rows with
    ink (anything not grey) within the column's first 60 pixels, how far right the ink goes."""
    lines, width = [], None
    for y in range(area[1], area[1] + 240):
        ink = [x for x in range(area[0] + 3, area[0] + 60) if shot.at(x, y) != GREY]
        if ink:
            width = max(width or 0, ink[-1] - area[0])
        elif width is not None:
            lines.append(width)
            width = None
    return lines


def read(path):
    with open(path, encoding="latin-1", newline="") as f:
        return f.read()


def check(program):
    root, env = private_home("kd-e2e-fullmenu-", data=True)
    desktop = None
    try:
        os.makedirs(os.path.join(root, "c", "Games"))
        with open(os.path.join(root, "c", "doomed.txt"), "w") as f:
            f.write("doomed\n")
        os.makedirs(os.path.join(root, "config", "kestledesk"))
        with open(os.path.join(root, "config", "kestledesk", "desktop.prefs"), "w") as f:
            f.write("MENU=FULL\n")
        icons = os.path.join(os.path.dirname(program), "env", "sys", "deficons", "classic_set")
        drawer_pitch = bmp_height(os.path.join(icons, "def_drawer.bmp")) + 30

        desktop = start(program, env)
        open_c((CASCADE, CASCADE))
        area = (CASCADE + AREA_LEFT, CASCADE + AREA_TOP_IN_WINDOW)
        free = (CASCADE + 480, CASCADE + 60)

        # "Window" > "New Drawer": the proposed name replaced by a typed one. The new drawer
        # takes a free place; Games and doomed.txt stay in the first two slots.
        before = Screen().region((area[0], area[1], area[0] + 400, area[1] + 240))
        right_press(free)
        choose("Down", "Down", "Right")
        wait_for("the name question", lambda: Screen().at(100, 10) == BLUE)
        settle()
        xdotool("key", "--repeat", "12", "BackSpace")
        xdotool("type", "--delay", "30", "Alpha")
        xdotool("key", "Return")
        wait_for("the drawer Alpha", lambda: os.path.isdir(os.path.join(root, "c", "Alpha")))
        wait_for("the window to show the new drawer",
                 lambda: Screen().region((area[0], area[1], area[0] + 400, area[1] + 240)) != before)

        # "Icons" > "Delete...": the file selected, the requester answered with "OK".
        second = (area[0] + 40, area[1] + 16 + drawer_pitch)
        expect(Screen().at(*second) == WHITE, "doomed.txt is not in the second slot")
        xdotool("mousemove", second[0] + 10, second[1] + 10)
        xdotool("click", 1)
        settle()
        right_press((second[0] + 10, second[1] + 10))
        # From "Open" past "Open With...", the others and the separator to "Delete...".
        choose("Down", "Down", "Down", "Right", *(["Down"] * 9))
        wait_for("the delete requester", requester_shown)
        click_requester_button(40)
        trashed = os.path.join(root, "data", "Trash", "files", "doomed.txt")
        wait_for("doomed.txt in the Trash", lambda: os.path.exists(trashed))
        expect(not os.path.exists(os.path.join(root, "c", "doomed.txt")), "doomed.txt stayed")
        listed = subprocess.run(["trash-list"], env=env, capture_output=True, text=True).stdout
        expect(os.path.join(root, "c", "doomed.txt") in listed,
               "trash-list does not list doomed.txt: " + listed)
        wait_for("the window to lose doomed.txt", lambda: Screen().at(*second) == GREY)

        # The window moved, the drawer Games dragged 100 pixels right, then "Window" >
        # "Snapshot" > "Window".
        drag((CASCADE + 200, CASCADE + 10), (CASCADE + 400, CASCADE + 160))
        moved = (CASCADE + 200, CASCADE + 150)
        wait_for("the window to move", lambda: Screen().at(moved[0] + TITLE_SPOT, moved[1] + 10) == BLUE)
        settle()
        area = (moved[0] + AREA_LEFT, moved[1] + AREA_TOP_IN_WINDOW)
        games = (area[0] + 40, area[1] + 16)
        drag((games[0] + 10, games[1] + 10), (games[0] + 110, games[1] + 10))
        wait_for("the icon to move", lambda: Screen().at(games[0] + 100, games[1]) != GREY)
        settle()
        right_press((moved[0] + 480, moved[1] + 60))
        choose("Down", "Down", "Right", *(["Down"] * 6), "Right")
        info = os.path.join(root, "c", ".~info")
        wait_for("the window's place in C:'s info file", lambda: os.path.exists(info))
        expect("WINX=%d\r\nWINY=%d\r\n" % moved in read(info), "the place written: " + read(info))
        games_info = read(os.path.join(root, "c", "Games.~info"))
        expect(games_info == "X=140\r\nY=16\r\n", "Games: " + games_info)

        # A restart: C: opens where it was, Games where it was put (Alpha takes the first slot).
        # Three files join, their names of three lengths, in size order other than name order.
        stop(desktop)
        for name, size in LISTED:
            with open(os.path.join(root, "c", name), "w") as f:
                f.write("x" * size)
        desktop = start(program, env)
        open_c(moved)
        shot = Screen()
        expect(shot.at(games[0] + 100, games[1]) == WHITE, "Games is not at its kept place")

        # "Window" > "View By" > "Name": a header, then the drawers and the files in name order.
        right_press((moved[0] + 480, moved[1] + 200))
        choose("Down", "Down", "Right", *(["Down"] * 8), "Right", "Down")
        wait_for("the list's header", lambda: Screen().at(area[0] + 3, area[1]) == WHITE)
        settle()
        lines = text_lines(Screen(), area)
        widths = lines[-3:]
        expect(len(lines) >= 6 and widths[0] < widths[2] < widths[1],
               "the last rows are not a, %s, cc: ink widths %s" % (LISTED[1][0], lines))
        print("full menu end-to-end checks passed")
        return 0
    finally:
        clean_up(root, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "full_menu_e2e.py <kestledesk>", tools=("xdotool", "import", "trash-list")))
