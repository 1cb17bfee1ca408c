#!/usr/bin/env python3
"""End-to-end check of a working day with the full menu (MENU=FULL) on a real X server.

Run inside xvfb_session.sh: day_e2e.py <path of kestledesk>

Starts kestledesk on two drives mapped to temporary directories and a private home trash, with
the windows of C: and D: placed side by side by their info files, and does a user's tasks in
order, by mouse and keyboard: a comment given to a file that is then deleted; a copy that lands
apart from its original; a file moved by a Shift-drop to the other drive and back; three files
deleted and two put back, one onto a name taken meanwhile; a file dropped from a GTK window that
shows at once without AUTOUPDATE; then, with AUTOUPDATE=YES, an open folder removed from a shell
whose window closes without a word. After every step Debian's trash-list lists what the Trash
window shows.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_commands_e2e import choose, requester_shown  # noqa: E402
from desktop_e2e import clean_up  # noqa: E402
from desktop_e2e import (AREA_TOP, BLUE, GREY, VOLUME_PITCH, Screen, expect, geometry,  # noqa: E402
                         private_home, run_check, screen_window, settle, stop, wait_for, xdotool)
from xdnd_e2e import gtk_python, peer_client_area, slow_drag  # noqa: E402

DND_PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_dnd_peer.py")

# The drive windows, placed by their info files; a volume window's icon area starts right of
# its gauge and below its title.
C_WINDOW = (120, 30, 420, 300)
D_WINDOW = (560, 30, 420, 300)
AREA_LEFT, AREA_TOP_IN_WINDOW = 23, 21
# Files with kept places in C:, away from the places a fill gives (letter.txt has none).
PLACED = {"a.txt": (300, 16), "b.txt": (300, 90), "c.txt": (300, 164), "d.txt": (220, 164)}
CONTENTS = {"a.txt": "alpha\n" * 1000, "b.txt": "bravo\n", "c.txt": "charlie\n", "d.txt": "delta\n",
            "letter.txt": "Dear all,\n"}


def write(path, text):
    with open(path, "w", encoding="latin-1", newline="") as f:
        f.write(text)


def read(path):
    with open(path, encoding="latin-1", newline="") as f:
        return f.read()


def info_place(path):
    """The X and Y an info file keeps."""
    values = dict(line.split("=", 1) for line in read(path).split("\r\n") if "=" in line)
    return int(values["X"]), int(values["Y"])


def icon_point(window, place):
    """A point inside the icon kept at place in a drive window's icon area."""
    return (window[0] + AREA_LEFT + place[0] + 12, window[1] + AREA_TOP_IN_WINDOW + place[1] + 12)


def empty_point(window):
    return (window[0] + 60, window[1] + window[3] - 40)


def kestledesk_windows(form):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "^%s$" % form],
                         capture_output=True, text=True).stdout.split()
    return out


def window_titled(title):
    for window in kestledesk_windows("TKsWindow"):
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              text=True).stdout.strip()
        if name == title:
            return window
    return None


def activate(window):
    """A press on the window's empty area: the window becomes active and nothing is selected."""
    xdotool("mousemove", *empty_point(window))
    xdotool("click", 1)
    settle()


def select_by_typing(window, name):
    """Activates the window and types the name: the icon it starts is selected alone."""
    activate(window)
    xdotool("type", "--delay", "40", name)
    settle()


def icons_menu(*keys):
    """The menu at the focus icon (Shift+F10), its "Icons" submenu, then the keys given."""
    xdotool("key", "shift+F10")
    time.sleep(0.4)
    choose("Down", "Down", "Down", "Right", *keys)


def answer_ok():
    wait_for("the requester", requester_shown)
    settle()
    xdotool("key", "Return")
    wait_for("the requester to close", lambda: not requester_shown())


