"""An installation staged in a temporary directory, and fresh users to run it as.

Shared by the checks of the installed programs: the build is installed with
`cmake --install <build> --prefix <prefix>` and DESTDIR pointing at a temporary directory, the
way a package is made, and the programs run from there.
"""

import os
import stat
import subprocess
import tempfile

PROGRAMS = ("kestledesk", "varnel", "ksprefs", "kdzephyl")
PREFIX = "/opt/kestledesk"


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Staging:
    """The build installed below root/stage; root also holds the users' homes."""

    def __init__(self, build_dir, root):
        self.root = root
        self.destdir = os.path.join(root, "stage")
        self.prefix = self.destdir + PREFIX
        env = dict(os.environ, DESTDIR=self.destdir)
        result = subprocess.run(["cmake", "--install", build_dir, "--prefix", PREFIX],
                                env=env, capture_output=True, text=True)
        expect(result.returncode == 0, "cmake --install failed:\n" + result.stdout + result.stderr)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def program(self, name):
        return self.path(os.path.join("bin", name))

    def listing(self):
        """Every entry below the staging directory with what a write would change."""
        entries = {}
        for directory, dirs, files in os.walk(self.destdir):
            for name in dirs + files:
                path = os.path.join(directory, name)
                info = os.lstat(path)
                entries[os.path.relpath(path, self.destdir)] = (
                    stat.S_IFMT(info.st_mode), stat.S_IMODE(info.st_mode), info.st_size,
                    info.st_mtime_ns)
        return entries


def fresh_user(root, name, drive_c):
    """The environment of a user who has never run the programs: an empty home, empty
    configuration, data and runtime directories, no display, drive C: mapped to drive_c."""
    home = os.path.join(root, name)
    dirs = {key: os.path.join(home, sub) for key, sub in
            (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
             ("XDG_RUNTIME_DIR", "run"))}
    for directory in dirs.values():
        os.makedirs(directory)
    os.chmod(dirs["XDG_RUNTIME_DIR"], 0o700)
    env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    env.update(dirs, HOME=home, KESTLEDESK_DRIVES="C=" + drive_c)
    return env


def temporary_root(prefix):
    return tempfile.mkdtemp(prefix=prefix)
