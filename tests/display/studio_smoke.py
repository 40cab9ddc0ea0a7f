"""Drives the studio itself on an X server: the window opens on a picture given on the command
line, a picture dragged in from another program replaces it, and a folder dragged onto the
largest preview gets the icon.

Usage: studio_smoke.py PICTOFORGE (with DISPLAY set, as run_under_xvfb.sh does).
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

from gtk_window_smoke import (HERE, SOURCE_TITLE, Failure, drag, find_window,  # noqa: E402
                              wait_for)

TITLE = "Pictoforge"
APPLICATION_ID = "io.github.pictoforge.Pictoforge"
RED, GREEN = (255, 0, 0), (0, 255, 0)
VIEW_CENTRE = (316, 383)  # the middle of the picture view at the first-show size
PREVIEW_256 = (780, 535)


def write_picture(path, width, height, rgb):
    picture = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, False, 8, width, height)
    picture.fill((rgb[0] << 24) | (rgb[1] << 16) | (rgb[2] << 8) | 0xFF)
    picture.savev(path, "png", [], [])


def drag_in(window, uri, to):
    """Drags uri from another program, as a file manager does, and drops it at to."""
    source = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "drag_source.py"), uri],
                              stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory"))
    try:
        drag(find_window(source, SOURCE_TITLE), window, to, release_over_window=True)
    finally:
        source.kill()
        source.wait()


def run(program_path, folder):
    red, green = os.path.join(folder, "red.png"), os.path.join(folder, "green.png")
    write_picture(red, 600, 400, RED)
    write_picture(green, 500, 500, GREEN)
    target = os.path.join(folder, "My Folder")
    os.mkdir(target)
    # A session bus, as every desktop session has: GTK registers the application on it.
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, text=True)
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "data"), NO_AT_BRIDGE="1",
               GSETTINGS_BACKEND="memory", GDK_SCALE="1",
               DBUS_SESSION_BUS_ADDRESS=bus.stdout.readline().strip())
    program = subprocess.Popen([program_path, red], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    try:
        window = find_window(program, TITLE)
        check_application_id(window)
        wait_for(window, "the picture from the command line", [(*VIEW_CENTRE, RED)])
        drag_in(window, "file://" + green, VIEW_CENTRE)
        wait_for(window, "the dropped picture", [(*VIEW_CENTRE, GREEN)])
        drag_in(window, "file://" + target.replace(" ", "%20"), PREVIEW_256)
        for name in ("folder.ico", "desktop.ini"):
            wait_for_file(os.path.join(target, name))
        print("ok: the folder got its icon")
    finally:
        program.kill()
        _, errors = program.communicate()
        bus.kill()
        bus.wait()
        if errors.strip():
            print(f"the program said: {errors.strip()}")


def check_application_id(window):
    """The desktop matches the window with the desktop entry by the application id: GNOME by
    GTK's application id, other desktops by the window class."""
    said = subprocess.run(["xprop", "-id", window, "_GTK_APPLICATION_ID", "WM_CLASS"],
                          capture_output=True, text=True, check=True).stdout
    for expected in (f'_GTK_APPLICATION_ID(UTF8_STRING) = "{APPLICATION_ID}"',
                     f'WM_CLASS(STRING) = "{APPLICATION_ID}"'):
        if expected not in said:
            raise Failure(f"the window is not known as {APPLICATION_ID}: {said}")


def wait_for_file(path):
    end = time.monotonic() + 5
    while not os.path.exists(path):
        if time.monotonic() > end:
            raise Failure(f"{path} was not written")
        time.sleep(0.05)


def main():
    try:
        with tempfile.TemporaryDirectory(prefix="pf-studio-") as folder:
            run(sys.argv[1], folder)
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
