#!/usr/bin/env python3
"""The studio in its real GTK window on an X server of its own (Xvfb), beside a minimal GTK
picture viewer written for this benchmark (bench/window/picture_viewer.cpp: GdkPixbuf loads the
picture whole, it is shown fitted, a square frame follows the pointer), which is the floor of a
GTK program that shows the same picture.

For each picture (the shipped start picture and photos of 12 and 24 megapixels, see
bench/photos.py), the two programs run in turn, round after round. Each run is watched by
bench/window/screen_probe, which reads the window's pixels from the screen every few
milliseconds (XShm) and drives the pointer (XTest):
- start: from starting the program to the first complete frame, the first moment the window
  shows what it finally settles on; wall time, the program's processor time (all threads)
  until then, and its peak resident memory over the run;
- drag: the pointer presses on the crop frame (the viewer's frame), moves 30 times 3 pixels to
  the right, 16 ms apart, and lets go: the frames that reached the screen (changes of the
  picture area seen between the press and the end), and the time from the release to the
  window's last change (settling).
Medians over the rounds are printed, with the studio's figures over the viewer's.

Usage: bench/window/window_bench.py [--build build] [--rounds 5] [--photos DIR]
                                    [--pictures shipped,12MP,24MP]
"""

import argparse
import importlib.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
MOVES, STEP, INTERVAL_MS = 30, 3, 16
QUIET_MS = 1500
# Window pixels: the middle of the studio's picture view, where the crop frame starts, and the
# view itself; the viewer's frame starts in the middle of its window (923 x 761, the studio's).
STUDIO_PRESS, STUDIO_VIEW = (316, 383), (5, 140, 630, 475)
VIEWER_PRESS, VIEWER_VIEW = (461, 380), (0, 0, 923, 761)


def load_photos(folder):
    spec = importlib.util.spec_from_file_location("photos", os.path.join(HERE, "..", "photos.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.photos(folder)


class XServer:
    """Xvfb on a display number it picks itself, 1280 x 1024 at 24 bits."""

    def __enter__(self):
        if not shutil.which("Xvfb"):
            sys.exit("Xvfb is missing: run scripts/install-deps.sh")
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number:
            sys.exit("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def run_probe(probe, program, press, view, env):
    command = [probe, "--quiet", str(QUIET_MS), "--drag", str(press[0]), str(press[1]),
               str(STEP), "0", str(MOVES), str(INTERVAL_MS), "--view", *map(str, view), "--",
               *program]
    result = subprocess.run(command, capture_output=True, text=True, env=env, timeout=180)
    if result.returncode != 0:
        sys.exit(f"screen_probe failed: {result.stderr.strip()}")
    return measure(result.stdout, " ".join(program))


def measure(output, name):
    """The figures of one probe run."""
    changes, views, events, peak_kb = [], [], {}, None
    for line in output.splitlines():
        kind, *fields = line.split()
        if kind == "change":
            changes.append((float(fields[0]), fields[1], float(fields[2])))
        elif kind == "view":
            views.append(float(fields[0]))
        elif kind == "event":
            events.setdefault(fields[1], float(fields[0]))
        elif kind == "peak_kb":
            peak_kb = int(fields[0])
        elif kind == "exited":
            sys.exit(f"{name} ended by itself (status {fields[1]})")
    if not changes or "release" not in events:
        sys.exit(f"{name}: the window never showed or the drag did not happen:\n{output}")
    started = [c for c in changes if c[0] < events["point"]]
    final = started[-1][1]
    first_complete = next(c for c in started if c[1] == final)
    after_release = [c[0] for c in changes if c[0] >= events["release"]]
    return {
        "start_ms": first_complete[0],
        "start_cpu_ms": first_complete[2],
        "peak_mb": peak_kb / 1024,
        "frames": min(len([v for v in views if v > events["press"]]), MOVES),
        "settle_ms": (max(after_release) - events["release"]) if after_release else 0.0,
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--photos", help="folder of the photos (default BUILD/bench/photos)")
    parser.add_argument("--pictures", default="shipped,12MP,24MP")
    args = parser.parse_args()
    studio = os.path.abspath(os.path.join(args.build, "pictoforge"))
    probe = os.path.abspath(os.path.join(args.build, "bench", "screen_probe"))
    viewer = os.path.abspath(os.path.join(args.build, "bench", "picture_viewer"))
    for path in (studio, probe, viewer):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build the project first")
    photos = load_photos(args.photos or os.path.join(args.build, "bench", "photos"))
    pictures = {"shipped": os.path.join(args.build, "styles", "default.jpg"),
                "12MP": photos["12 MP"], "24MP": photos["24 MP"]}

    rows = []
    with XServer() as server, tempfile.TemporaryDirectory(prefix="pf-window-") as home:
        env = dict(os.environ, DISPLAY=server.display, NO_AT_BRIDGE="1",
                   GSETTINGS_BACKEND="memory", GDK_SCALE="1", XDG_DATA_HOME=home,
                   XDG_CONFIG_HOME=home, XDG_CACHE_HOME=home)
        env.pop("GDK_DPI_SCALE", None)
        for label in args.pictures.split(","):
            picture = pictures[label]
            programs = {"viewer": ([viewer, picture], VIEWER_PRESS, VIEWER_VIEW),
                        "studio": ([studio, picture], STUDIO_PRESS, STUDIO_VIEW)}
            # A first run of each, not counted, brings the files into the page cache.
            for program, press, view in programs.values():
                run_probe(probe, program, press, view, env)
            results = {name: [] for name in programs}
            for _ in range(args.rounds):
                for name, (program, press, view) in programs.items():
                    results[name].append(run_probe(probe, program, press, view, env))
            medians = {name: {key: statistics.median(run[key] for run in runs)
                              for key in runs[0]} for name, runs in results.items()}
            rows.append((label, medians))
            print(f"{label}: done", file=sys.stderr)

    print(f"median of {args.rounds} rounds; start = start to the first complete frame; drag = "
          f"{MOVES} moves {INTERVAL_MS} ms apart\n")
    print("| picture | program | start wall ms | start cpu ms | peak MB | drag frames | "
          "settle ms |")
    print("|---|---|---|---|---|---|---|")
    for label, medians in rows:
        for name in ("viewer", "studio"):
            m = medians[name]
            print(f"| {label} | {name} | {m['start_ms']:.0f} | {m['start_cpu_ms']:.0f} "
                  f"| {m['peak_mb']:.1f} | {m['frames']:.0f}/{MOVES} | {m['settle_ms']:.0f} |")
    print("\n| picture | start wall studio/viewer | start cpu studio/viewer |")
    print("|---|---|---|")
    for label, medians in rows:
        s, v = medians["studio"], medians["viewer"]
        print(f"| {label} | {s['start_ms'] / v['start_ms']:.2f} "
              f"| {s['start_cpu_ms'] / v['start_cpu_ms']:.2f} |")


if __name__ == "__main__":
    main()
