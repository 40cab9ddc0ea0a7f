"""Drives gtk_window_smoke on an X server with xdotool and checks what it shows and logs.

Usage: gtk_window_smoke.py PROGRAM (with DISPLAY set, as run_under_xvfb.sh does).
Screenshots come from ImageMagick's import as raw RGB. Every wait is a polling loop with a
deadline, so a slow machine only makes the test slower, never wrong.
"""

import os
import subprocess
import sys
import time

TITLE = "Pictoforge smoke"
BLUE, GREEN, YELLOW, MAGENTA = (0, 0, 255), (0, 255, 0), (255, 255, 0), (255, 0, 255)
RED, CYAN, WHITE, ORANGE = (255, 0, 0), (0, 255, 255), (255, 255, 255), (255, 128, 0)
DARK_GREEN = (0, 128, 0)
SOURCE_TITLE = "Pictoforge drag source"
DRAGGED_URIS = ["file:///tmp/pf%20drop/a.png", "https://example.org/b.png"]
DROPPED_FILE = "/tmp/pf drop/a.png"  # the web address is no file
HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 8  # per channel
DEADLINE = 5.0  # seconds for any one thing to appear


class Failure(Exception):
    pass


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True).stdout


def find_window(program, title=TITLE):
    end = time.monotonic() + 10
    while time.monotonic() < end:
        if program.poll() is not None:
            raise Failure(f"{title!r} ended early with {program.returncode}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    raise Failure(f"no window named {title!r} appeared")


def screenshot(window):
    """(width, height, rgb bytes) of the window's contents."""
    shell = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell",
                                                        window).split())
    width, height = int(shell["WIDTH"]), int(shell["HEIGHT"])
    rgb = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    if len(rgb) != width * height * 3:
        raise Failure(f"a {width}x{height} screenshot of {len(rgb)} bytes")
    return width, height, rgb


def pixel(shot, x, y):
    width, _, rgb = shot
    offset = (y * width + x) * 3
    return tuple(rgb[offset:offset + 3])


def near(actual, expected):
    return all(abs(a - e) <= TOLERANCE for a, e in zip(actual, expected))


def wait_for(window, what, checks):
    """Waits until every (x, y, colour) of checks shows; device pixels of the window."""
    end = time.monotonic() + DEADLINE
    while True:
        shot = screenshot(window)
        seen = [pixel(shot, x, y) for x, y, _ in checks]
        if all(near(s, c) for s, (_, _, c) in zip(seen, checks)):
            print(f"ok: {what}")
            return shot
        if time.monotonic() > end:
            wanted = ", ".join(f"({x},{y}) {c} is {s}" for (x, y, c), s in zip(checks, seen))
            raise Failure(f"{what}: {wanted}")
        time.sleep(0.05)


def start(program, scale):
    env = dict(os.environ, GDK_SCALE=str(scale), GTK_IM_MODULE="gtk-im-context-simple",
               NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory")
    env.pop("GDK_DPI_SCALE", None)
    return subprocess.Popen([program], env=env, stdout=subprocess.PIPE, text=True)


def drag(source, window, to, release_over_window):
    """Drags from the source window into ours, to the point to, and releases there or, having
    gone back, over the source. Moves go in small steps with pauses, as the drag protocol
    answers every position before it takes the next."""
    xdotool("mousemove", "--window", source, 30, 40, "mousedown", 1)
    for x in (40, 50, 60):
        xdotool("mousemove", "--window", source, x, 40, "sleep", 0.05)
    for x, y in ((to[0] - 20, to[1]), (to[0] - 10, to[1]), to):
        xdotool("mousemove", "--window", window, x, y, "sleep", 0.1)
    if not release_over_window:
        xdotool("mousemove", "--window", source, 60, 40, "sleep", 0.1)
    xdotool("mouseup", 1, "sleep", 0.2)


def drag_and_drop(program, window):
    """A drag that leaves again, then a drag that drops: the source is another program."""
    source = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "drag_source.py"),
                               *DRAGGED_URIS], stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory"))
    try:
        source_window = find_window(source, SOURCE_TITLE)
        drag(source_window, window, (100, 75), release_over_window=False)
        drag(source_window, window, (110, 80), release_over_window=True)
        wait_for(window, "drop", [(195, 145, DARK_GREEN)])
    finally:
        source.kill()
        source.wait()


def check_drags(log):
    """The first drag hovers and leaves; the second hovers and drops, with no leave between
    its last hover and the drop."""
    drags = [line for line in log if line.startswith(("dragover", "dragleave", "drop"))]
    if not drags or not drags[0].startswith("dragover 1 "):
        raise Failure(f"no hover of one file began the drags: {drags}")
    first_leave = drags.index("dragleave") if "dragleave" in drags else None
    if first_leave is None:
        raise Failure(f"the drag that went back was never told it left: {drags}")
    second = drags[first_leave + 1:]
    if second[-1] != f"drop {DROPPED_FILE} 110,80" or not second[-2].startswith("dragover 1 "):
        raise Failure(f"the second drag did not end hover, drop: {second}")
    if "dragleave" in second:
        raise Failure(f"a leave was reported for the drag that dropped: {second}")
    print("ok: the drag log")


def windows_of(program_path):
    """The visible windows of the program (its menus are windows of their own)."""
    name = os.path.basename(program_path)
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--class", f"^{name}$"],
                          capture_output=True, text=True).stdout.split()


def wait_for_windows(program_path, count, what):
    end = time.monotonic() + DEADLINE
    while len(windows_of(program_path)) != count:
        if time.monotonic() > end:
            raise Failure(f"{what}: {len(windows_of(program_path))} windows, not {count}")
        time.sleep(0.05)


