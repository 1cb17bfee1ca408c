#!/usr/bin/env python3
"""Another program for the clipboard checks, a GTK 3 program as file managers are.

gtk_clipboard_peer.py read <file>
    Asks the clipboard for "x-special/gnome-copied-files" and for its URIs, as a file manager
    pasting does, writes both to the file ("gnome:" and "uris:" lines) and ends.
gtk_clipboard_peer.py offer <copy|cut> <URI>...
    Takes the clipboard with the URIs in the forms a file manager gives ("x-special/gnome-copied-
    files" and "text/uri-list"), prints "ready" and keeps it until it is ended.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

GNOME = Gdk.Atom.intern("x-special/gnome-copied-files", False)
URIS = Gdk.Atom.intern("text/uri-list", False)


def read(out_path):
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
    gnome = clipboard.wait_for_contents(GNOME)
    gnome_text = gnome.get_data().decode("utf-8", "replace") if gnome is not None else ""
    uris = clipboard.wait_for_uris() or []
    with open(out_path, "w") as out:
        out.write("gnome:" + gnome_text.replace("\n", "|") + "\n")
        out.write("uris:" + "|".join(uris) + "\n")


def offer(action, uris):
    gnome_bytes = (action + "\n" + "\n".join(uris)).encode("utf-8")
    list_bytes = "".join(uri + "\r\n" for uri in uris).encode("utf-8")
    owner = Gtk.Invisible()
    owner.realize()
    Gtk.selection_add_target(owner, Gdk.SELECTION_CLIPBOARD, GNOME, 0)
    Gtk.selection_add_target(owner, Gdk.SELECTION_CLIPBOARD, URIS, 1)

    def give(widget, data, info, time):
        data.set(data.get_target(), 8, gnome_bytes if info == 0 else list_bytes)

    owner.connect("selection-get", give)
    if not Gtk.selection_owner_set(owner, Gdk.SELECTION_CLIPBOARD, Gdk.CURRENT_TIME):
        print("no clipboard", flush=True)
        return 1
    print("ready", flush=True)
    Gtk.main()
    return 0


def main():
    if sys.argv[1] == "read":
        read(sys.argv[2])
        return 0
    return offer(sys.argv[2], sys.argv[3:])


if __name__ == "__main__":
    sys.exit(main())
