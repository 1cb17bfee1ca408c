#!/usr/bin/env python3
"""End-to-end check of the installed programs on a real X server.

Run inside xvfb_session.sh:
    installed_e2e.py <build directory>

The build is installed into a temporary DESTDIR. A user who has never run the programs starts
the installed desktop, then the installed KSPrefs, ticks "Hide iconborder" and saves: the
screen preferences land in the user's base directory under XDG_DATA_HOME, the desktop rebuilds
without icon borders, and nothing is written below the installation.

On a server without a window manager the installed kestledesk-session then runs as a display
manager would start it: the desktop comes up with openbox beside it, the user's autostart
entries for this desktop run once (hidden ones and those not for Kestledesk do not), the user
gets the daily switches in desktop.prefs, and when the desktop quits the session ends and
openbox with it.
"""

import os
import shutil
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "install"))
from cross_program_e2e import (KSPREFS_NOBORDER, KSPREFS_SAVE, VOLUME,  # noqa: E402
                               border_pixels, click_in, read_lines, settle, wait_window, windows)
from desktop_e2e import WHITE, Failure, Screen, expect, run_check, stop, wait_for  # noqa: E402
from staging import Staging, fresh_user, temporary_root  # noqa: E402


def check(build_dir):
    root = temporary_root("kd-e2e-installed-")
    processes = []
    try:
        staging = Staging(build_dir, root)
        drive_c = os.path.join(root, "c")
        os.makedirs(drive_c)
        env = fresh_user(root, "user", drive_c)
        env["DISPLAY"] = os.environ["DISPLAY"]
        before = staging.listing()

        def start(program):
            process = subprocess.Popen([staging.program(program)], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            processes.append(process)
            return process

        start("kestledesk")
        first_screen = wait_for("the desktop's screen",
                                lambda: (windows("TKSScreen", "Kestledesk") or [None])[0])
        wait_for("the screen to show its volume", lambda: Screen().at(*VOLUME) == WHITE)
        settle()
        bordered = border_pixels(Screen())
        expect(bordered > 60, "the volume icon has no border to begin with")

        ksprefs = start("ksprefs")
        _, window = wait_window("TKSPrefsWnd", "KSPrefs")
        settle()
        click_in(window, KSPREFS_NOBORDER)
        settle()
        click_in(window, KSPREFS_SAVE)
        try:
            ksprefs.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("ksprefs did not end after Save")
        expect(ksprefs.returncode == 0, "ksprefs ended with %d" % ksprefs.returncode)

        prefs = os.path.join(env["XDG_DATA_HOME"], "kestledesk", "env", "sys", "ksconfig.prefs")
        expect(os.path.isfile(prefs), "no ksconfig.prefs in the user's base directory")
        expect("NOBORDER=YES" in read_lines(prefs), "ksconfig.prefs holds %r" % read_lines(prefs))
        wait_for("the rebuilt screen",
                 lambda: (windows("TKSScreen", "Kestledesk") or [first_screen])[0] != first_screen)
        settle()
        expect(border_pixels(Screen()) < bordered // 4, "the volume icon still has its border")
        expect(staging.listing() == before, "something was written below the installation")
        for process in processes:
            stop(process)
        if os.environ.get("KD_E2E_WM") == "none" and shutil.which("openbox"):
            check_session(staging, env, root)
        print("installed programs' end-to-end check passed")
        return 0
    finally:
        for process in processes:
            stop(process)
        shutil.rmtree(root, ignore_errors=True)


def children(pid):
    """The programs a process has started, as (pid, name) pairs."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read()
        except OSError:
            continue
        name = fields[fields.index("(") + 1:fields.rindex(")")]
        rest = fields[fields.rindex(")") + 2:].split()
        if int(rest[1]) == pid and rest[0] != "Z":
            found.append((int(entry), name))
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


AUTOSTART_SCRIPT = """#!/bin/sh
echo "$XDG_CURRENT_DESKTOP" >> "%s"
"""


def autostart_entries(root, env):
    """Autostart entries of the user and of a private system directory, each starting a script
    that logs to a file of its name: the ones that must run, and the ones that must not."""
    logs = os.path.join(root, "autostart-logs")
    os.makedirs(logs)
    system = os.path.join(root, "xdg-system")
    env["XDG_CONFIG_DIRS"] = system
    user_dir = os.path.join(env["XDG_CONFIG_HOME"], "autostart")
    system_dir = os.path.join(system, "autostart")
    entries = (
        (user_dir, "marker", ""),
        (user_dir, "hidden", "Hidden=true\n"),
        (user_dir, "notours", "NotShowIn=Kestledesk;\n"),
        (user_dir, "others", "OnlyShowIn=XFCE;\n"),
        # The user's hidden entry switches off the system's of the same name.
        (system_dir, "hidden", ""),
        # Entries start in order, the system's after the user's: this one starts last.
        (system_dir, "zz-last", ""),
    )
    for directory, name, keys in entries:
        os.makedirs(directory, exist_ok=True)
        script = os.path.join(root, "%s-%s.sh" % (os.path.basename(os.path.dirname(directory)), name))
        with open(script, "w") as f:
            f.write(AUTOSTART_SCRIPT % os.path.join(logs, name))
        os.chmod(script, 0o755)
        with open(os.path.join(directory, name + ".desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=%s\nExec=%s\n%s" % (name, script, keys))
    return logs


def check_session(staging, env, root):
    env = dict(env, PATH=os.path.dirname(staging.program("kestledesk")) + ":" + os.environ["PATH"])
    env.pop("KESTLEDESK_WM", None)
    prefs = os.path.join(env["XDG_CONFIG_HOME"], "kestledesk", "desktop.prefs")
    expect(not os.path.exists(prefs), "the desktop started on its own wrote desktop.prefs")
    logs = autostart_entries(root, env)
    session = subprocess.Popen([staging.program("kestledesk-session")], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        wait_for("the session's desktop", lambda: windows("TKSScreen", "Kestledesk"))
        wait_for("the last autostart entry to run", lambda: os.path.exists(os.path.join(logs, "zz-last")))
        settle()
        ran = sorted(os.listdir(logs))
        expect(ran == ["marker", "zz-last"], "the autostart entries that ran: %r" % ran)
        for name in ran:
            with open(os.path.join(logs, name)) as f:
                expect(f.read() == "Kestledesk:X-Kestledesk\n",
                       "%s did not run once in the Kestledesk session" % name)
        switches = read_lines(prefs)
        for switch in ("MENU=FULL", "AUTOUPDATE=YES", "OPEN=SYSTEM"):
            expect(switch in switches, "the new user's desktop.prefs holds %r" % switches)
        started = dict((name, pid) for pid, name in children(session.pid))
        expect("openbox" in started and "kestledesk" in started,
               "the session runs %r, not the desktop and openbox" % sorted(started))
        os.kill(started["kestledesk"], signal.SIGTERM)
        try:
            session.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("the session did not end when the desktop quit")
        expect(session.returncode == 0, "the session ended with %d" % session.returncode)
        expect(not alive(started["openbox"]), "openbox outlived the session")
        print("the session ran the desktop with openbox and ended with it")
    finally:
        stop(session)


if __name__ == "__main__":
    sys.exit(run_check(check, "installed_e2e.py <build directory>",
                       tools=("xdotool", "xwininfo", "import", "cmake")))