def trash_list(env):
    """The names trash-list lists, less the info files deleted with their items, which the Trash
    window shows as part of their items."""
    out = subprocess.run(["trash-list"], env=env, capture_output=True, text=True).stdout
    names = {os.path.basename(line.split(" ", 2)[2]) for line in out.splitlines() if line.strip()}
    return sorted(n for n in names if not (n.endswith(".~info") and n[:-len(".~info")] in names))


def row_count(trash):
    """The rows of the Trash window's list: runs of lines with text in its name column, less the
    header's."""
    x, y, w, h = geometry(trash)
    shot = Screen()
    runs, inked = 0, False
    for row in range(y + AREA_TOP_IN_WINDOW, y + h - 20):
        ink = any(shot.at(col, row) not in (GREY, (0xFF, 0xFF, 0xFF)) for col in range(x + 8, x + 80))
        if ink and not inked:
            runs += 1
        inked = ink
    return runs - 1


def agree(env, trash, step):
    """trash-list and the Trash window list the same number of items."""
    listed = trash_list(env)
    wait_for("the Trash window to show %d rows after %s" % (len(listed), step),
             lambda: row_count(trash) == len(listed), timeout=10.0)
    return listed


def start(program, env):
    desktop = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    wait_for("the screen window", screen_window)
    settle()
    return desktop


def open_screen_icon(row, title):
    """Double-clicks the screen's icon in the given row; waits for its window."""
    xdotool("mousemove", 16 + 20, AREA_TOP + 16 + row * VOLUME_PITCH + 12)
    xdotool("click", "--repeat", 2, "--delay", 80, 1)
    window = wait_for("the window " + title, lambda: window_titled(title))
    settle()
    return window


def open_drives():
    """Opens C: and D: from the screen; their windows take the places their info files keep."""
    xdotool("mousemove", 16 + 20, AREA_TOP + 16 + 12)
    xdotool("click", "--repeat", 2, "--delay", 80, 1)
    wait_for("C:'s window", lambda: Screen().at(C_WINDOW[0] + 200, C_WINDOW[1] + 10) == BLUE)
    xdotool("mousemove", 16 + 20, AREA_TOP + 16 + VOLUME_PITCH + 12)
    xdotool("click", "--repeat", 2, "--delay", 80, 1)
    wait_for("D:'s window", lambda: Screen().at(D_WINDOW[0] + 200, D_WINDOW[1] + 10) == BLUE)
    settle()


