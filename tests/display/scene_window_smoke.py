"""Drives scene_window_smoke on an X server with xdotool: hover, a click handler and the
repainted pixels of a scene in a real GTK window.

Usage: scene_window_smoke.py PROGRAM (with DISPLAY set, as run_under_xvfb.sh does).
"""

import subprocess
import sys

from gtk_window_smoke import Failure, find_window, start, wait_for, xdotool

TITLE = "Pictoforge scene smoke"
BLUE, GREEN, RED = (0, 0, 255), (0, 255, 0), (255, 0, 0)
GREY, WHITE = (128, 128, 128), (255, 255, 255)


def run(program_path):
    program = start(program_path, scale=1)
    try:
        window = find_window(program, TITLE)
        wait_for(window, "first paint", [(70, 50, BLUE), (190, 50, GREY), (10, 10, WHITE)])
        xdotool("mousemove", "--window", window, 70, 50)
        wait_for(window, "hover", [(70, 50, GREEN), (21, 21, GREEN), (190, 50, GREY)])
        xdotool("click", 1)
        wait_for(window, "click", [(70, 50, RED), (119, 79, RED), (121, 50, WHITE)])
        xdotool("mousemove", "--window", window, 200, 90)
        xdotool("key", "Escape")
        try:
            out, _ = program.communicate(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure("Escape did not close the window")
        log = out.splitlines()
        if log != ["enter", "click", "leave"]:
            raise Failure(f"the scene saw {log}")
        print("ok: enter, click, leave")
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
