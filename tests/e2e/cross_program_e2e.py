#!/usr/bin/env python3
"""End-to-end checks across the programs of the session on a real X server.

Run inside xvfb_session.sh:
    cross_program_e2e.py <bin directory> <directory for the screenshots>

The four programs and their env/sys assets are linked (or copied) into a private base directory,
since the preference programs write their files beside the programs. The desktop runs on a drive
mapped to a temporary directory; then, in one session:

1. a file icon is selected, "Information..." is chosen from the right-button menu, a comment is
   typed and OK pressed: the comment is in the file's info file;
2. Varnel changes the button frame and saves: the desktop rebuilds (its drawer window is gone,
   its screen is a new window) and the OK button of a new Information dialog has the new frame;
3. KSPrefs with "Hide iconborder" saved: the volume icons lose their border;
4. KDZephyl with the Zephyl look saved: the desktop's menu is drawn with the look's grey.

Screenshots of each step are kept in the screenshot directory.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_e2e import (Failure, Screen, expect, run_check, transient_for, wait_for,  # noqa: E402
                         xdotool, xprop, private_home)

GREY = (0xAA, 0xAA, 0xAA)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0, 0, 0)

PROGRAMS = ("kestledesk", "varnel", "ksprefs", "kdzephyl")

# Places, relative to a window's client area, taken from the forms' layouts.
MENU_ITEM = 23                  # height of a menu line: the font's 19 plus the owner-draw 4
ICONS_LINE = 2                  # "Icons" is the third line of the menu
INFORMATION_LINE = 3            # "Information..." is the fourth line of its submenu
INFO_OK = (21 + 50, 356 + 12)   # the Information dialog's "OK" button, 100 x 25 at 21, 356
INFO_OK_RECT = (21, 356, 121, 381)
INFO_CANCEL = (312 + 52, 356 + 12)
VARNEL_GADGETS_TAB = (129 + 56, 32 + 12)
VARNEL_BUTTON_FRAME = (8 + 48 + 48, 64 + 16 + 13)  # "Button..." on the notebook at 8, 64
VARNEL_SAVE = (8 + 52, 288 + 13)
PICKER_INVERTED_DOUBLE = (160 + 20, 32 + 20)      # the fourth of the eight samples
KSPREFS_NOBORDER = (24 + 12, 48 + 12)
KSPREFS_SAVE = (16 + 50, 208 + 12)
ZEPHYL_LOOK = (96 + 112, 48 + 12)
ZEPHYL_SAVE = (16 + 50, 280 + 12)

# The screen's first volume icon: 16, 16 in the icon area below the 24-pixel title band; the
# hard-disk picture is 41 x 22 inside the icon's border.
VOLUME = (16, 24 + 16)


def windows(form, program=None):
    """The viewable windows whose WM_CLASS names that form (and that program, when given)."""
    out = subprocess.run(["xdotool", "search", "--classname", "^%s$" % form], capture_output=True,
                         text=True).stdout.split()
    named = '"%s", "%s"' % (form, program)
    return [w for w in out if viewable(w) and (program is None or xprop(w, "WM_CLASS") == named)]


def viewable(window):
    out = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    return "IsViewable" in out


def geometry(window):
    out = xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def wait_window(form, program):
    """The one viewable window of that form of that program, and its place on the screen."""
    window = wait_for("the window " + form, lambda: (windows(form, program) or [None])[0])
    return window, geometry(window)


def click(x, y, button=1):
    xdotool("mousemove", x, y)
    time.sleep(0.05)
    xdotool("click", button)


def click_in(origin, point, button=1):
    click(origin[0] + point[0], origin[1] + point[1], button)


def settle():
    time.sleep(0.5)


class Session:
    def __init__(self, root, env, bin_dir, shots):
        self.root = root
        self.bin = bin_dir
        self.shots = shots
        self.env = env
        self.processes = []

    def start(self, program):
        process = subprocess.Popen([os.path.join(self.bin, program)], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.processes.append((program, process))
        return process

    def shot(self, name):
        return Screen(os.path.join(self.shots, name + ".png"))

    def finish_program(self, process, program):
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure(program + " did not end after Save")
        expect(process.returncode == 0, "%s ended with %d" % (program, process.returncode))

    def stop_all(self):
        for program, process in self.processes:
            if process.poll() is None:
                process.terminate()
            try:
                output = process.communicate(timeout=10)[0]
            except subprocess.TimeoutExpired:
                process.kill()
                output = process.communicate()[0]
            if output:
                sys.stdout.write("--- %s\n%s" % (program, output.decode(errors="replace")))

    def screen_window(self):
        return wait_for("the desktop's screen", lambda: (windows("TKSScreen", "Kestledesk") or [None])[0])

    def open_drive_c(self):
        """Opens the C: drawer window; gives its place on the screen."""
        xdotool("mousemove", VOLUME[0] + 20, VOLUME[1] + 12)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        _, place = wait_window("TKsWindow", "Kestledesk")
        settle()
        return place

    def information_of_first_icon(self, drawer):
        """Selects the drawer's first icon and chooses "Information..." from the right-button
        menu opened on the icon; gives the dialog's place."""
        # The first icon lies at 40, 16 in the icon area, which the volume's gauge narrows to
        # start at 23, 21.
        icon = (drawer[0] + 23 + 40 + 16, drawer[1] + 21 + 16 + 14)
        click(*icon)
        settle()
        # A press on the icon area's background would drop the selection: the menu is opened on
        # the selected icon itself.
        click(icon[0], icon[1], 3)
        menu = wait_for("the menu", lambda: popup_at(icon))
        xdotool("mousemove", menu[0] + 30, menu[1] + ICONS_LINE * MENU_ITEM + 11)
        submenu = wait_for("the Icons submenu", lambda: popup_besides(menu))
        line = (submenu[0] + 30, submenu[1] + INFORMATION_LINE * MENU_ITEM + 11)
        xdotool("mousemove", line[0], submenu[1] + 11)
        xdotool("mousemove", *line)
        time.sleep(0.2)
        xdotool("click", 1)
        _, place = wait_window("TInformation", "Kestledesk")
        settle()
        return place


