#!/usr/bin/env python3
"""End-to-end check of the desktop's menu commands on a real X server.

Run inside xvfb_session.sh: desktop_commands_e2e.py <path of kestledesk>

Starts kestledesk on two drives mapped to temporary directories and checks, from pictures of the
screen and the files: the right-button menu opens on the screen and on a drawer window; "About..."
shows the requester; "Execute command ..." starts a typed command that leaves a marker file;
dragging selected icons onto a volume copies them while the progress window shows; "Quit" asks
and then ends the program.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLACK, BLUE, CASCADE, GREY, TITLE_SPOT, VOLUME_PITCH, WHITE, Failure, Screen,
                         drag, expect, run, run_check, screen_window, settle, stop, wait_for,
                         xdotool, private_home)

REQUESTER = (0xD3, 0xD3, 0xD3)  # the requester's own surface colour


def right_press(at):
    """Opens the menu by a right press at a point; it stays open after the release."""
    xdotool("mousemove", at[0], at[1])
    xdotool("mousedown", 3)
    time.sleep(0.2)
    xdotool("mouseup", 3)
    time.sleep(0.3)


def menu_shown_at(at):
    """Whether a menu (white items framed in black) lies right below and beside the point."""
    shot = Screen()
    return shot.count((at[0] + 2, at[1] + 2, at[0] + 60, at[1] + 20), WHITE) > 300


def choose(*keys):
    """Walks the open menu by keyboard and chooses with Enter."""
    xdotool("key", "--delay", "60", *keys, "Return")


def button_rows(shot, x, top, bottom):
    """The rows of a button's face in column x: 23 grey rows under a white edge and over a black
    one (the body text is grey between white, the screen below the requester grey throughout)."""
    start = None
    for y in range(top, bottom):
        grey = shot.at(x, y) == GREY
        if grey and start is None:
            start = y
        if not grey and start is not None:
            if 20 <= y - start <= 26 and shot.at(x, start - 1) == WHITE and shot.at(x, y) == BLACK:
                return (start, y)
            start = None
    return None


def click_requester_button(x):
    """Clicks the requester's button that column x crosses (the requester lies at 0, 0)."""
    rows = wait_for("the requester's button", lambda: button_rows(Screen(), x, 30, 400))
    xdotool("mousemove", x, (rows[0] + rows[1]) // 2)
    xdotool("click", 1)


def requester_shown():
    shot = Screen()
    return shot.at(8, 25) == REQUESTER and shot.at(100, 10) == BLUE


def check(program):
    root, env = private_home("kd-e2e-commands-")
    desktop = None
    try:
        os.makedirs(os.path.join(root, "c", "Games"))
        for name in ("f1.txt", "f2.txt", "f3.txt"):
            with open(os.path.join(root, "c", name), "w") as f:
                f.write(name + "\n")
        with open(os.path.join(root, "c", "Games", "inside.txt"), "w") as f:
            f.write("inside\n")
        desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        wait_for("the screen window", screen_window)
        width, height = (int(v) for v in run("xdotool", "getdisplaygeometry").split())
        settle()
        background = (width - 300, height - 200)

        # The menu on the screen's icon area; Escape closes it.
        right_press(background)
        wait_for("the menu on the screen", lambda: menu_shown_at(background))
        xdotool("key", "Escape")
        wait_for("the menu to close", lambda: not menu_shown_at(background))

        # The menu on a drawer window's title, which a right press does not move.
        xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the drawer window", lambda: Screen().at(CASCADE + TITLE_SPOT, CASCADE + 10) == BLUE)
        settle()
        title = (CASCADE + 200, CASCADE + 10)
        # A quick click: the button may be up again before the press is read.
        xdotool("mousemove", title[0], title[1])
        xdotool("click", 3)
        wait_for("the menu on the drawer window", lambda: menu_shown_at(title))
        xdotool("key", "Escape")
        wait_for("the menu to close", lambda: not menu_shown_at(title))
        expect(Screen().at(CASCADE + TITLE_SPOT, CASCADE + 10) == BLUE, "the window moved")

        # "About...": Kestle, where the keys pass over the disabled "Backdrop" and "Last Message".
        right_press(background)
        choose("Down", "Right", "Down", "Down", "Down")
        wait_for("the About requester", requester_shown)
        click_requester_button(150)
        wait_for("the requester to close", lambda: not requester_shown())

        # "Execute command ...": the typed command runs.
        marker = os.path.join(root, "marker")
        right_press(background)
        choose("Down", "Right")
        wait_for("the command dialog", lambda: Screen().at(100, 10) == BLUE)
        settle()
        xdotool("type", "--delay", "30", "touch " + marker)
        xdotool("key", "Return")
        wait_for("the marker file", lambda: os.path.exists(marker))

        # Copying: every icon of the window selected ("Window", "Select Contents"), the window
        # moved off the volume icons, then the drawer icon dragged with Shift onto D:.
        area_free = (CASCADE + 480, CASCADE + 40)
        right_press(area_free)
        choose("Down", "Down", "Right", "Down", "Down")
        settle()
        drag(title, (title[0] + 300, title[1] + 300))
        moved = CASCADE + 300
        wait_for("the window to move", lambda: Screen().at(moved + TITLE_SPOT, moved + 10) == BLUE)
        settle()
        games = (moved + 23 + 40 + 10, moved + 21 + 16 + 10)
        d_volume = (16 + 20, AREA_TOP + 16 + VOLUME_PITCH + 12)
        xdotool("keydown", "shift")
        drag(games, d_volume)
        xdotool("keyup", "shift")
        wait_for("the progress window", lambda: Screen().at(300, 10) != WHITE, timeout=5.0)
        for name in ("Games/inside.txt", "f1.txt", "f2.txt", "f3.txt"):
            wait_for(name + " copied", lambda: os.path.exists(os.path.join(root, "d", name)))
        wait_for("the progress window to go", lambda: Screen().at(300, 10) == WHITE)
        expect(open(os.path.join(root, "d", "f2.txt")).read() == "f2.txt\n", "a wrong copy")

        # "Quit" asks; its "OK" ends the program.
        right_press(background)
        choose("Down", "Right", "Down", "Down", "Down", "Down")
        wait_for("the quit question", requester_shown)
        click_requester_button(40)
        status = desktop.wait(timeout=20)
        expect(status == 0, "the program ended with status %d" % status)
        print("desktop command end-to-end checks passed")
        return 0
    finally:
        clean_up(root, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "desktop_commands_e2e.py <kestledesk>"))
