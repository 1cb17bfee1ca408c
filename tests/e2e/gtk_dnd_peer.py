#!/usr/bin/env python3
"""Another program for the drag-and-drop checks: a GTK 3 window at a given place with a drop
target on its upper half, which writes every URI list dropped on it to a file, and a drag source
on its lower half, which offers one URI as "text/uri-list" to be copied (or moved, with Shift).

gtk_dnd_peer.py <file for the dropped lists> <URI offered> <x> <y>
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

WIDTH = 300
HALF = 200


def main():
    out_path, offered, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    uris = [Gtk.TargetEntry.new("text/uri-list", 0, 0)]

    window = Gtk.Window(title="kd-dnd-peer")
    window.set_default_size(WIDTH, 2 * HALF)
    window.move(x, y)
    window.connect("destroy", Gtk.main_quit)
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    window.add(box)

    target = Gtk.Label(label="drop here")
    target.set_size_request(WIDTH, HALF)
    target.drag_dest_set(Gtk.DestDefaults.ALL, uris, Gdk.DragAction.COPY)

    def received(widget, context, px, py, data, info, time):
        with open(out_path, "a") as out:
            out.write(data.get_data().decode("utf-8", "replace"))
            out.write("--end--\n")

    target.connect("drag-data-received", received)
    box.pack_start(target, True, True, 0)

    source = Gtk.Button(label="drag me")
    source.set_size_request(WIDTH, HALF)
    # A copy, or a move when Shift is held, as file managers offer.
    source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, uris,
                           Gdk.DragAction.COPY | Gdk.DragAction.MOVE)

    def give(widget, context, data, info, time):
        data.set_uris([offered])

    source.connect("drag-data-get", give)
    box.pack_start(source, True, True, 0)

    window.show_all()
    print("ready", flush=True)
    Gtk.main()


if __name__ == "__main__":
    main()
