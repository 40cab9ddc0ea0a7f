"""Drives text_box_typing on an X server with xdotool: text typed through GTK's input method
context (characters beyond ASCII, a dead key, a character beyond the first plane), the
clipboard within the program and from another program, read back from what it prints.

Usage: text_box_typing.py PROGRAM (with DISPLAY set, as run_under_xvfb.sh does).
"""

import os
import queue
import subprocess
import sys
import threading

from gtk_window_smoke import DEADLINE, Failure, find_window, start, xdotool

TITLE = "Pictoforge text box"
# From another program: line breaks and a tab, which a box of one line leaves out.
OFFERED = "one\ntwo\tthree"


class Lines:
    """The program's output, line by line, as it comes."""

    def __init__(self, program):
        self.queue = queue.Queue()
        threading.Thread(target=self.read, args=(program.stdout,), daemon=True).start()

    def read(self, stream):
        for line in stream:
            self.queue.put(line.rstrip("\n"))

    def next(self, what):
        try:
            return self.queue.get(timeout=DEADLINE)
        except queue.Empty:
            raise Failure(f"{what}: the program printed nothing")


def expect_line(lines, what, wanted):
    seen = lines.next(what)
    if seen != wanted:
        raise Failure(f"{what}: {seen!r}, not {wanted!r}")


def type_text(lines, text, before):
    """Types text one character at a time after the text before, each once the box has
    shown the one before it: xdotool lends a spare key to a character the keyboard lacks, and
    lending it to the next one too early would change what the program reads."""
    for character in text:
        xdotool("type", character)
        before += character
        expect_line(lines, f"typed {character!r}", f"typing: {before}")
    return before


def expect_text(lines, what, wanted):
    """Return makes the program print the box's text; the lines of the keys before it come
    first."""
    xdotool("key", "Return")
    while True:
        seen = lines.next(what)
        if not seen.startswith("typing: "):
            break
    if seen != f"text: {wanted}":
        raise Failure(f"{what}: {seen!r}, not {wanted!r}")
    print(f"ok: {what}")


def offer_clipboard(text):
    """Another program that owns the clipboard with text until it is stopped."""
    owner = subprocess.Popen(
        ["/usr/bin/python3", "-c",
         "import sys, gi\n"
         "gi.require_version('Gtk', '3.0')\n"
         "from gi.repository import Gdk, Gtk\n"
         "Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)\n"
         "print('ready', flush=True)\n"
         "Gtk.main()\n", text],
        stdout=subprocess.PIPE, text=True,
        env=dict(os.environ, NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory"))
    if owner.stdout.readline().strip() != "ready":
        owner.kill()
        raise Failure("the clipboard owner did not start")
    return owner


def run(program_path):
    program = start(program_path, scale=1)
    lines = Lines(program)
    try:
        window = find_window(program, TITLE)
        xdotool("windowfocus", "--sync", window)
        typed = type_text(lines, "Grüße 1€ ", "")
        # A dead acute and a letter compose one character.
        xdotool("key", "dead_acute", "e")
        typed += "é"
        expect_line(lines, "a dead key", f"typing: {typed}")
        type_text(lines, " \U0001F600", typed)
        expect_text(lines, "typed", "Grüße 1€ é \U0001F600")
        xdotool("key", "--delay", 80, "BackSpace", "BackSpace", "Home", "shift+End", "ctrl+c",
                "End", "ctrl+v")
        expect_text(lines, "the program's own clipboard", "Grüße 1€ éGrüße 1€ é")
        owner = offer_clipboard(OFFERED)
        try:
            xdotool("key", "--delay", 80, "ctrl+a", "ctrl+v")
            expect_text(lines, "pasted from another program", "onetwothree")
        finally:
            owner.kill()
            owner.wait()
        xdotool("key", "Escape")
        try:
            program.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise Failure("Escape did not close the window")
        if program.returncode != 0:
            raise Failure(f"the program ended with {program.returncode}")
    finally:
        if program.poll() is None:
            program.kill()


def main():
    try:
        run(sys.argv[1])
    except (Failure, subprocess.CalledProcessError) as error:
        print(f"FAILED: {error}")
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
