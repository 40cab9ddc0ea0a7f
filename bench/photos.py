#!/usr/bin/env python3
"""Photo-like JPEG pictures for the benchmarks: a 12-megapixel (4000 x 3000) and a 24-megapixel
(6000 x 4000) one, as a camera or a phone takes them.

Made by ImageMagick: a fractal plasma, desaturated, for texture at every scale; a sky, hills, a
house with a window and a field laid over it with hard edges; a slight lens blur and sensor
noise; saved as a camera saves (4:2:0 chroma, quality 90). They decode like photos (about two
bits a pixel of entropy-coded data) and look like a landscape. Real photos do as well: put them
in the folder under the same names and they are used instead.

Usage: bench/photos.py FOLDER   (writes what is missing, prints the paths)
As a module: photos(folder) -> {"12 MP": path, "24 MP": path}
"""

import os
import subprocess
import sys

SIZES = {"12 MP": (4000, 3000), "24 MP": (6000, 4000)}


def imagemagick():
    """ImageMagick's own convert program: the first on PATH that is a binary, not a wrapper."""
    for folder in os.environ.get("PATH", "").split(os.pathsep) + ["/usr/bin"]:
        candidate = os.path.realpath(os.path.join(folder, "convert"))
        if os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            with open(candidate, "rb") as program:
                if program.read(4) == b"\x7fELF":
                    return candidate
    sys.exit("ImageMagick's convert is missing: run scripts/install-deps.sh")


def make_photo(path, width, height, seed=7):
    sx, sy = width / 4000, height / 3000

    def points(*xy):
        return " ".join(f"{round(x * sx)},{round(y * sy)}" for x, y in zip(xy[::2], xy[1::2]))

    scenery = [
        "-fill", "#7fb0e8", "-draw",
        "polygon " + points(0, 0, 4000, 0, 4000, 1100, 3000, 1250, 2200, 1000, 1400, 1300, 600,
                            1050, 0, 1250),
        "-fill", "#2f5a22", "-draw",
        "polygon " + points(0, 2000, 1200, 1700, 2500, 1900, 4000, 1650, 4000, 3000, 0, 3000),
        "-fill", "#c8b27a", "-draw",
        f"ellipse {points(2600, 2300)} {round(700 * sx)},{round(380 * sy)} 0,360",
        "-fill", "#b03a2e", "-draw", "rectangle " + points(700, 1500, 1300, 2600),
        "-fill", "#f2f2ee", "-draw", "rectangle " + points(760, 1560, 1240, 1900),
    ]
    partial = path + ".part"
    subprocess.run([imagemagick(), "-size", f"{width}x{height}", "-seed", str(seed),
                    "plasma:fractal", "-modulate", "100,50",
                    "(", "-size", f"{width}x{height}", "xc:none", *scenery, ")",
                    "-compose", "overlay", "-composite", "-blur", "0x1.2",
                    "-attenuate", "0.35", "+noise", "Gaussian",
                    "-sampling-factor", "2x2", "-quality", "90", "jpeg:" + partial], check=True)
    os.replace(partial, path)


def photos(folder):
    os.makedirs(folder, exist_ok=True)
    made = {}
    for label, (width, height) in SIZES.items():
        path = os.path.join(folder, f"photo-{label.replace(' ', '').lower()}.jpg")
        if not os.path.exists(path):
            make_photo(path, width, height)
        made[label] = path
    return made


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for label, path in photos(sys.argv[1]).items():
        print(f"{label}: {path}")