def check(program):
    root, env = private_home("kd-e2e-day-", data=True)
    c_dir, d_dir = os.path.join(root, "c"), os.path.join(root, "d")
    desktop = peer = None
    try:
        prefs = os.path.join(root, "config", "kestledesk", "desktop.prefs")
        os.makedirs(os.path.dirname(prefs))
        write(prefs, "MENU=FULL\n")
        for name, text in CONTENTS.items():
            write(os.path.join(c_dir, name), text)
        for name, (x, y) in PLACED.items():
            write(os.path.join(c_dir, name + ".~info"), "X=%d\r\nY=%d\r\n" % (x, y))
        for folder, (x, y, w, h) in ((c_dir, C_WINDOW), (d_dir, D_WINDOW)):
            write(os.path.join(folder, ".~info"), "WINX=%d\r\nWINY=%d\r\nWINW=%d\r\nWINH=%d\r\n" % (x, y, w, h))
        os.makedirs(os.path.join(root, "outside"))
        dropped = os.path.join(root, "outside", "from gtk.txt")
        write(dropped, "theirs\n")

        desktop = start(program, env)
        # The Trash, below the two volumes, opens first; it is moved below the drive windows.
        trash = open_screen_icon(2, "Trash")
        x, y, _, _ = geometry(trash)
        slow_drag((x + 150, y + 8), (150, 420), steps=8)
        wait_for("the Trash window to move", lambda: geometry(trash)[1] > 300)
        open_drives()
        agree(env, trash, "the start")

        # 1. A comment for letter.txt (which has no info file), then Delete.
        select_by_typing(C_WINDOW, "letter")
        icons_menu(*["Down"] * 4)
        wait_for("the Information window", lambda: kestledesk_windows("TInformation"))
        settle()
        xdotool("type", "--delay", "20", "for the bin")
        xdotool("key", "Return")
        info = os.path.join(c_dir, "letter.txt.~info")
        wait_for("letter.txt's info file", lambda: os.path.exists(info) and "COMMENT=" in read(info))
        expect("DELETABLE=1" in read(info), "the comment made letter.txt undeletable: %r" % read(info))
        select_by_typing(C_WINDOW, "letter")
        xdotool("key", "Delete")
        answer_ok()
        wait_for("letter.txt in the Trash", lambda: not os.path.exists(os.path.join(c_dir, "letter.txt")))
        expect(not os.path.exists(info), "letter.txt's info file stayed")
        expect(agree(env, trash, "Delete") == ["letter.txt"], "trash-list: %s" % trash_list(env))

        # 2. Icons > Copy of a.txt: the copy lies apart from its original.
        select_by_typing(C_WINDOW, "a.txt")
        icons_menu("Down", "Down")
        copy = os.path.join(c_dir, "a - Copy.txt")
        wait_for("the copy", lambda: os.path.exists(copy) and read(copy) == CONTENTS["a.txt"])
        copy_info = copy + ".~info"
        wait_for("the copy's info file", lambda: os.path.exists(copy_info))
        expect(info_place(copy_info) != PLACED["a.txt"],
               "the copy lies on its original at %s" % (info_place(copy_info),))

        # 3. a.txt moved by a Shift-drop to D: and back, its info file along.
        def shift_drop(start, end):
            xdotool("mousemove", *start)
            xdotool("mousedown", 1)
            for i in range(1, 13):
                xdotool("mousemove", start[0] + (end[0] - start[0]) * i // 12,
                        start[1] + (end[1] - start[1]) * i // 12)
                time.sleep(0.04)
            xdotool("keydown", "shift")
            time.sleep(0.2)
            xdotool("mouseup", 1)
            time.sleep(0.2)
            xdotool("keyup", "shift")

        shift_drop(icon_point(C_WINDOW, PLACED["a.txt"]), empty_point(D_WINDOW))
        moved = os.path.join(d_dir, "a.txt")
        wait_for("a.txt on D:", lambda: os.path.exists(moved) and not os.path.exists(os.path.join(c_dir, "a.txt")))
        expect(read(moved) == CONTENTS["a.txt"], "a.txt changed on its way to D:")
        expect(os.path.exists(moved + ".~info"), "a.txt's info file stayed behind")
        settle()
        shift_drop(icon_point(D_WINDOW, info_place(moved + ".~info")), empty_point(C_WINDOW))
        back = os.path.join(c_dir, "a.txt")
        wait_for("a.txt back on C:", lambda: os.path.exists(back) and not os.path.exists(moved))
        expect(read(back) == CONTENTS["a.txt"], "a.txt changed on its way back")
        expect(os.path.exists(back + ".~info") and not os.path.exists(moved + ".~info"),
               "a.txt's info file did not come back with it")

        # 4. Three files deleted; b.txt made again meanwhile; b.txt and c.txt put back.
        for name in ("b.txt", "c.txt", "d.txt"):
            select_by_typing(C_WINDOW, name)
            xdotool("key", "Delete")
            answer_ok()
            wait_for(name + " in the Trash", lambda: not os.path.exists(os.path.join(c_dir, name)))
        expect(agree(env, trash, "three Deletes") == ["b.txt", "c.txt", "d.txt", "letter.txt"],
               "trash-list: %s" % trash_list(env))
        write(os.path.join(c_dir, "b.txt"), "a new bravo\n")
        for name in ("b.txt", "c.txt"):
            select_by_typing(geometry(trash), name)
            icons_menu(*["Down"] * 8)
            if name == "b.txt":
                # The name is taken: the rename question asks for another.
                wait_for("the rename question", lambda: Screen().at(100, 10) == BLUE)
                settle()
                xdotool("key", "--repeat", "20", "BackSpace")
                xdotool("type", "--delay", "30", "b old.txt")
                xdotool("key", "Return")
        wait_for("b.txt back as b old.txt", lambda: os.path.exists(os.path.join(c_dir, "b old.txt")))
        wait_for("c.txt back", lambda: os.path.exists(os.path.join(c_dir, "c.txt")))
        expect(read(os.path.join(c_dir, "b old.txt")) == CONTENTS["b.txt"], "b.txt came back changed")
        expect(read(os.path.join(c_dir, "b.txt")) == "a new bravo\n", "the new b.txt was overwritten")
        expect(read(os.path.join(c_dir, "c.txt")) == CONTENTS["c.txt"], "c.txt came back changed")
        expect(os.path.exists(os.path.join(c_dir, "c.txt.~info")), "c.txt's info file stayed in the Trash")
        expect(agree(env, trash, "Put Away") == ["d.txt", "letter.txt"], "trash-list: %s" % trash_list(env))

        # 5. A file dropped from a GTK window shows in C:'s window without AUTOUPDATE.
        peer = subprocess.Popen([gtk_python(), DND_PEER, os.path.join(root, "outside", "drops"),
                                 "file://" + dropped.replace(" ", "%20"), "700", "420"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        area = wait_for("the GTK window", peer_client_area)
        settle()
        before = Screen().region((C_WINDOW[0] + AREA_LEFT, C_WINDOW[1] + AREA_TOP_IN_WINDOW,
                                  C_WINDOW[0] + C_WINDOW[2] - 20, C_WINDOW[1] + C_WINDOW[3] - 20))
        slow_drag((area[0] + area[2] // 2, area[1] + 300), empty_point(C_WINDOW))
        arrived = os.path.join(c_dir, "from gtk.txt")
        wait_for("the dropped file", lambda: os.path.exists(arrived) and read(arrived) == "theirs\n")
        wait_for("its icon in C:'s window",
                 lambda: Screen().region((C_WINDOW[0] + AREA_LEFT, C_WINDOW[1] + AREA_TOP_IN_WINDOW,
                                          C_WINDOW[0] + C_WINDOW[2] - 20,
                                          C_WINDOW[1] + C_WINDOW[3] - 20)) != before)
        stop(peer)
        peer = None

        # 6. With AUTOUPDATE=YES, an open folder removed from a shell: its window closes quietly.
        stop(desktop)
        write(prefs, "MENU=FULL\nAUTOUPDATE=YES\n")
        os.makedirs(os.path.join(c_dir, "Work", "Notes"))
        write(os.path.join(c_dir, "Work.~info"), "X=220\r\nY=90\r\n")
        desktop = start(program, env)
        open_drives()
        xdotool("mousemove", *icon_point(C_WINDOW, (220, 90)))
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        wait_for("the window of Work", lambda: window_titled("Work"))
        settle()
        shutil.rmtree(os.path.join(c_dir, "Work"))
        wait_for("Work's window to close", lambda: window_titled("Work") is None)
        time.sleep(1.0)
        expect(not requester_shown(), "a message popped up for the folder that went away")
        expect(not kestledesk_windows("TMessageForm"), "a message box popped up")
        print("day end-to-end checks passed")
        return 0
    except Exception:
        if os.environ.get("KD_E2E_FAILURE_SHOT"):
            Screen(keep=os.environ["KD_E2E_FAILURE_SHOT"])
        raise
    finally:
        clean_up(root, peer, desktop)


if __name__ == "__main__":
    sys.exit(run_check(check, "day_e2e.py <kestledesk>",
                       tools=("xdotool", "import", "xwininfo", "trash-list")))