def menu_and_box(program_path, window):
    """A popup menu chosen from by keyboard, one dismissed, and a question answered. Each is
    a window of its own while it shows (GTK may keep helper windows, so counts are relative)."""
    xdotool("mousemove", "--window", window, 100, 75)
    shown = len(windows_of(program_path))
    for keys in (["Down", "Down", "Return"], ["Escape"]):
        xdotool("key", "m")
        wait_for_windows(program_path, shown + 1, "the menu opened")
        # The menu takes the keyboard a moment after it shows; keys before that would miss it.
        xdotool("sleep", 0.2, "key", "--delay", 100, *keys)
        wait_for_windows(program_path, shown, "the menu closed")
    xdotool("key", "b")
    wait_for_windows(program_path, shown + 1, "the question opened")
    xdotool("sleep", 0.2, "key", "Return")
    wait_for_windows(program_path, shown, "the question closed")
    print("ok: menus and a question")


def finish(program, window):
    xdotool("mousemove", "--window", window, 100, 75)
    xdotool("key", "Escape")
    try:
        out, _ = program.communicate(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        raise Failure("Escape did not close the window")
    if program.returncode != 0:
        raise Failure(f"the program ended with {program.returncode}")
    return out.splitlines()


def check_log(log):
    """Every press is reported once: a double click is down, up, down [ssDouble], up."""
    held = set()
    for line in log:
        words = line.split()
        if words[0] == "down":
            if words[1] in held:
                raise Failure(f"a second down without an up: {line}")
            held.add(words[1])
        elif words[0] == "up":
            held.discard(words[1])
    # The menu's Down, Down skips the separator; its disabled entry is never reached.
    wanted = ["down mbLeft 140,40 [ssLeft,ssDouble]", "keydown 67 [ssCtrl]", "char 3",
              "wheel 120", "char 121", "menu 2", "menu -1", "box 6"]
    for line in wanted:
        if line not in log:
            raise Failure(f"the log has no line {line!r}")
    if log.index("char 3") < log.index("keydown 67 [ssCtrl]"):
        raise Failure("Ctrl+C's character came before its key down")
    print("ok: the event log")


def check_no_opengl(program):
    """The windows draw with Cairo: GDK must not have loaded OpenGL (some 50 MB) on the way."""
    with open(f"/proc/{program.pid}/maps") as maps:
        libraries = {line.split()[-1] for line in maps if ".so" in line}
    loaded = sorted(os.path.basename(path) for path in libraries
                    if os.path.basename(path).startswith(("libGL", "libEGL", "libLLVM")))
    if loaded:
        raise Failure(f"OpenGL libraries were loaded: {', '.join(loaded)}")
    print("ok: no OpenGL")


def interact(program_path):
    """Hover, click, capture outside the window, wheel, keys and a double click at scale 1."""
    program = start(program_path, 1)
    try:
        window = find_window(program)
        xdotool("windowfocus", window)
        shot = wait_for(window, "first paint", [(100, 75, BLUE)])
        if shot[:2] != (200, 150):
            raise Failure(f"the window is {shot[0]}x{shot[1]}, not 200x150")
        check_no_opengl(program)
        xdotool("mousemove", "--window", window, 100, 75)
        wait_for(window, "hover", [(100, 75, GREEN), (5, 75, GREEN)])
        xdotool("mousemove", "--window", window, 60, 50, "click", 1)
        wait_for(window, "click", [(60, 50, RED), (53, 43, RED), (80, 50, GREEN)])
        xdotool("mousemove", 1270, 1010)
        wait_for(window, "leave", [(100, 75, BLUE), (60, 50, RED)])
        xdotool("mousemove", "--window", window, 150, 100, "mousedown", 1)
        xdotool("mousemove", 1270, 1010, "mouseup", 1)
        wait_for(window, "release outside", [(5, 5, CYAN), (150, 100, RED), (100, 75, BLUE)])
        xdotool("mousemove", "--window", window, 100, 75, "click", 4)
        wait_for(window, "wheel", [(195, 5, WHITE), (100, 75, GREEN)])
        xdotool("key", "ctrl+c")
        wait_for(window, "Ctrl+C", [(5, 145, ORANGE)])
        xdotool("type", "y")
        wait_for(window, "typed y", [(100, 75, YELLOW)])
        xdotool("mousemove", "--window", window, 140, 40, "click", "--repeat", 2, "--delay", 60, 1)
        wait_for(window, "double click", [(100, 75, MAGENTA), (140, 40, RED)])
        drag_and_drop(program, window)
        menu_and_box(program_path, window)
        log = finish(program, window)
        check_log(log)
        check_drags(log)
    finally:
        if program.poll() is None:
            program.kill()


def hidpi(program_path):
    """At scale 2 the window has twice the pixels and paints them all."""
    program = start(program_path, 2)
    try:
        window = find_window(program)
        shot = wait_for(window, "first paint at scale 2", [(200, 150, BLUE), (399, 299, BLUE)])
        if shot[:2] != (400, 300):
            raise Failure(f"the window is {shot[0]}x{shot[1]} at scale 2, not 400x300")
        # X coordinates are device pixels: (120, 100) is the logical point (60, 50).
        xdotool("mousemove", "--window", window, 120, 100, "click", 1)
        wait_for(window, "click at scale 2",
                 [(120, 100, RED), (106, 86, RED), (104, 100, GREEN), (136, 100, GREEN)])
        log = finish(program, window)
        if "down mbLeft 60,50 [ssLeft]" not in log:
            raise Failure("the press at scale 2 was not at the logical point 60,50")
        print("ok: logical coordinates at scale 2")
    finally:
        if program.poll() is None:
            program.kill()


def main():
    try:
        interact(sys.argv[1])
        hidpi(sys.argv[1])
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
