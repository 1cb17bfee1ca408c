#!/usr/bin/env python3
"""Checks of an installation, without a display.

    install_check.py <build directory> <version>

The build is installed into a temporary DESTDIR. Then:

1. the layout: the programs and the session script in bin/, the sets, help text and editor
   launcher in share/kestledesk/, the manual pages, the menu entries and the session entry;
2. the installed kestledesk and varnel, run with --screenshot by users who have never run
   them, draw pictures equal pixel for pixel to the build tree's (but for the desktop's title
   text, whose free-memory figure changes from one run to the next); the user's base directory
   is made under their XDG_DATA_HOME with env/sys/ in it, and nothing is written below the
   installation; a user's own sets in that base directory are taken before the installed ones,
   symbol by symbol;
3. every program answers --help and --version (the build's version) with status 0 and refuses
   an unknown --word with status 2;
4. desktop-file-validate passes on every entry and man renders every page without warnings;
5. kestledesk-session runs the desktop as the session's desktop (kestledesk --session, with
   XDG_CURRENT_DESKTOP naming Kestledesk) with openbox beside it when that is installed, the
   window manager KESTLEDESK_WM names, or none, and ends when the desktop ends.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from staging import (PROGRAMS, Failure, Staging, expect, fresh_user,  # noqa: E402
                     temporary_root)

SETS = {"symbols": ("classic_set", "emboss_set"), "deficons": ("classic_set", "mono_set")}
ENTRIES = ("share/applications/varnel.desktop", "share/applications/ksprefs.desktop",
           "share/applications/kdzephyl.desktop", "share/xsessions/kestledesk.desktop")


def run(args, env=None, **kwargs):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=120, **kwargs)


def check_layout(staging):
    for program in PROGRAMS + ("kestledesk-session",):
        path = staging.program(program)
        expect(os.access(path, os.X_OK), "bin/%s is not installed as a program" % program)
    for kind, names in SETS.items():
        for name in names:
            directory = staging.path("share/kestledesk/env/sys/%s/%s" % (kind, name))
            expect(os.path.isdir(directory) and os.listdir(directory),
                   "the %s set %s is not installed" % (kind, name))
    expect(os.access(staging.path("share/kestledesk/Tools/ed.exe"), os.X_OK),
           "the editor launcher is not installed as a program")
    expect(os.path.isfile(staging.path("share/kestledesk/help/CreateCustom.txt")),
           "the help text is not installed")
    for entry in ENTRIES:
        expect(os.path.isfile(staging.path(entry)), entry + " is not installed")
    for program in PROGRAMS:
        expect(os.path.isfile(staging.path("share/man/man1/%s.1" % program)),
               "the manual page %s(1) is not installed" % program)
    # Nothing a user's session writes is shipped.
    expect(not any(name.endswith(".prefs") for name in staging.listing()),
           "a preference file is installed")


# The desktop's title text, left of its depth gadget: it tells the free memory of the moment.
VOLATILE = {"kestledesk": "rectangle 0,0 993,20", "varnel": None}


def same_pictures(first, second, volatile):
    if volatile:
        for picture in (first, second):
            result = run(["convert", picture, "-fill", "black", "-draw", volatile, picture])
            expect(result.returncode == 0, "convert failed: " + result.stderr)
    result = run(["compare", "-metric", "AE", first, second, "null:"])
    expect(result.returncode in (0, 1), "compare failed: " + result.stderr)
    return result.stderr.strip() == "0"


def screenshot(program, env, picture):
    result = run([program, "--screenshot", picture], env=env)
    expect(result.returncode == 0 and os.path.isfile(picture),
           "%s --screenshot failed (%d):\n%s%s" % (program, result.returncode, result.stdout,
                                                   result.stderr))


def check_pictures(staging, bin_dir):
    root = staging.root
    drive_c = os.path.join(root, "c")
    os.makedirs(drive_c)
    with open(os.path.join(drive_c, "notes.txt"), "w") as f:
        f.write("notes\n")
    before = staging.listing()
    for program in ("kestledesk", "varnel"):
        built_user = fresh_user(root, "built-" + program, drive_c)
        installed_user = fresh_user(root, "installed-" + program, drive_c)
        built = os.path.join(root, "built-%s.png" % program)
        installed = os.path.join(root, "installed-%s.png" % program)
        screenshot(os.path.join(bin_dir, program), built_user, built)
        screenshot(staging.program(program), installed_user, installed)
        expect(same_pictures(built, installed, VOLATILE[program]),
               "the installed %s draws another picture than the build tree's" % program)
        base = os.path.join(installed_user["XDG_DATA_HOME"], "kestledesk")
        expect(os.path.isdir(os.path.join(base, "env", "sys")),
               "the installed %s made no base directory under XDG_DATA_HOME" % program)
        # Where built, the programs' own directory is the base: nothing is made for the user.
        expect(not os.listdir(built_user["XDG_DATA_HOME"]),
               "the build tree's %s wrote into XDG_DATA_HOME" % program)
    pointer = os.path.join(fresh_user_config(root, "installed-kestledesk"), "$basepath")
    with open(pointer, "rb") as f:
        expect(f.read() == (os.path.join(root, "installed-kestledesk", ".local/share/kestledesk")
                            + "/\r\n").encode(),
               "the installed desktop's pointer file does not name the user's base directory")
    expect(staging.listing() == before, "something was written below the installation")


def check_users_own_sets(staging):
    """A user's own symbol set, and a set named as an installed one that holds one symbol only:
    varnel finds every symbol, its own ones first, and says nothing."""
    env = fresh_user(staging.root, "own-sets", os.path.join(staging.root, "c"))
    installed = staging.path("share/kestledesk/env/sys/symbols")
    symbols = os.path.join(env["XDG_DATA_HOME"], "kestledesk", "env", "sys", "symbols")
    shutil.copytree(os.path.join(installed, "emboss_set"), os.path.join(symbols, "mine"))
    os.makedirs(os.path.join(symbols, "classic_set"))
    shutil.copy(os.path.join(installed, "emboss_set", "wnd_close.bmp"),
                os.path.join(symbols, "classic_set"))
    for name in ("mine", "classic_set"):
        with open(os.path.join(symbols, "..", "varnel.prefs"), "w") as f:
            f.write("SYMBOLSSET=%s\r\n" % name)
        picture = os.path.join(staging.root, "own-%s.png" % name)
        result = run([staging.program("varnel"), "--screenshot", picture], env=env)
        expect(result.returncode == 0 and result.stderr == "",
               "varnel with the user's set %s: status %d, %r" % (name, result.returncode,
                                                                 result.stderr))
    # The user's close symbol is drawn instead of the installed one.
    expect(not same_pictures(os.path.join(staging.root, "own-classic_set.png"),
                             os.path.join(staging.root, "built-varnel.png"), None),
           "varnel draws the installed classic_set, not the user's close symbol")


def fresh_user_config(root, name):
    return os.path.join(root, name, ".config", "kestledesk")


def check_command_lines(staging, version):
    env = fresh_user(staging.root, "command-lines", os.path.join(staging.root, "c"))
    for program in PROGRAMS:
        path = staging.program(program)
        result = run([path, "--version"], env=env)
        expect(result.returncode == 0 and
               result.stdout == "%s (Kestledesk) %s\n" % (program, version),
               "%s --version said %r (%d)" % (program, result.stdout, result.returncode))
        result = run([path, "--help"], env=env)
        expect(result.returncode == 0 and result.stdout.startswith("Usage: " + program),
               "%s --help said %r (%d)" % (program, result.stdout, result.returncode))
        for word in ("Files:", "$basepath", "XDG_DATA_HOME", "--version"):
            expect(word in result.stdout, "%s --help does not mention %s" % (program, word))
        result = run([path, "--frobnicate"], env=env)
        expect(result.returncode == 2 and "--frobnicate" in result.stderr,
               "%s --frobnicate: status %d, %r" % (program, result.returncode, result.stderr))


def check_entries_and_pages(staging):
    for entry in ENTRIES:
        result = run(["desktop-file-validate", staging.path(entry)])
        expect(result.returncode == 0 and not result.stdout.strip(),
               "desktop-file-validate %s:\n%s%s" % (entry, result.stdout, result.stderr))
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    for program in PROGRAMS:
        page = staging.path("share/man/man1/%s.1" % program)
        result = run(["man", "--warnings", "-l", page], env=env)
        expect(result.returncode == 0 and not result.stderr,
               "man --warnings -l %s(1):\n%s" % (program, result.stderr))
        for section in ("NAME", "SYNOPSIS", "OPTIONS", "FILES", "ENVIRONMENT"):
            expect("\n" + section + "\n" in result.stdout,
                   "%s(1) has no %s section" % (program, section))
        expect("--version" in result.stdout and "XDG_DATA_HOME" in result.stdout,
               "%s(1) does not describe --version and XDG_DATA_HOME" % program)


SLEEPER = """#!/bin/sh
echo "$$ $*" > "%(log)s"
exec /bin/sleep 60
"""
DESKTOP = """#!/bin/sh
# Ends once the window manager has had time to start, with a status the session passes on.
/bin/sleep 1
echo "desktop $* $XDG_CURRENT_DESKTOP" >> "%(log)s"
exit 3
"""


def running(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie has ended; only its parent has not looked yet.
    with open("/proc/%d/stat" % pid) as f:
        return f.read().split(")")[-1].split()[0] != "Z"


def check_session(staging):
    """The session script with stand-ins for the desktop and the window managers."""
    script = staging.program("kestledesk-session")
    cases = (("openbox installed", True, None, "openbox"),
             ("none installed", False, None, None),
             ("one configured", True, "mywm --sync", "mywm --sync"),
             ("none configured", True, "none", None))
    for title, with_openbox, configured, expected_wm in cases:
        stubs = os.path.join(staging.root, "session-" + title.replace(" ", "-"))
        os.makedirs(stubs)
        wm_log = os.path.join(stubs, "wm.log")
        desktop_log = os.path.join(stubs, "desktop.log")
        stub_names = ["mywm"] + (["openbox"] if with_openbox else [])
        for name in stub_names:
            write_program(os.path.join(stubs, name), SLEEPER % {"log": wm_log})
        write_program(os.path.join(stubs, "kestledesk"), DESKTOP % {"log": desktop_log})
        env = {"PATH": stubs, "HOME": staging.root}
        if configured is not None:
            env["KESTLEDESK_WM"] = configured
        result = run(["/bin/sh", script], env=env)
        expect(result.returncode == 3, "%s: the session ended with %d, not the desktop's 3:\n%s"
               % (title, result.returncode, result.stderr))
        with open(desktop_log) as f:
            expect(f.read() == "desktop --session Kestledesk:X-Kestledesk\n",
                   "%s: the desktop was not run once as the session's Kestledesk" % title)
        if expected_wm is None:
            expect(not os.path.exists(wm_log), "%s: a window manager was started" % title)
            continue
        expect(os.path.exists(wm_log), "%s: no window manager was started" % title)
        with open(wm_log) as f:
            pid, _, arguments = f.read().strip().partition(" ")
        started = os.path.basename(expected_wm.split()[0])
        expect(arguments == " ".join(expected_wm.split()[1:]),
               "%s: %s got the arguments %r" % (title, started, arguments))
        expect(not running(int(pid)), "%s: the window manager outlived the session" % title)


def write_program(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


def check(build_dir, version):
    root = temporary_root("kd-install-")
    try:
        staging = Staging(build_dir, root)
        check_layout(staging)
        check_pictures(staging, os.path.join(build_dir, "bin"))
        check_users_own_sets(staging)
        check_command_lines(staging, version)
        check_entries_and_pages(staging)
        check_session(staging)
        print("installation checks passed")
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print("usage: install_check.py <build directory> <version>", file=sys.stderr)
        return 2
    for tool in ("compare", "convert", "desktop-file-validate", "man"):
        if shutil.which(tool) is None:
            print("FAILED: %s is not installed (run scripts/setup.sh)" % tool, file=sys.stderr)
            return 1
    try:
        return check(*sys.argv[1:])
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