def popups():
    return [geometry(w) for w in windows("TPopupMenu")]


def popup_at(point):
    for place in popups():
        if (place[0], place[1]) == point:
            return place
    return None


def popup_besides(menu):
    for place in popups():
        if place != menu:
            return place
    return None


def link_programs(bin_dir, base):
    """The programs find their base directory beside themselves: a private copy of bin/ keeps
    what the preference programs write out of the build tree."""
    os.makedirs(base)
    for program in PROGRAMS:
        source = os.path.join(bin_dir, program)
        target = os.path.join(base, program)
        try:
            os.link(source, target)
        except OSError:
            shutil.copy2(source, target)
    shutil.copytree(os.path.join(bin_dir, "env"), os.path.join(base, "env"))


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode())


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode().splitlines()


def border_pixels(shot):
    """The top and bottom edges of the first volume icon's 43 x 24 rectangle: white and black
    while the icon has its border."""
    left, top = VOLUME
    edges = shot.region((left, top, left + 43, top + 1)) + \
        shot.region((left, top + 25, left + 43, top + 26))
    return sum(1 for p in edges if p in (WHITE, BLACK))


def check(bin_dir, shots):
    os.makedirs(shots, exist_ok=True)
    root, env = private_home("kd-e2e-cross-", drives="C")
    session = Session(root, env, os.path.join(root, "bin"), shots)
    try:
        with open(os.path.join(root, "c", "readme.txt"), "w") as f:
            f.write("text\n")
        link_programs(bin_dir, session.bin)
        sys_dir = os.path.join(session.bin, "env", "sys")
        # The desktop reads the look again on a rebuild only when its screen preferences exist.
        write_lines(os.path.join(sys_dir, "ksconfig.prefs"),
                    ["DEFICONSSET=classic_set", "NOBORDER=NO"])

        session.start("kestledesk")
        first_screen = session.screen_window()
        wait_for("the screen to show its volume",
                 lambda: Screen().at(*VOLUME) == WHITE)
        settle()

        # 1. A comment typed in the Information dialog lands in the file's info file.
        drawer = session.open_drive_c()
        dialog = session.information_of_first_icon(drawer)
        # The dialog belongs to the drawer window it was asked from.
        info_window = windows("TInformation", "Kestledesk")[0]
        expect(transient_for(info_window) == int(windows("TKsWindow")[0]),
               "the Information dialog belongs to no drawer window")
        expect(xprop(info_window, "_NET_WM_WINDOW_TYPE") == "_NET_WM_WINDOW_TYPE_DIALOG",
               "the Information dialog is not typed as a dialog")
        xdotool("type", "--delay", 20, "Budget 2026 notes")
        settle()
        before = session.shot("1-information-typed")
        plain_ok = before.region(rect_in(dialog, INFO_OK_RECT))
        click_in(dialog, INFO_OK)
        info = os.path.join(root, "c", "readme.txt.~info")
        wait_for("the info file", lambda: os.path.exists(info))
        wait_for("the dialog to close", lambda: not windows("TInformation"))
        expect("COMMENT=Budget 2026 notes" in read_lines(info),
               "the info file lacks the comment: %r" % read_lines(info))

        # The classic menu, for the comparison with the Zephyl look at the end.
        classic_menu = menu_picture(session, "2-classic-menu")

        # 2. Varnel: the button frame becomes inverted and double; the desktop rebuilds.
        varnel = session.start("varnel")
        _, window = wait_window("Tvarnelprefs", "Varnel")
        settle()
        click_in(window, VARNEL_GADGETS_TAB)
        settle()
        xdotool("mousemove", window[0] + VARNEL_BUTTON_FRAME[0], window[1] + VARNEL_BUTTON_FRAME[1])
        xdotool("click", 1)
        picker_window, picker = wait_window("TPickFrame", "Varnel")
        expect(transient_for(picker_window) == int(windows("Tvarnelprefs", "Varnel")[0]),
               "the frame picker belongs to no Varnel window")
        settle()
        click_in(picker, PICKER_INVERTED_DOUBLE)
        wait_for("the picker to close", lambda: not windows("TPickFrame"))
        settle()
        session.shot("3-varnel-picked")
        click_in(window, VARNEL_SAVE)
        session.finish_program(varnel, "varnel")
        prefs = read_lines(os.path.join(sys_dir, "varnel.prefs"))
        expect("BUTTONFRAME=INVERTED;DOUBLE;" in prefs, "varnel.prefs holds %r" % prefs)
        second_screen = session.screen_window()
        expect(second_screen != first_screen, "the desktop's screen is the same window")
        expect(not windows("TKsWindow"), "the drawer window is still open")
        settle()
        session.shot("4-after-varnel")

        drawer = session.open_drive_c()
        dialog = session.information_of_first_icon(drawer)
        after = session.shot("5-information-new-frame")
        framed_ok = after.region(rect_in(dialog, INFO_OK_RECT))
        # The inverted frame puts black on the top and left edges that were white.
        expect(framed_ok != plain_ok, "the OK button looks as before the new frame")
        left, top = dialog[0] + INFO_OK_RECT[0], dialog[1] + INFO_OK_RECT[1]
        expect(before.at(left, top + 10) != BLACK and after.at(left, top + 10) == BLACK,
               "the OK button's left edge is not drawn inverted")
        click_in(dialog, INFO_CANCEL)
        wait_for("the dialog to close", lambda: not windows("TInformation"))
        settle()

        # 3. KSPrefs: hiding the icon border.
        bordered = border_pixels(Screen())
        expect(bordered > 60, "the volume icon has no border to begin with")
        ksprefs = session.start("ksprefs")
        _, window = wait_window("TKSPrefsWnd", "KSPrefs")
        settle()
        click_in(window, KSPREFS_NOBORDER)
        settle()
        session.shot("6-ksprefs-ticked")
        click_in(window, KSPREFS_SAVE)
        session.finish_program(ksprefs, "ksprefs")
        prefs = read_lines(os.path.join(sys_dir, "ksconfig.prefs"))
        expect("NOBORDER=YES" in prefs, "ksconfig.prefs holds %r" % prefs)
        third_screen = session.screen_window()
        expect(third_screen != second_screen, "the desktop did not rebuild after KSPrefs")
        settle()
        borderless = session.shot("7-after-ksprefs")
        expect(border_pixels(borderless) < bordered // 4,
               "the volume icon still has its border")

        # 4. KDZephyl: the Zephyl look draws the menu in grey.
        zephyl = session.start("kdzephyl")
        _, window = wait_window("TZephylWnd", "KDZephyl")
        settle()
        click_in(window, ZEPHYL_LOOK)
        settle()
        session.shot("8-kdzephyl-look")
        click_in(window, ZEPHYL_SAVE)
        session.finish_program(zephyl, "kdzephyl")
        prefs = read_lines(os.path.join(sys_dir, "zephyl.prefs"))
        expect("LOOK=ZEPHYL" in prefs, "zephyl.prefs holds %r" % prefs)
        wait_for("the rebuilt screen", lambda: session.screen_window() != third_screen)
        settle()
        zephyl_menu = menu_picture(session, "9-zephyl-menu")
        expect(classic_menu.count(WHITE) > len(classic_menu) // 2,
               "the classic menu is not white")
        expect(zephyl_menu.count(GREY) > len(zephyl_menu) // 2,
               "the Zephyl menu is not grey")
        print("cross-program end-to-end checks passed; screenshots in " + shots)
        return 0
    finally:
        session.stop_all()
        shutil.rmtree(root, ignore_errors=True)


def rect_in(origin, rect):
    return (origin[0] + rect[0], origin[1] + rect[1], origin[0] + rect[2], origin[1] + rect[3])


def menu_picture(session, name):
    """Opens the menu on the screen's background, takes its picture and closes it."""
    point = (600, 600)
    click(point[0], point[1], 3)
    menu = wait_for("the menu", lambda: popup_at(point))
    settle()
    shot = session.shot(name)
    pixels = shot.region((menu[0] + 2, menu[1] + 2, menu[0] + menu[2] - 2, menu[1] + menu[3] - 2))
    xdotool("key", "Escape")
    wait_for("the menu to close", lambda: not popups())
    settle()
    return pixels


if __name__ == "__main__":
    sys.exit(run_check(check, "cross_program_e2e.py <bin directory> <screenshot directory>",
                       tools=("xdotool", "xwininfo", "import", "convert")))
