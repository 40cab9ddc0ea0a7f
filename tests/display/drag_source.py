"""A window that drags files, as a file manager does: text/uri-list, copy.

Usage: drag_source.py URI... (with /usr/bin/python3, which has PyGObject). Prints "ready"
once shown and "finished" after a drag ended.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

URIS = sys.argv[1:]


def data_get(_widget, _context, selection, _info, _time):
    selection.set_uris(URIS)


def drag_end(_widget, _context):
    print("finished", flush=True)


def main():
    window = Gtk.Window(title="Pictoforge drag source")
    window.set_default_size(120, 80)
    window.move(0, 0)
    area = Gtk.EventBox()
    window.add(area)
    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    area.drag_source_add_uri_targets()
    area.connect("drag-data-get", data_get)
    area.connect("drag-end", drag_end)
    window.connect("destroy", Gtk.main_quit)
    window.connect("map-event", lambda *_: print("ready", flush=True))
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
